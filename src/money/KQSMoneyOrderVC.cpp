/*
 * Lists every trading record of the shop, page by page. PagedList drives the loading: for each
 * page it calls createData with a start and size, passes the reply through MoneyPayload::tradePage
 * and keeps the records, which rows_ shows in the table. Each card's strip is routed to
 * gotoDetail. The navigation bar's right button opens the search screen.
 */
#include "money/KQSMoneyOrderVC.h"

#include "app/RCNavigationbar.h"
#include "money/KQSMoneySearchVC.h"
#include "orders/OrderScreens.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"

KQSMoneyOrderVC::KQSMoneyOrderVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSMoneyOrderVC"));
}

void KQSMoneyOrderVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    // Asks for the first page once the list is first on screen.
    list_ = new Trades(tableView_, &KQSMoneyOrderVC::createData, &MoneyPayload::tradePage);
    rows_.attach(tableView_, list_->records(),
                 [this](const KQSMoneyOrderModel& record) { gotoDetail(record); });
    list_->refresh();
}

void KQSMoneyOrderVC::viewWillAppear() {
    RCNavigationbar* bar = setUpNaviBar(QStringLiteral("收支明细"));
    RCNavigationbar::setImageAction(bar->right0, QStringLiteral("Goods_search"),
                                    QStringLiteral("搜索收支明细"), [this] { search(); });
}

void KQSMoneyOrderVC::layoutContent() {
    tableView_->setGeometry(kSideMargin, kListTop, width() - 2 * kSideMargin,
                            height() - kListTop - kSideMargin);
}

// Clears the search fields of the shared KQProject, which the search screen also fills, so this
// list is never filtered by a search left over from before.
KQRequest* KQSMoneyOrderVC::createData(int start, int size, ReplyBlock done) {
    KQProject& bag = KQProject::project();
    bag.start_time = QString();
    bag.end_time = QString();
    bag.item_name = QString();
    bag.order_id = QString();
    bag.start = start;
    bag.size = size;
    return KQHttpClientList::getTradingRecordListWithProject(bag, std::move(done));
}

void KQSMoneyOrderVC::search() {
    push(new KQSMoneySearchVC);
}

void KQSMoneyOrderVC::gotoDetail(const KQSMoneyOrderModel& record) {
    if (!record.order_id.isEmpty()) {
        push(OrderScreens::orderDetail(record.order_id));
    }
}
