/*
 * Shows the address list and acts as its own table data source, with one section per address and
 * one row each, so the section index equals the list index. Each appearance requests the whole
 * list again, and a generation counter drops replies from older requests. Row actions arrive as
 * address ids and are resolved with indexOf when they run, so a record that has moved or gone is
 * either found again or skipped. Marking a default and deleting change dataArray_ only after the
 * service replies, then redraw.
 */
#include "addresses/KQSLogisticsVC.h"

#include "addresses/KQAddAddressVC.h"
#include "addresses/KQLogisticsCell.h"
#include "platform/Alert.h"
#include "platform/Assets.h"
#include "platform/Toast.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kAddButtonHeight = 44;
} // namespace

KQSLogisticsVC::KQSLogisticsVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSLogisticsVC"));
    setHidesTabBar(true);
}

void KQSLogisticsVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setDataSource(this);
    // Hidden until the first list arrives; after that, redraw shows it only for an empty list.
    tableView_->nullView()->hide();
    connect(tableView_, &TableView::rowSelected, this, [this](int section, int) {
        // The selection's section is the list index, and values out of range are ignored.
        if (section >= 0 && section < dataArray_.size()) {
            editAddress(dataArray_.at(section).address_id);
        }
    });

    bottomBar_ = Widgets::block(this, Qt::white, QStringLiteral("bottomBar"));
    addButton_ = new QPushButton(QStringLiteral(" 添加地址"), bottomBar_);
    addButton_->setObjectName(QStringLiteral("addButton"));
    addButton_->setAccessibleName(QStringLiteral("添加地址"));
    addButton_->setIcon(Assets::icon(QStringLiteral("orderManager_add")));
    addButton_->setIconSize(QSize(20, 20));
    addButton_->setFont(Style::systemFont(16));
    addButton_->setCursor(Qt::PointingHandCursor);
    addButton_->setStyleSheet(
        QStringLiteral("QPushButton { color: white; border: none; border-radius: 4px;"
                       " background: %1; }")
            .arg(Style::rgbText(Style::selectedRed())));
    connect(addButton_, &QPushButton::clicked, this, &KQSLogisticsVC::gotoAddView);
}

void KQSLogisticsVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("地址库"));
    getAddressListData();
}

void KQSLogisticsVC::layoutContent() {
    const int w = width();
    const int barTop = height() - kBottomBarHeight;
    bottomBar_->setGeometry(0, barTop, w, kBottomBarHeight);
    // The button is centred vertically in the bar: (70 − 44) / 2 = 13.
    addButton_->setGeometry(kMargin, (kBottomBarHeight - kAddButtonHeight) / 2, w - 2 * kMargin,
                            kAddButtonHeight);
    // Inset by kMargin on both sides, and ends kMargin above the bottom bar.
    tableView_->setGeometry(kMargin, kNaviBarHeight, w - 2 * kMargin,
                            std::max(0, barTop - kMargin - kNaviBarHeight));
}

void KQSLogisticsVC::getAddressListData() {
    // For example, two appearances send requests 1 and 2. If reply 1 arrives while listGeneration_
    // is already 2, it is dropped.
    const quint64 generation = ++listGeneration_;
    KQHttpClientList::request_addressListBlock(onReply([this,
                                                        generation](const QJsonObject& reply) {
        if (generation == listGeneration_) {
            showList(KQLogisticsModel::listFromReply(reply));
        }
    }))->guardedBy(this);
}

void KQSLogisticsVC::showList(const QList<KQLogisticsModel>& records) {
    dataArray_ = records;
    redraw();
}

void KQSLogisticsVC::redraw() {
    tableView_->nullView()->setVisible(dataArray_.isEmpty());
    tableView_->reloadData();
}

qsizetype KQSLogisticsVC::indexOf(const QString& addressId) const {
    for (qsizetype i = 0; i < dataArray_.size(); ++i) {
        if (dataArray_.at(i).address_id == addressId) {
            return i;
        }
    }
    // Gives −1 when the id is absent; with duplicate ids the first match wins.
    return -1;
}

void KQSLogisticsVC::gotoAddView() {
    openEditor(QStringLiteral("添加新地址"), std::nullopt);
}

void KQSLogisticsVC::editAddress(const QString& addressId) {
    const qsizetype index = indexOf(addressId);
    if (index >= 0) {
        openEditor(QStringLiteral("编辑地址"), dataArray_.at(index));
    }
}

void KQSLogisticsVC::openEditor(const QString& title,
                                const std::optional<KQLogisticsModel>& model) {
    push(new KQAddAddressVC(title, model));
}

// The record changes only once the service has taken the new default; the current default
// is already what a touch would ask for, so touching it sends nothing.
void KQSLogisticsVC::chooseDefault(const QString& addressId) {
    const qsizetype index = indexOf(addressId);
    // Sends nothing for an unknown id or for an address that is already the default.
    if (index < 0 || dataArray_.at(index).default_receive) {
        return;
    }
    // A changed copy is sent; dataArray_ stays untouched until the reply.
    KQLogisticsModel marked = dataArray_.at(index);
    marked.default_receive = true;
    KQHttpClientList::request_saveAddressWith(
        marked, onReply([this, addressId](const QJsonObject&) { defaultMarked(addressId); }))
        ->guardedBy(this);
}

void KQSLogisticsVC::defaultMarked(const QString& addressId) {
    // Looked up again because the list may have been reloaded while the request was out.
    const qsizetype index = indexOf(addressId);
    if (index < 0) {
        return;
    }
    // Clears every record first, so exactly one default is shown.
    for (KQLogisticsModel& record : dataArray_) {
        record.default_receive = false;
    }
    dataArray_[index].default_receive = true;
    redraw();
}

void KQSLogisticsVC::deleteAddress(const QString& addressId) {
    auto* alert = new Alert(QStringLiteral("提示"), QStringLiteral("您确认要删除该地址吗?"));
    alert->addAction(QStringLiteral("取消"), Alert::Style::Cancel);
    // The confirm action may run after this screen is gone, hence the QPointer.
    QPointer<KQSLogisticsVC> self(this);
    alert->addAction(QStringLiteral("确认"), Alert::Style::Default, [self, addressId] {
        if (self) {
            self->sendDelete(addressId);
        }
    });
    alert->present();
}

void KQSLogisticsVC::sendDelete(const QString& addressId) {
    KQProject& bag = KQProject::project();
    // Only address_id is set on the shared request bag before sending.
    bag.address_id = addressId;
    KQHttpClientList::request_deleteAddressWith(
        bag, onReply([this, addressId](const QJsonObject&) { deleted(addressId); }))
        ->guardedBy(this);
}

void KQSLogisticsVC::deleted(const QString& addressId) {
    Toast::showSuccess(QStringLiteral("删除成功"));
    // Removes the record by id, and redraws even when the id is no longer in the list.
    const qsizetype index = indexOf(addressId);
    if (index >= 0) {
        dataArray_.removeAt(index);
    }
    redraw();
}

int KQSLogisticsVC::numberOfSections(TableView*) {
    return int(dataArray_.size());
}

int KQSLogisticsVC::numberOfRows(TableView*, int) {
    return 1;
}

TableCell* KQSLogisticsVC::cellForRow(TableView* table, IndexPath indexPath) {
    // The static_cast relies on this identifier only ever yielding KQLogisticsCell objects.
    auto* cell = static_cast<KQLogisticsCell*>(
        table->dequeueReusableCell(QString::fromLatin1(KQLogisticsCell::kIdentifier)));
    if (!cell) {
        cell = new KQLogisticsCell;
        // The callbacks are set only on newly made cells; reused cells keep theirs, which all call
        // this same screen.
        cell->defaultBlock = [this](const QString& id) { chooseDefault(id); };
        cell->editBlock = [this](const QString& id) { editAddress(id); };
        cell->deleteBlock = [this](const QString& id) { deleteAddress(id); };
    }
    // value() gives a default record when the section is out of range.
    cell->setModel(dataArray_.value(indexPath.section));
    return cell;
}

int KQSLogisticsVC::heightForRow(TableView*, IndexPath) {
    return KQLogisticsCell::kHeight;
}

int KQSLogisticsVC::heightForHeader(TableView*, int) {
    // The header height puts a kMargin gap between the address cards.
    return kMargin;
}
