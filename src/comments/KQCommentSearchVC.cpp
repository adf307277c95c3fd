/*
 * Comment search screen: a search bar, a two-column drop-down (time window, and whether the text
 * is a goods name or an order number), and a paged comment list drawn by CommentRows. The search
 * button, each menu choice and each pull-down build a CommentSearchQuery from index_, gourIndex_
 * and the bar's text. The static fetch turns that query into the KQProject bag and sends the
 * comment-list request for one page. Answering a comment opens the reply flow, and a sent answer
 * updates the row in place.
 */
#include "comments/KQCommentSearchVC.h"

#include "comments/CommentReply.h"
#include "comments/CommentRows.h"
#include "orders/OrderScreens.h"
#include "platform/DropDownMenu.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/SearchBar.h"
#include "ui/Timestamp_Time.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Matches the row order of the menu's second column (商品名称 is row 0, 订单号 is row 1), because
// gourIndex_ goes into query.kind unchanged.
enum TextKind { GoodsName = 0, OrderNumber = 1 };

// Titles come from windows(), e.g. 7 gives "7天", so a chosen row is also an index into windows().
QStringList windowTitles() {
    QStringList titles;
    for (int days : KQCommentSearchVC::windows()) {
        titles.append(QStringLiteral("%1天").arg(days));
    }
    return titles;
}

} // namespace

KQCommentSearchVC::KQCommentSearchVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQCommentSearchVC"));
}

const QList<int>& KQCommentSearchVC::windows() {
    // index_ indexes this list; row 2 means a 90-day window.
    static const QList<int> days{7, 30, 90, 180, 365};
    return days;
}

QLineEdit* KQCommentSearchVC::searchField() const {
    return topBar_ ? topBar_->searchField() : nullptr;
}

QPushButton* KQCommentSearchVC::rigtBtn() const {
    return topBar_ ? topBar_->cancelButton() : nullptr;
}

void KQCommentSearchVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    // The bar exists only after viewDidLoad, which is why searchField and rigtBtn check for null.
    topBar_ = new SearchBar({QStringLiteral(" 搜索商品名称")}, this);
    connect(topBar_, &SearchBar::searchRequested, this, [this] { getCommentListData(); });
    connect(topBar_, &SearchBar::cancelled, this, [this] { back(); });

    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    // Pages are requested through the static fetch and parsed with CommentPayload::commentPage.
    list_ = new Comments(tableView_, &fetch, &CommentPayload::commentPage);
    // A search that fails leaves the comments found before.
    list_->setKeepsRowsUntilReply(true);
    // A pull-down searches again with what the screen shows at that moment.
    connect(list_, &PagedListBase::pulled, this, [this] {
        list_->setQueryForNextRefresh({windows().at(index_), gourIndex_, topBar_->text()});
    });
    // Each finished load dismisses the keyboard.
    connect(list_, &PagedListBase::finished, this, &KQCommentSearchVC::endEditing);
    connect(tableView_->scroller(), &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Dragging) {
            endEditing();
        }
    });
    // Rows read the list's records through this callback on every call, so they always see the
    // current records.
    rows_ = new CommentRows(
        tableView_, [this]() -> const QList<KQCommentModel>& { return list_->records(); }, this);
    rows_->orderDetail = [this](const QString& orderId) {
        push(OrderScreens::orderDetail(orderId));
    };
    rows_->reply = [this](const QString& commentId) { orderBackClick(commentId); };

    buildMenu();
    topBar_->show();
    tableView_->show();
}

void KQCommentSearchVC::buildMenu() {
    menu_ = new DropDownMenu(this);
    menu_->setColumns(
        {{QStringLiteral("开始时间"), windowTitles(), 0},
         {QStringLiteral("商品名称"), {QStringLiteral("商品名称"), QStringLiteral("订单号")}, 0}});
    connect(menu_, &DropDownMenu::rowChosen, this, &KQCommentSearchVC::menuChosen);
    menu_->show();
}

void KQCommentSearchVC::layoutContent() {
    const int w = width();
    topBar_->setGeometry(0, 0, w, SearchBar::Height);
    menu_->setGeometry(0, SearchBar::Height, w, DropDownMenu::Height);
    tableView_->setGeometry(kMargin, kListTop, w - 2 * kMargin, height() - kListTop - kMargin);
}

void KQCommentSearchVC::mousePressEvent(QMouseEvent* event) {
    endEditing();
    KQSBaesVC::mousePressEvent(event);
}

void KQCommentSearchVC::endEditing() {
    if (topBar_) {
        topBar_->searchField()->clearFocus();
    }
}

void KQCommentSearchVC::getCommentListData() {
    // With the defaults (index_ 0, gourIndex_ 0) the first search covers 7 days and matches goods
    // names.
    list_->setQuery({windows().at(index_), gourIndex_, topBar_->text()});
}

void KQCommentSearchVC::menuChosen(int column, int row) {
    endEditing();
    // Any column other than the window column counts as the kind column.
    if (column == WindowColumn) {
        index_ = row;
    } else {
        gourIndex_ = row;
    }
    getCommentListData();
}

KQRequest* KQCommentSearchVC::fetch(const CommentSearchQuery& query, int start, int size,
                                    ReplyBlock done) {
    KQProject& bag = KQProject::project();
    // Both ends are computed when the page is requested, e.g. days 30 spans from 30 days back to
    // today.
    bag.start_time = Timestamp_Time::stringWithDateDay(-query.days);
    bag.end_time = Timestamp_Time::stringWithDateDay(0);
    // Cleared so the search covers answered and unanswered comments alike, whatever an earlier
    // request left in the bag.
    bag.replied = QString();
    bag.size = size;
    bag.start = start;
    // Only one of item_name and order_id carries the text; the other is emptied.
    bag.item_name = query.kind == GoodsName ? query.text : QString();
    bag.order_id = query.kind == OrderNumber ? query.text : QString();
    return KQHttpClientList::request_CommentListWith(bag, std::move(done));
}

void KQCommentSearchVC::orderBackClick(const QString& commentId) {
    CommentReply::start(this, commentId, [this](const QString& id, const QString& answer) {
        markReplied(id, answer);
    });
}

void KQCommentSearchVC::markReplied(const QString& commentId, const QString& answer) {
    const QList<KQCommentModel>& found = list_->records();
    // Linear scan by comment_id that stops at the first match; a comment no longer in the records
    // changes nothing.
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (found.at(i).comment_id == commentId) {
            list_->changeAt(i, [&answer](KQCommentModel& comment) { comment.markReplied(answer); });
            return;
        }
    }
}
