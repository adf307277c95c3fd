/*
 * Shows comments as three pages in a horizontal pager under a tab strip: all comments, answered
 * and unanswered, filtered by an empty string, "true" and "false" in that order. Touching a tab
 * scrolls the pager, and a settled page moves the tab marker, so the two stay in step. The
 * navigation bar's search button pushes the search screen. A reply started from a row reloads
 * every page after it succeeds.
 */
#include "comments/KQCommentListVC.h"

#include "app/RCNavigationbar.h"
#include "comments/CommentReply.h"
#include "comments/KQCommentSearchVC.h"
#include "orders/OrderScreens.h"
#include "platform/PagingScrollView.h"
#include "ui/KQSBottumsView.h"
#include "ui/Style.h"

namespace {
constexpr int kSide = 12;

const QStringList& pageFilters() {
    // The order matches the tab titles set in viewDidLoad; pages_ at index i uses filter i.
    static const QStringList filters{QString(), QStringLiteral("true"), QStringLiteral("false")};
    return filters;
}
} // namespace

KQCommentListVC::KQCommentListVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQCommentListVC"));
}

void KQCommentListVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    topBarView_ = new KQSBottumsView(this);
    topBarView_->setObjectName(QStringLiteral("topBarView"));
    topBarView_->setAttribute(Qt::WA_StyledBackground);
    topBarView_->setStyleSheet(QStringLiteral("KQSBottumsView { background: white; }"));
    topBarView_->setTitles(
        {QStringLiteral("全部"), QStringLiteral("已回"), QStringLiteral("未回")});
    // The block reads tabScrollView_ when it runs, and that pointer is assigned just below.
    topBarView_->indexBlock = [this](int index) { tabScrollView_->scrollToPage(index, true); };
    tabScrollView_ = new PagingScrollView(this);
    tabScrollView_->setObjectName(QStringLiteral("tabScrollView"));
    QPalette p = tabScrollView_->palette();
    p.setColor(QPalette::Window, Style::background());
    tabScrollView_->setPalette(p);
    connect(tabScrollView_, &PagingScrollView::pageSettled, topBarView_,
            &KQSBottumsView::scrollBtnChangeWithIndex);
    buildPages();
    topBarView_->show();
    tabScrollView_->show();
}

void KQCommentListVC::buildPages() {
    for (const QString& filter : pageFilters()) {
        auto* page = new KQCommentTableView;
        page->delegate = this;
        tabScrollView_->addPage(page);
        pages_.append(page);
        // Each page is added to the pager and to pages_ before it gets its filter.
        page->setReplied(filter);
    }
}

void KQCommentListVC::viewWillAppear() {
    // This runs at each appearance; setImageAction drops the slot's earlier handler, so the search
    // button keeps a single action.
    RCNavigationbar* bar = setUpNaviBar(QStringLiteral("评论列表"));
    RCNavigationbar::setImageAction(bar->right0, QStringLiteral("Goods_search"),
                                    QStringLiteral("搜索评论"),
                                    [this] { push(new KQCommentSearchVC); });
}

void KQCommentListVC::layoutContent() {
    topBarView_->setGeometry(0, kNaviBarHeight, width(), KQSBottumsView::kHeight);
    const int top = kNaviBarHeight + KQSBottumsView::kHeight;
    // The pager leaves a 12-point margin on each side and fills the height below the tabs.
    tabScrollView_->setGeometry(kSide, top, width() - 2 * kSide, height() - top);
}

void KQCommentListVC::orderDetailClick(int, const QString& orderId) {
    push(OrderScreens::orderDetail(orderId));
}

void KQCommentListVC::orderBackClick(const QString& commentId) {
    // reloadPages runs only from the success callback, so a failed reply leaves the pages as they
    // are.
    CommentReply::start(this, commentId, [this](const QString&, const QString&) { reloadPages(); });
}

void KQCommentListVC::reloadPages() {
    for (int i = 0; i < pages_.size(); ++i) {
        pages_[i]->setReplied(pageFilters().at(i));
    }
    // After a reload, the view jumps to the first page without animation and moves the tab marker
    // directly.
    tabScrollView_->scrollToPage(0, false);
    topBarView_->scrollBtnChangeWithIndex(0);
}
