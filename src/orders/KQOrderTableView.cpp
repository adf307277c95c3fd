/*
 * Paged order list filtered by status, with one grouped section per order: a header with source
 * and status, a row per goods item, and a footer with the total and at most one action button. The
 * PagedList calls getOrderListData with the status as its query. setStatus and the send-goods
 * notification both scroll to the top and load again from the first page. Row presses and footer
 * buttons are passed to delegate with the order's id, and nothing happens when there is no
 * delegate.
 */
#include "orders/KQOrderTableView.h"

#include "orders/KQSActivistCell.h"
#include "orders/OrderNotifications.h"
#include "orders/OrderStatus.h"
#include "platform/NotificationCenter.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QLabel>

namespace {

constexpr int kGapHeight = 12;
constexpr int kHeaderSideMargin = 22;
constexpr int kHeaderPoints = 13;

// The header of one order: the grey gap, source and status, and a hairline.
class OrderSectionHeader : public QWidget {
public:
    OrderSectionHeader(const KQOrderModel& order, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("orderHeader"));
        Widgets::fillBackground(this, Qt::white);
        Widgets::fillBackground(gap_, Style::background());
        Widgets::fillBackground(line_, Style::hairline());
        // An empty source is shown as a default source name.
        source_ = Widgets::label(
            this, QStringLiteral("sourceLabel"), kHeaderPoints, Style::darkText(),
            QStringLiteral("订单来源: %1")
                .arg(order.source.isEmpty() ? QStringLiteral("集铺") : order.source));
        status_ = Widgets::label(this, QStringLiteral("statusLabel"), kHeaderPoints,
                                 Style::greyText(), OrderStatus::listLabel(order.status));
        status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int w = width();
        // The labels take the height below the gap, so their text is centred in the white band.
        const int body = height() - kGapHeight;
        gap_->setGeometry(0, 0, w, kGapHeight);
        source_->setGeometry(kHeaderSideMargin, kGapHeight, w / 2, body);
        // Status fills the right half up to the side margin, aligned right.
        status_->setGeometry(w / 2, kGapHeight, w / 2 - kHeaderSideMargin, body);
        line_->setGeometry(0, height() - 1, w, 1);
    }

private:
    QWidget* gap_ = new QWidget(this);
    QWidget* line_ = new QWidget(this);
    QLabel* source_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace

KQOrderTableView::KQOrderTableView(QWidget* parent)
    : QWidget(parent), tableView_(new KQBaseTableView(TableView::Style::Grouped, this)),
      list_(new Orders(tableView_, &KQOrderTableView::getOrderListData, &OrderPayload::orderPage)) {
    setObjectName(QStringLiteral("contentView"));
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setBackgroundColor(Style::background());
    tableView_->setSeparatorsShown(false);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setRowHeight(KQSActivistCell::kHeight);
    // Hides the grey gap above the first order.
    tableView_->setContentInset(-kGapHeight, 0);
    tableView_->setDataSource(this);
    connect(tableView_, &TableView::rowSelected, this, &KQOrderTableView::rowSelected);
    // Asks once the list is first on screen, with the filter the screen set by then.
    list_->setQuery(QString());
    // Each send-goods notification reloads the current filter from the first page.
    NotificationCenter::observe(OrderNotifications::sendGoods(), this, [this] { dataReload(); });
}

void KQOrderTableView::setStatus(const QString& status) {
    // Scrolls up before the new filter replaces the rows.
    tableView_->scrollToTop(true);
    list_->setQuery(status);
}

void KQOrderTableView::dataReload() {
    tableView_->scrollToTop(true);
    list_->reload();
}

KQRequest* KQOrderTableView::getOrderListData(const QString& status, int start, int size,
                                              ReplyBlock done) {
    KQProject& bag = KQProject::project();
    // KQLogistyMsgVC and the order search also write order_id into this project object. Clearing
    // it here means no leftover value goes out with this list's request.
    bag.order_id = QString();
    bag.status = status;
    bag.size = size;
    bag.start = start;
    return KQHttpClientList::request_OrderListWith(bag, std::move(done));
}

void KQOrderTableView::rowSelected(int section, int row) {
    if (delegate && section >= 0 && section < modelArray().size()) {
        delegate->orderCellClick(tableView_, IndexPath{section, row},
                                 modelArray().at(section).order_id);
    }
}

void KQOrderTableView::activistFooterWithFooter(KQActivistFooter* footer, int tag) {
    // viewForFooter stores the section plus kTagOffset in the footer's tag, and subtracting the
    // offset gives back the order's index. Tags outside the list are dropped.
    const int section = footer->tag - KQActivistFooter::kTagOffset;
    if (!delegate || section < 0 || section >= modelArray().size()) {
        return;
    }
    const KQOrderModel& order = modelArray().at(section);
    // The button's tag picks the action. Tags other than these two do nothing.
    if (tag == KQActivistFooter::kSendGoodTag) {
        delegate->footerSendGoodClick(order.order_id, order.address);
    } else if (tag == KQActivistFooter::kCheckLogisticsTag) {
        delegate->footerCheckLogisticsClick(order.order_id);
    }
}

int KQOrderTableView::numberOfSections(TableView*) {
    return int(modelArray().size());
}

int KQOrderTableView::numberOfRows(TableView*, int section) {
    return int(modelArray().at(section).item_list.size());
}

TableCell* KQOrderTableView::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = table->dequeue<KQSActivistCell>();
    const KQOrderModel& order = modelArray().at(indexPath.section);
    cell->setOrderItemModel(order.item(indexPath.row));
    // The row is marked free shipping only when total_cost is exactly zero.
    if (order.total_cost == 0.0) {
        cell->markFreeShipping();
    }
    return cell;
}

int KQOrderTableView::heightForRow(TableView*, IndexPath) {
    return KQSActivistCell::kHeight;
}

int KQOrderTableView::heightForHeader(TableView*, int) {
    return kHeaderHeight;
}

QWidget* KQOrderTableView::viewForHeader(TableView*, int section) {
    // Builds a new header widget on each call from the order in that section.
    return new OrderSectionHeader(modelArray().at(section));
}

int KQOrderTableView::heightForFooter(TableView*, int) {
    return KQActivistFooter::kHeight;
}

QWidget* KQOrderTableView::viewForFooter(TableView*, int section) {
    const KQOrderModel& order = modelArray().at(section);
    auto* footer = new KQActivistFooter;
    footer->delegate = this;
    footer->tag = section + KQActivistFooter::kTagOffset;
    // The order's status picks at most one button: send goods, check logistics, or none.
    switch (OrderStatus::footerAction(order.status)) {
    case OrderStatus::FooterAction::SendGoods:
        footer->addSendGood();
        break;
    case OrderStatus::FooterAction::CheckLogistics:
        footer->addCheckLogistics();
        break;
    case OrderStatus::FooterAction::None:
        break;
    }
    // The total amount is added after any action button.
    footer->addAllPrice(order.amount);
    return footer;
}

void KQOrderTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The inner table always fills this widget.
    tableView_->setGeometry(rect());
}
