/*
 * Shows the order list screen: a row of status tabs above a table of orders. viewDidLoad builds
 * both, picks the starting tab from the page given to the constructor and ties tab presses to the
 * table's status filter. viewWillAppear sets the navigation bar's search and more buttons, and
 * layoutContent stacks the tabs under the bar with the table below. The click handlers at the end
 * each push a screen for the order concerned.
 */
#include "orders/KQSOrderVC.h"

#include "app/RCNavigationbar.h"
#include "app/ScreenClasses.h"
#include "orders/KQDetailOrderVC.h"
#include "orders/KQLogistyMsgVC.h"
#include "orders/KQOrderSearchVC.h"
#include "orders/KQSendGoodsVC.h"
#include "orders/KQSortScrollView.h"
#include "orders/OrderStatus.h"
#include "platform/PopoverMenu.h"

#include <QPushButton>

namespace {
constexpr int kMargin = 12;
}

KQSOrderVC::KQSOrderVC(qint64 page, QWidget* parent) : KQSBaesVC(parent), page_(page) {
    setObjectName(QStringLiteral("KQSOrderVC"));
}

void KQSOrderVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    // Any page outside the tab range, negative or too large (say 9 with seven titles), falls back
    // to tab 0.
    const int initial = page_ >= 0 && page_ < OrderStatus::tabTitles().size() ? int(page_) : 0;
    sortView_ = KQSortScrollView::sortScrollViewWithArr(OrderStatus::tabTitles(), initial, this);
    sortView_->sortArray = OrderStatus::tabFilters();
    contentView_ = new KQOrderTableView(this);
    // Reads contentView_ when a tab is pressed, not when the lambda is made.
    sortView_->sortBtnBlock = [this](const QString& filter) { contentView_->setStatus(filter); };
    // The starting tab's filter is applied here; the callback above only handles later presses.
    contentView_->setStatus(OrderStatus::filterForTab(initial));
    // Registers this screen for the table's callbacks, such as the cell and footer clicks handled
    // below.
    contentView_->delegate = this;
    sortView_->show();
    contentView_->show();
}

void KQSOrderVC::viewWillAppear() {
    // Rebuilt on each appearance, with both bar buttons bound to this screen.
    RCNavigationbar* bar = setUpNaviBar(QStringLiteral("我的订单"));
    RCNavigationbar::setImageAction(bar->right1, QStringLiteral("Goods_search"),
                                    QStringLiteral("搜索订单"),
                                    [this] { push(new KQOrderSearchVC); });
    RCNavigationbar::setImageAction(bar->right0, QStringLiteral("GoodsManager_gengduo"),
                                    QStringLiteral("更多"), [this] { showMoreMenu(); });
}

void KQSOrderVC::showMoreMenu() {
    // With no navigation bar no menu is shown.
    if (RCNavigationbar* bar = naviBar()) {
        // The comment list depends on the orders, so it is created by its class name.
        PopoverMenu::showFrom(
            bar->right0, {QStringLiteral("评论管理")}, [this](int, const QString&) {
                // A null result from create leaves the menu press without effect.
                if (Screen* comments = ScreenClasses::create(QStringLiteral("KQCommentListVC"))) {
                    push(comments);
                }
            });
    }
}

void KQSOrderVC::layoutContent() {
    sortView_->setGeometry(0, kNaviBarHeight, width(), KQSortScrollView::kHeight);
    // The table sits 12 px below the tabs and is inset 12 px on the left, right and bottom.
    const int listTop = kNaviBarHeight + KQSortScrollView::kHeight + kMargin;
    contentView_->setGeometry(kMargin, listTop, width() - 2 * kMargin,
                              height() - listTop - kMargin);
}

// Only the order id is used; the table and index path are ignored.
void KQSOrderVC::orderCellClick(TableView*, IndexPath, const QString& orderId) {
    push(new KQDetailOrderVC(orderId));
}

void KQSOrderVC::footerSendGoodClick(const QString& orderId,
                                     const KQOrderBuyerAddressModel& address) {
    push(new KQSendGoodsVC(orderId, address));
}

void KQSOrderVC::footerCheckLogisticsClick(const QString& orderId) {
    push(new KQLogistyMsgVC(orderId));
}
