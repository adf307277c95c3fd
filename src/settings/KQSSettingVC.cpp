/*
 * Shows the shop's profile as a table under a tappable logo header, loads the profile from the
 * service each time the screen appears, and opens editors from its rows. Section 0 rows open a
 * text editor, the address editor or the subdomain screen, and section 1 opens sign-out. An edit
 * is sent as a full copy of the loaded record. The record on screen takes the new values only
 * after the service replies, and then reloadIfStale restarts any load still running. A serial
 * number drops every load reply but the latest.
 */
#include "settings/KQSSettingVC.h"

#include "app/KQLogoutVC.h"
#include "app/KQSNavigtionVC.h"
#include "platform/Assets.h"
#include "platform/Defaults.h"
#include "platform/ImageView.h"
#include "platform/Toast.h"
#include "service/KQHttpClientList.h"
#include "settings/KQAddressVC.h"
#include "settings/KQSSettintCell.h"
#include "settings/KQSettingRealmVC.h"
#include "settings/KQSettingViewController.h"
#include "ui/KQAlert.h"
#include "ui/KQBaseTableView.h"
#include "ui/Style.h"

#include <QLabel>

namespace {

// The table starts below the 64-high bar that kHeightTaken also counts.
constexpr int kTableTop = 64;
constexpr int kHeightTaken = 64 + 44; // the bar above, the tab bar's room below
constexpr int kLogoLeft = 15;
constexpr int kLogoTextGap = 12;
constexpr int kArrowSide = 16;
// The arrow sits this far from the header's right edge, placed in layoutContent.
constexpr int kArrowRight = 12;

// Defaults key under which a saved shop name is also kept locally.
const QString kShopNameKey = QStringLiteral("shopName");

} // namespace

KQSSettingVC::KQSSettingVC(QWidget* parent)
    : KQSBaesVC(parent), tableView(nullptr), iconView(nullptr),
      dataArray(SettingModel::settingModelList()) {
    setObjectName(QStringLiteral("KQSSettingVC"));
}

void KQSSettingVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    tableView = new KQBaseTableView(TableView::Style::Plain, this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setBackgroundColor(Style::background());
    tableView->setDataSource(this);
    tableView->setTableHeaderView(makeHeader());
    // The table reports section and row separately; they are joined into the IndexPath that
    // didSelectRow takes.
    connect(tableView, &TableView::rowSelected, this, [this](int section, int row) {
        didSelectRow({section, row});
    });
}

QWidget* KQSSettingVC::makeHeader() {
    // A real button, so that the whole header takes the touch and assistive technology sees it.
    auto* header = new TableCell(QString());
    header->setObjectName(QStringLiteral("logoHeader"));
    header->setAccessibleName(QStringLiteral("修改店铺头像"));
    // Sized to the width at this point; layoutContent resizes it again on each layout.
    header->resize(width(), kHeaderHeight);
    iconView = new ImageView(header);
    iconView->setObjectName(QStringLiteral("iconView"));
    iconView->setCircular(true);
    iconView->setContentMode(ImageView::ContentMode::AspectFill);
    iconView->setAccessibleName(QStringLiteral("店铺头像"));
    // (85 - 58) / 2 = 13 centres the logo vertically.
    iconView->setGeometry(kLogoLeft, (kHeaderHeight - kLogoSide) / 2, kLogoSide, kLogoSide);
    iconView->setImage(Assets::image(QStringLiteral("orderManager_icon")));
    auto* text = new QLabel(QStringLiteral("修改店铺头像"), header);
    text->setObjectName(QStringLiteral("logoText"));
    text->setFont(Style::systemFont(15));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(Style::rgbText(Style::darkText())));
    // The text starts at 15 + 58 + 12 = 85, just right of the logo.
    text->setGeometry(kLogoLeft + kLogoSide + kLogoTextGap, 0, 150, kHeaderHeight);
    auto* arrow = new QLabel(header);
    arrow->setObjectName(QStringLiteral("logoArrow"));
    arrow->setPixmap(Assets::image(QStringLiteral("Setting_iconfont-tiaozhuan")));
    arrow->setFixedSize(kArrowSide, kArrowSide);
    // The children ignore the mouse, so a touch anywhere on the header reaches the header's
    // clicked signal.
    for (QWidget* child : {static_cast<QWidget*>(iconView), static_cast<QWidget*>(text),
                           static_cast<QWidget*>(arrow)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(header, &QAbstractButton::clicked, this, &KQSSettingVC::storeLogoClick);
    return header;
}

void KQSSettingVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("个人中心"));
    // Every appearance starts a fresh load, including a return from an editor.
    getConfigData();
}

void KQSSettingVC::layoutContent() {
    // A 667-high view leaves 667 - 108 = 559 for the table; std::max stops a short view from
    // giving a negative height.
    tableView->setGeometry(0, kTableTop, width(), std::max(0, height() - kHeightTaken));
    if (QWidget* header = tableView->tableHeaderView()) {
        header->resize(width(), kHeaderHeight);
        // The arrow is found by object name, because the header keeps no member for it.
        if (auto* arrow = header->findChild<QLabel*>(QStringLiteral("logoArrow"))) {
            // Width 375 puts the arrow at x 375 - 12 - 16 = 347 and y (85 - 16) / 2 = 34.
            arrow->move(width() - kArrowRight - kArrowSide, (kHeaderHeight - kArrowSide) / 2);
        }
    }
}

void KQSSettingVC::getConfigData() {
    // Each load takes a new serial, and a reply whose serial is no longer current is ignored, so
    // an older load answering late cannot overwrite a newer one.
    const quint64 serial = ++loadSerial_;
    // loading_ keeps the latest request so that reloadIfStale can tell whether it is still
    // running.
    loading_ =
        KQHttpClientList::request_SystemMsgBlock(onReply([this, serial](const QJsonObject& reply) {
            if (serial == loadSerial_) {
                profileLoaded(reply);
            }
        }));
    loading_->guardedBy(this);
}

void KQSSettingVC::profileLoaded(const QJsonObject& reply) {
    // A reply without a data object maps from an empty object; the whole record is replaced, local
    // edits included.
    model_ = RecordMapper::fromJson<KQSSettingShopModel>(reply.value("data").toObject());
    reloadLogo();
    tableView->reloadData();
}

void KQSSettingVC::reloadLogo() {
    // With no record yet the URL is empty, and the bundled icon goes along as the second argument.
    const QString logo = model_ ? model_->logo : QString();
    iconView->setImageUrl(QUrl(logo), Assets::image(QStringLiteral("orderManager_icon")));
}

void KQSSettingVC::storeLogoClick() {
    // The sheet may answer after this screen is gone; the guarded pointer makes that answer a
    // no-op.
    QPointer<KQSSettingVC> self(this);
    KQAlert::StoreLogoImageWithController(this, [self](const QImage& picture) {
        if (self) {
            self->uploadLogo(picture);
        }
    });
}

void KQSSettingVC::uploadLogo(const QImage& picture) {
    // The picture is captured so that the header shows it after a successful upload without
    // reloading the profile.
    KQHttpClientList::request_UploadLogoWith(picture, onReply([this, picture](const QJsonObject&) {
                                                 Toast::showSuccess(QStringLiteral("图片上传成功"));
                                                 iconView->setImage(QPixmap::fromImage(picture));
                                             }))
        ->guardedBy(this);
}

void KQSSettingVC::didSelectRow(IndexPath indexPath) {
    KQSNavigtionVC* stack = navigationController();
    // Without a navigation stack there is nowhere to push, so the touch does nothing.
    if (!stack) {
        return;
    }
    // Sign-out needs no profile, so it opens even before a load has finished.
    if (indexPath.section == 1) {
        stack->pushViewController(new KQLogoutVC, true);
        return;
    }
    // An editor needs the profile: what it sends replaces every field on the service.
    if (!model_) {
        // A touch before the profile has loaded starts a load instead of opening anything, so the
        // user has to touch again.
        getConfigData();
        return;
    }
    // Rows follow ProfileRow order; any other row number does nothing.
    switch (indexPath.row) {
    case NameRow:
    case ContactsRow:
    case EmailRow:
        openTextEditor(indexPath.row);
        break;
    case AddressRow:
        openAddress();
        break;
    case SubdomainRow:
        openRealm();
        break;
    default:
        break;
    }
}

QString KQSSettingVC::editorTitle(int row) {
    switch (row) {
    case NameRow:
        return QStringLiteral("修改公司名");
    case ContactsRow:
        return QStringLiteral("修改联系人");
    case EmailRow:
        return QStringLiteral("修改联系邮箱");
    default:
        return {};
    }
}

void KQSSettingVC::setPushedVCRow(KQSSettingShopModel& record, int row, const QString& text) {
    // An empty text leaves the record untouched, so this path never blanks a field.
    if (text.isEmpty()) {
        return;
    }
    switch (row) {
    case NameRow:
        record.name = text;
        break;
    case ContactsRow:
        record.contacts = text;
        break;
    case EmailRow:
        record.email = text;
        break;
    default:
        break;
    }
}

void KQSSettingVC::openTextEditor(int row) {
    QPointer<KQSSettingVC> self(this);
    auto* editor = KQSettingViewController::settingTextVCWithTitle(
        editorTitle(row), rightText({0, row}), [self, row](const QString& text) {
            if (self) {
                self->saveText(row, text);
            }
        });
    // didSelectRow has already checked that a navigation stack exists.
    navigationController()->pushViewController(editor, true);
}

void KQSSettingVC::openRealm() {
    auto* realm = new KQSettingRealmVC;
    // didSelectRow opens this only once model_ holds a record.
    realm->subdomain = model_->subdomain;
    navigationController()->pushViewController(realm, true);
}

void KQSSettingVC::openAddress() {
    QPointer<KQSSettingVC> self(this);
    // The editor gets a copy of the record, and its callback runs only after the service accepted
    // the address.
    auto* editor = new KQAddressVC(*model_, [self](const KQSSettingShopModel& saved) {
        if (self) {
            self->addressSaved(saved);
        }
    });
    navigationController()->pushViewController(editor, true);
}

void KQSSettingVC::addressSaved(const KQSSettingShopModel& saved) {
    if (model_) {
        // Only the address fields are copied back, so the record's other fields keep the values
        // they have here.
        model_->province_id = saved.province_id;
        model_->provinceName = saved.provinceName;
        model_->city_id = saved.city_id;
        model_->cityName = saved.cityName;
        model_->county = saved.county;
        model_->detail_address = saved.detail_address;
        tableView->reloadData();
    }
    reloadIfStale();
}

void KQSSettingVC::saveText(int row, const QString& text) {
    if (!model_) {
        return;
    }
    // The record on screen changes only once the service took the change, so that a refused
    // value is never sent again with the next edit of another field.
    KQSSettingShopModel edited = *model_;
    setPushedVCRow(edited, row, text);
    // The row and text are captured so that the same value is applied locally once the reply
    // arrives.
    KQHttpClientList::request_UpdateMsgWith(
        edited, onReply([this, row, text](const QJsonObject&) { textSaved(row, text); }))
        ->guardedBy(this);
}

void KQSSettingVC::textSaved(int row, const QString& text) {
    Toast::showSuccess(QStringLiteral("保存成功"));
    if (row == NameRow) {
        // A saved shop name is also stored under kShopNameKey in local defaults.
        Defaults::setValue(kShopNameKey, text);
    }
    if (model_) {
        setPushedVCRow(*model_, row, text);
        tableView->reloadData();
    }
    reloadIfStale();
}

// A load sent before the service took a change may still answer with the old value.
void KQSSettingVC::reloadIfStale() {
    // A finished or destroyed request means the record is current; otherwise a new load takes a
    // new serial, and the running load's reply is then ignored.
    if (loading_ && !loading_->isFinished()) {
        getConfigData();
    }
}

QString KQSSettingVC::rightText(IndexPath indexPath) const {
    // QList::value gives a default-constructed entry for an out-of-range section or row, so the
    // lookup never reads past the list.
    const QString fixed = dataArray.value(indexPath.section).value(indexPath.row).rigtTitle;
    if (!model_ || indexPath.section != 0) {
        return fixed;
    }
    const auto completed = [](const QString& value) {
        // Address and subdomain show only whether they are filled: an empty subdomain shows 未完善.
        return value.isEmpty() ? QStringLiteral("未完善") : QStringLiteral("已完善");
    };
    switch (indexPath.row) {
    case NameRow:
        return model_->name;
    case ContactsRow:
        return model_->contacts;
    case AddressRow:
        return completed(model_->detail_address);
    case EmailRow:
        return model_->email;
    case SubdomainRow:
        return completed(model_->subdomain);
    default:
        return fixed;
    }
}

int KQSSettingVC::numberOfSections(TableView*) {
    return int(dataArray.size());
}

int KQSSettingVC::numberOfRows(TableView*, int section) {
    return int(dataArray.value(section).size());
}

TableCell* KQSSettingVC::cellForRow(TableView* table, IndexPath indexPath) {
    // A reused cell is taken when one is available; its name, model, right text and separator are
    // set again for every row.
    auto* cell =
        static_cast<KQSSettintCell*>(table->dequeueReusableCell(KQSSettintCell::reuseIdentifier()));
    if (!cell) {
        cell = new KQSSettintCell;
    }
    cell->setObjectName(QStringLiteral("row%1_%2").arg(indexPath.section).arg(indexPath.row));
    cell->setModel(dataArray.value(indexPath.section).value(indexPath.row));
    cell->setRightText(rightText(indexPath));
    // The last row of each section hides its separator: in a 5-row section, row 4.
    cell->setLineHidden(indexPath.row == numberOfRows(table, indexPath.section) - 1);
    return cell;
}

int KQSSettingVC::heightForRow(TableView*, IndexPath) {
    return KQSSettintCell::kHeight;
}

int KQSSettingVC::heightForHeader(TableView*, int) {
    return kSectionGap;
}
