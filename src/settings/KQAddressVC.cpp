/*
 * Edits the shop address: the region labels and street text start from a copy of the profile
 * record, and the province and city rows open a region picker whose choice goes back into the
 * labels. The save button sends the edited record; once the reply arrives, it hands that record to
 * the callback given at construction and goes back. The button is enabled once the street reaches
 * kDetailMinLength characters and disabled when editing ends with it shorter. One picker and one
 * save request are tracked at a time, through guarded pointers that clear themselves when their
 * object is destroyed.
 */
#include "settings/KQAddressVC.h"

#include "platform/Toast.h"
#include "service/KQHttpClientList.h"
#include "settings/KQAddressView.h"
#include "ui/KQTextView.h"
#include "ui/Style.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Red with a white title while it takes touches, faded while the street is too short.
QString saveButtonSheet() {
    // %1 is the selected red as rgb text for the enabled background; the disabled colours are
    // fixed values.
    return QStringLiteral("QPushButton { color: white; border: none; background: %1; }"
                          "QPushButton:disabled { color: rgb(242,188,183);"
                          " background: rgb(237,149,142); }")
        .arg(Style::rgbText(Style::selectedRed()));
}

} // namespace

KQAddressVC::KQAddressVC(const KQSSettingShopModel& settingModel, SavedBlock saved, QWidget* parent)
    : KQSBaesVC(parent), settingModel_(settingModel), savedBlock_(std::move(saved)) {
    setObjectName(QStringLiteral("KQAddressVC"));
    setHidesTabBar(true);
}

void KQAddressVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    addressView = new KQAddressView(this);
    // A failed lookup leaves an empty name; these opened values are what editedModel compares the
    // labels against to tell whether the region changed.
    openedProvince_ =
        KQAddressManager::getProvineNameFromID(settingModel_.province_id).value_or(QString());
    openedCity_ = KQAddressManager::getCityNameFromID(settingModel_.city_id).value_or(QString());
    addressView->setRegion(openedProvince_, openedCity_);
    addressView->detailAddressV->setText(settingModel_.detail_address);
    // Both rows open the same picker, whose one result carries both the province and the city.
    for (QPushButton* row : {addressView->provinceBtn, addressView->consigneeBtn}) {
        connect(row, &QPushButton::clicked, this, &KQAddressVC::chooseProince);
    }
    connect(addressView->detailAddressV, &QPlainTextEdit::textChanged, this,
            &KQAddressVC::detailChanged);
    // Disabling waits until editing ends, while detailChanged enables on every text change.
    connect(addressView, &KQAddressView::detailEditingEnded, this,
            &KQAddressVC::detailEditingEnded);

    saveBtn = new QPushButton(QStringLiteral("保存"), this);
    saveBtn->setObjectName(QStringLiteral("saveBtn"));
    saveBtn->setFont(Style::systemFont(17));
    saveBtn->setStyleSheet(saveButtonSheet());
    connect(saveBtn, &QPushButton::clicked, this, &KQAddressVC::save);
}

void KQAddressVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("收货地址"));
}

void KQAddressVC::viewWillDisappear() {
    // Leaving the screen closes any open picker so that it is not left over the next screen.
    removePicker();
}

void KQAddressVC::layoutContent() {
    // The form takes three rows below the bar, and the button is pinned to the bottom: a 600-high
    // view puts it at y 551.
    addressView->setGeometry(0, kNaviBarHeight, width(), 3 * KQAddressView::kRowHeight);
    saveBtn->setGeometry(0, height() - kSaveHeight, width(), kSaveHeight);
}

void KQAddressVC::detailChanged() {
    // With kDetailMinLength 5, typing the fifth character enables the button; shorter text leaves
    // its state unchanged here.
    if (addressView->detailAddressV->text().size() >= kDetailMinLength) {
        saveBtn->setEnabled(true);
    }
}

void KQAddressVC::detailEditingEnded() {
    if (addressView->detailAddressV->text().size() < kDetailMinLength) {
        saveBtn->setEnabled(false);
    }
}

void KQAddressVC::chooseProince() {
    // Clearing focus fires detailEditingEnded through the view's focus-out filter, so a too-short
    // street disables save before the picker opens.
    addressView->endEditing();
    removePicker();
    // The picker may answer after this screen is gone; the guarded pointer turns that answer into
    // a no-op.
    QPointer<KQAddressVC> self(this);
    picker_ = RegionPicker::open(this, [self](RegionPicker*, const QString& result) {
        if (self) {
            self->regionChosen(result);
        }
    });
}

void KQAddressVC::regionChosen(const QString& result) {
    const RegionPicker::Choice choice = RegionPicker::split(result);
    addressView->setRegion(choice.province, choice.city);
}

void KQAddressVC::removePicker() {
    // dismiss is called only on a picker still alive; the reference is dropped either way.
    if (picker_) {
        picker_->dismiss();
    }
    picker_.clear();
}

// The labels show names looked up from the record's identifiers; looking the names up again
// could find nothing, so an untouched region keeps its identifiers and county. A new city
// leaves the old city's county behind.
KQSSettingShopModel KQAddressVC::editedModel() const {
    KQSSettingShopModel record = settingModel_;
    const QString province = addressView->proL->text();
    const QString city = addressView->cityL->text();
    if (province != openedProvince_ || city != openedCity_) {
        // Both identifiers are looked up again even if only the city changed; a name that is not
        // found gives an empty identifier.
        record.province_id = KQAddressManager::getProvineIDFromName(province).value_or(QString());
        record.city_id = KQAddressManager::getCityIDFromName(city).value_or(QString());
        record.county.clear();
    }
    record.provinceName = province;
    record.cityName = city;
    record.detail_address = addressView->detailAddressV->text();
    return record;
}

// One save at a time: a second touch while the first is on its way sends nothing.
void KQAddressVC::save() {
    if (saving_ && !saving_->isFinished()) {
        return;
    }
    // Ending editing runs the length check first, so a street shortened without leaving the field
    // cannot be sent.
    addressView->endEditing();
    if (!saveBtn->isEnabled()) {
        return;
    }
    const KQSSettingShopModel record = editedModel();
    // The record is captured by value, so the callback gets exactly what was sent even if the form
    // changes while the request is on its way.
    saving_ = KQHttpClientList::request_UpdateMsgWith(
        record, onReply([this, record](const QJsonObject&) { saved(record); }));
    saving_->guardedBy(this);
}

void KQAddressVC::saved(const KQSSettingShopModel& record) {
    Toast::showSuccess(QStringLiteral("修改成功"));
    // The callback is optional; the screen goes back either way.
    if (savedBlock_) {
        savedBlock_(record);
    }
    back();
}
