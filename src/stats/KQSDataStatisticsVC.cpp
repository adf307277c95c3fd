/*
 * Builds the statistics screen: a period bar on top, a kind bar at the bottom and a paging view
 * holding the visitors, orders and revenue views. A period choice goes to every data view. A kind
 * choice, from a tab touch or a settled swipe, sets the navigation title and applies the current
 * period to that view again. kind_ and indexPath_ hold the state the two bars share.
 */
#include "stats/KQSDataStatisticsVC.h"

#include "app/RCNavigationbar.h"
#include "platform/PagingScrollView.h"
#include "stats/KQSDataBottomBar.h"
#include "stats/KQSDataOrderView.h"
#include "stats/KQSRevenueView.h"
#include "stats/KQSVisitorsView.h"
#include "stats/StatsPeriod.h"
#include "ui/KQSBottumsView.h"

KQSDataStatisticsVC::KQSDataStatisticsVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSDataStatisticsVC"));
}

QString KQSDataStatisticsVC::kindTitle(int kind) {
    const QString titles[] = {QStringLiteral("访客统计"), QStringLiteral("订单统计"),
                              QStringLiteral("营收统计")};
    // Any kind outside 0..2 gives an empty title.
    return kind >= 0 && kind < 3 ? titles[kind] : QString();
}

void KQSDataStatisticsVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    // createUI must run first, because createContent adds its pages to the paging view that
    // createUI makes.
    createUI();
    createContent();
}

void KQSDataStatisticsVC::viewWillAppear() {
    setUpNaviBar(kindTitle(kind_));
}

void KQSDataStatisticsVC::createUI() {
    topBar_ = new KQSBottumsView(this);
    topBar_->setObjectName(QStringLiteral("topBar"));
    topBar_->setAutoFillBackground(true);
    QPalette white = topBar_->palette();
    white.setColor(QPalette::Window, Qt::white);
    topBar_->setPalette(white);
    topBar_->setTitles(StatsPeriod::titles());
    topBar_->indexBlock = [this](int period) { periodChosen(period); };
    bottomBar_ = new KQSDataBottomBar(this);
    bottomBar_->index = [this](int kind) { kindChosen(kind); };
    contentScrollView_ = new PagingScrollView(this);
    contentScrollView_->setObjectName(QStringLiteral("contentScrollView"));
    connect(contentScrollView_, &PagingScrollView::pageSettled, this,
            &KQSDataStatisticsVC::pageSettled);
}

void KQSDataStatisticsVC::createContent() {
    dataViews_ = {new KQSVisitorsView, new KQSDataOrderView, new KQSRevenueView};
    for (KQSDataBeasView* view : dataViews_) {
        contentScrollView_->addPage(view);
        // Every view starts on period 0, matching the initial value of indexPath_.
        view->setPage(0);
    }
}

void KQSDataStatisticsVC::layoutContent() {
    topBar_->setGeometry(0, kNaviBarHeight, width(), kBarHeight);
    bottomBar_->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
    // The content sits 12 points inside both bars and both sides, so on a 375-wide screen it is
    // 351 wide.
    const int top = kNaviBarHeight + kBarHeight + kMargin;
    const int bottom = height() - kBarHeight - kMargin;
    contentScrollView_->setGeometry(kMargin, top, std::max(0, width() - 2 * kMargin),
                                    std::max(0, bottom - top));
}

void KQSDataStatisticsVC::periodChosen(int period) {
    for (KQSDataBeasView* view : dataViews_) {
        view->setPage(period);
    }
    // The period is kept so that showKind can hand it to a view again later.
    indexPath_ = period;
}

void KQSDataStatisticsVC::kindChosen(int kind) {
    showKind(kind);
    // showKind runs first, so the title changes before the animated scroll ends.
    contentScrollView_->scrollToPage(kind, true);
}

void KQSDataStatisticsVC::pageSettled(int page) {
    // The kind bar is moved from code here, which does not call kindChosen back.
    bottomBar_->clickedChangIndexBtn(page);
    showKind(page);
}

void KQSDataStatisticsVC::showKind(int kind) {
    // Out-of-range pages are ignored, leaving kind_ and the title unchanged.
    if (kind < 0 || kind >= dataViews_.size()) {
        return;
    }
    kind_ = kind;
    if (naviBar()) {
        naviBar()->setTitle(kindTitle(kind));
    }
    dataViews_[kind]->setPage(indexPath_);
}
