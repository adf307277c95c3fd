/*
 * Tests the comment search screen: a search bar in the navigation bar's place, a two-column
 * drop-down menu for the time window and the kind of text, and a results table. Each search posts
 * to /comment/list.do with start_time and end_time taken from the test clock and the text in
 * item_name or order_id; nextSearch() waits for that request, its reply and a still table. The
 * tests cover: no request before the first search, menu choices searching at once, paging that
 * moves only past pages that brought comments, pull-down using what the screen shows, late replies
 * being dropped, failures keeping results, and an answer updating its row in place.
 */
#include "CommentFixture.h"
#include "app/RCNavigationbar.h"
#include "comments/KQCommentCell.h"
#include "comments/KQCommentListVC.h"
#include "comments/KQCommentReplyVC.h"
#include "comments/KQCommentSearchVC.h"
#include "orders/KQDetailOrderVC.h"
#include "platform/DropDownMenu.h"
#include "platform/RefreshControl.h"
#include "ui/KQBaseTableView.h"
#include "ui/SearchBar.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScroller>
#include <QTextEdit>

namespace {

using namespace CommentPayloads;

// The date-time text of days before the test clock's now.
QString daysAgo(int days) {
    // The multiplication is done in 64 bits; the format matches what the screen sends, seconds
    // included.
    return Clock::now().addSecs(-days * 86400LL).toString("yyyy-MM-dd HH:mm:ss");
}

// Ids run from first to first + count - 1; odd ids come back already answered and even ids open,
// so comments(1, 3) gives 1 answered, 2 open, 3 answered.
QJsonArray comments(int first, int count) {
    QJsonArray page;
    for (int i = first; i < first + count; ++i) {
        page.append(comment(QString::number(i), 4, i % 2 ? QStringLiteral("谢谢") : QString()));
    }
    return page;
}

class CommentSearchTest : public CommentScreenFixture {
protected:
    void SetUp() override {
        CommentScreenFixture::SetUp();
        // The default list reply, used by any search that has nothing enqueued.
        peer.reply("/comment/list.do", PeerReply::json(page(comments(1, 3))));
        peer.reply("/comment/reply.do", success());
        search = push(new KQCommentSearchVC);
    }

    // Types the text as an input method enters it, so that any script goes in.
    void type(const QString& text) {
        QLineEdit* field = search->searchField();
        field->clear();
        typeInto(field, QString());
        // insert() goes in as one edit without key events, so text such as T恤 enters whatever the
        // keyboard layout.
        field->insert(text);
    }
    // Types the text and presses the Search key.
    void searchFor(const QString& text) {
        type(text);
        QTest::keyClick(search->searchField(), Qt::Key_Return);
    }
    void choose(int column, int row) {
        // Opens the column's drop-down by its title and then takes the row; the ASSERT returns
        // from this helper only.
        QTest::mouseClick(search->menu()->titleButton(column), Qt::LeftButton);
        QAbstractButton* choice = search->menu()->rowButton(row);
        ASSERT_NE(choice, nullptr);
        QTest::mouseClick(choice, Qt::LeftButton);
    }
    // The next list request, once its reply has been taken in and the table has come to rest
    // (a touch on a moving table only stops it).
    PeerRequest nextSearch() {
        const std::optional<PeerRequest> sent = peer.waitForRequest("/comment/list.do");
        EXPECT_TRUE(sent.has_value());
        EXPECT_TRUE(settle());
        QScroller* scroller = search->tableView()->scroller();
        EXPECT_TRUE(
            QTest::qWaitFor([scroller] { return scroller->state() == QScroller::Inactive; }));
        // On a timeout an empty request is returned, so later field checks read empty after the
        // EXPECT above has failed.
        return sent.value_or(PeerRequest{});
    }
    KQCommentCell* cell(int section) const {
        return static_cast<KQCommentCell*>(search->tableView()->cellForRow({section, 0}));
    }
    QStringList shownIds() const {
        QStringList ids;
        // The ids of the model behind the table, in its order.
        for (const KQCommentModel& found : search->dataArray()) {
            ids.append(found.comment_id);
        }
        return ids;
    }

    KQCommentSearchVC* search = nullptr;
};

TEST_F(CommentSearchTest, OpensWithTheBarTheMenuAndNoSearch) {
    EXPECT_EQ(search->topBar()->geometry(), QRect(0, 0, 375, 64));
    EXPECT_EQ(search->searchField()->placeholderText(), " 搜索商品名称");
    EXPECT_EQ(search->rigtBtn()->text(), "取消");
    EXPECT_EQ(search->menu()->geometry(), QRect(0, 64, 375, 44));
    EXPECT_EQ(search->menu()->title(0), "开始时间");
    EXPECT_EQ(search->menu()->title(1), "商品名称");
    EXPECT_EQ(search->menu()->rows(0), QStringList({"7天", "30天", "90天", "180天", "365天"}));
    EXPECT_EQ(search->menu()->rows(1), QStringList({"商品名称", "订单号"}));
    EXPECT_EQ(search->tableView()->geometry(), QRect(12, 120, 351, 667 - 120 - 12));
    // The screen has no navigation bar; the search bar takes its 64 px at the top.
    EXPECT_EQ(search->naviBar(), nullptr) << "the search bar takes the navigation bar's place";

    // Neither pull asks for anything before the first search.
    search->list()->refresh();
    search->list()->loadMore();
    QCoreApplication::processEvents();
    EXPECT_EQ(peer.requests().size(), 0);
    EXPECT_FALSE(search->list()->header()->isRefreshing());
    EXPECT_FALSE(search->list()->footer()->isRefreshing());
    EXPECT_FALSE(search->tableView()->nullView()->isVisible()) << "nothing searched, nothing empty";

    // A touch beside the field, in the gap above the results, ends editing.
    type("abc");
    ASSERT_TRUE(search->searchField()->hasFocus());
    // (5, 114) lies in the 6 px gap between the menu's bottom (64 + 44 = 108) and the table's top
    // at 120.
    QTest::mouseClick(search, Qt::LeftButton, {}, QPoint(5, 114));
    EXPECT_FALSE(search->searchField()->hasFocus());
    EXPECT_EQ(peer.requests().size(), 0);

    // Cancel pops the search and leaves the fixture's root on top.
    QTest::mouseClick(search->rigtBtn(), Qt::LeftButton);
    navigation->finishTransition();
    EXPECT_EQ(top(), root);
}

TEST_F(CommentSearchTest, EachMenuChoiceSendsItsWindowAndTextKind) {
    struct Case {
        const char* what;
        // Column 0 picks the window (rows 7 to 365 days) and column 1 the kind; row 1 of column 1
        // is the order number and row 0 the goods name.
        QList<std::pair<int, int>> choices; // (column, row), chosen before the search key
        const char* text;
        int days;
        const char* itemName;
        const char* orderId;
    };
    const Case cases[] = {
        {"untouched", {}, "abc", 7, "abc", ""},
        {"order number", {{1, 1}}, "123", 7, "", "123"},
        {"back to goods name", {{1, 1}, {1, 0}}, "T恤", 7, "T恤", ""},
        {"30 days", {{0, 1}}, "abc", 30, "abc", ""},
        {"365 days by order number", {{0, 4}, {1, 1}}, "1000", 365, "", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a fresh screen, so menu choices from one case do not carry over; pop()
        // at the end removes it.
        search = push(new KQCommentSearchVC);
        type(QString::fromUtf8(c.text));
        for (const auto& [column, row] : c.choices) {
            choose(column, row);
            // A choice searches at once, with the text in the field.
            EXPECT_EQ(nextSearch().field(column == 1 && row == 1 ? "order_id" : "item_name"),
                      QString::fromUtf8(c.text));
        }
        QTest::keyClick(search->searchField(), Qt::Key_Return);
        const PeerRequest sent = nextSearch();
        // start_time is the chosen number of days before now and end_time is now.
        EXPECT_EQ(sent.field("start_time"), daysAgo(c.days));
        EXPECT_EQ(sent.field("end_time"), daysAgo(0));
        EXPECT_EQ(sent.field("item_name"), QString::fromUtf8(c.itemName));
        EXPECT_EQ(sent.field("order_id"), QString::fromUtf8(c.orderId));
        EXPECT_TRUE(sent.hasField("replied"));
        EXPECT_EQ(sent.field("replied"), "");
        EXPECT_EQ(sent.field("start"), "0");
        EXPECT_EQ(sent.field("size"), "10");
        EXPECT_FALSE(search->searchField()->hasFocus()) << "the reply ends editing";
        pop();
    }
}

// Even with an empty field a choice searches at once; row 2 of the window column is 90 days.
TEST_F(CommentSearchTest, AMenuChoiceSearchesAtOnceEvenWithoutText) {
    choose(KQCommentSearchVC::WindowColumn, 2);
    const PeerRequest sent = nextSearch();
    EXPECT_EQ(sent.field("start_time"), daysAgo(90));
    // The test clock is fixed, so the start date is the same on every run.
    EXPECT_TRUE(sent.field("start_time").startsWith("2016-02-18")) << "a fixed clock, in UTC";
    EXPECT_EQ(sent.field("item_name"), "");
    EXPECT_EQ(search->menu()->title(0), "90天") << "the title shows the chosen row";
    // index() keeps the chosen window row.
    EXPECT_EQ(search->index(), 2);
    EXPECT_EQ(shownIds(), QStringList({"1", "2", "3"}));
}

TEST_F(CommentSearchTest, FoundCommentsAreDrawnWithTheListsRows) {
    peer.reply("/comment/list.do", PeerReply::json(page(comments(1, 3))));
    choose(KQCommentSearchVC::WindowColumn, 1);
    nextSearch();
    ASSERT_EQ(search->tableView()->numberOfSections(), 3);
    EXPECT_EQ(search->tableView()->rectForRow({0, 0}).top(), 12) << "a grey gap above each";
    EXPECT_EQ(cell(0)->nameL->text(), "buyer1");
    EXPECT_EQ(cell(0)->backL->text(), "已回复");
    EXPECT_EQ(cell(1)->backL->accessibleName(), "回复");
    // The table is 351 wide (375 - 2 × 12), the same width the cell's height is computed for.
    EXPECT_EQ(search->tableView()->rectForRow({0, 0}).height(),
              KQCommentCell::cellHeight(search->dataArray().at(0), 351));
    shoot("comments-search");

    // The first tap drops the kind panel for the screenshot; the second tap on the same title
    // closes it again.
    QTest::mouseClick(search->menu()->titleButton(KQCommentSearchVC::KindColumn), Qt::LeftButton);
    ASSERT_NE(search->menu()->droppedPanel(), nullptr);
    shoot("comments-search-menu");
    QTest::mouseClick(search->menu()->titleButton(KQCommentSearchVC::KindColumn), Qt::LeftButton);

    peer.setHandler([](const PeerRequest& request) {
        return PeerReply::json(
            Envelope::success(Payload::order(request.field("order_id"), "payment")));
    });
    QTest::mouseClick(cell(1)->rightBtn, Qt::LeftButton);
    navigation->finishTransition();
    auto* detail = topAs<KQDetailOrderVC>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderID(), "10002");
}

// start counts pages that brought comments times 10: the first search fills one page, so the next
// pull asks for 10; four comments come back, so the next asks for 20; an empty page does not
// advance, so 20 is asked for again. In all, 10 + 4 = 14 rows.
TEST_F(CommentSearchTest, PullUpAppendsAndMovesOnlyPastPagesThatBroughtComments) {
    peer.enqueue("/comment/list.do", PeerReply::json(page(comments(1, 10))));
    peer.enqueue("/comment/list.do", PeerReply::json(page(comments(11, 4))));
    peer.enqueue("/comment/list.do", PeerReply::json(page({})));
    peer.enqueue("/comment/list.do", PeerReply::json(page({})));
    searchFor("abc");
    nextSearch();
    ASSERT_EQ(search->dataArray().size(), 10);

    // The text changes but is not searched, and pulls keep to the last search's text.
    type("changed meanwhile");
    QStringList starts;
    for (int pull = 0; pull < 3; ++pull) {
        search->list()->loadMore();
        const PeerRequest sent = nextSearch();
        starts.append(sent.field("start"));
        EXPECT_EQ(sent.field("item_name"), "abc") << "more of the same search";
        EXPECT_FALSE(search->list()->footer()->isRefreshing());
    }
    EXPECT_EQ(starts, QStringList({"10", "20", "20"})) << "an empty page is asked for again";
    EXPECT_EQ(search->dataArray().size(), 14);
    EXPECT_EQ(search->tableView()->numberOfSections(), 14);

    // A new search replaces what was found.
    peer.enqueue("/comment/list.do", PeerReply::json(page(comments(50, 2))));
    // The Search key starts over from 0 with what is in the field now, and the new rows replace
    // the old ones.
    QTest::keyClick(search->searchField(), Qt::Key_Return);
    const PeerRequest fresh = nextSearch();
    EXPECT_EQ(fresh.field("start"), "0");
    EXPECT_EQ(fresh.field("item_name"), "changed meanwhile");
    EXPECT_EQ(shownIds(), QStringList({"50", "51"}));
}

// A pull-down uses the field's text and the menu's kind as they stand, not those of the last
// search: "777" goes out as an order number.
TEST_F(CommentSearchTest, APullDownSearchesAgainWithWhatTheScreenShows) {
    searchFor("abc");
    nextSearch();
    type("xyz");
    choose(KQCommentSearchVC::KindColumn, 1);
    nextSearch();
    type("777");
    peer.reply("/comment/list.do", PeerReply::json(page(comments(7, 1))));
    search->list()->refresh();
    const PeerRequest sent = nextSearch();
    EXPECT_EQ(sent.field("start"), "0");
    EXPECT_EQ(sent.field("order_id"), "777");
    EXPECT_EQ(sent.field("item_name"), "");
    EXPECT_EQ(shownIds(), QStringList({"7"}));
    EXPECT_FALSE(search->list()->header()->isRefreshing());
}

TEST_F(CommentSearchTest, OnlyTheLatestSearchIsShown) {
    PeerReply slow = PeerReply::json(page(comments(1, 3)));
    // Held until release(), so the first search's reply arrives only after the second's.
    slow.held = true;
    peer.enqueue("/comment/list.do", slow);
    peer.enqueue("/comment/list.do", PeerReply::json(page(comments(20, 1))));
    searchFor("first");
    ASSERT_TRUE(peer.waitForRequest("/comment/list.do"));
    searchFor("second");
    nextSearch();
    EXPECT_EQ(shownIds(), QStringList({"20"}));
    // The first search's reply, however late, changes nothing.
    peer.release("/comment/list.do");
    QCoreApplication::processEvents();
    EXPECT_TRUE(settle());
    EXPECT_EQ(shownIds(), QStringList({"20"}));
    EXPECT_FALSE(search->list()->header()->isRefreshing());
}

TEST_F(CommentSearchTest, AFailedSearchKeepsWhatWasFound) {
    searchFor("abc");
    nextSearch();
    PeerReply broken;
    broken.status = 500;
    // An HTTP 500 and then a refusal with a message; both leave the earlier rows and stop the
    // header.
    peer.enqueue("/comment/list.do", broken);
    peer.enqueue("/comment/list.do", refused("查询失败"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        searchFor("xyz");
        nextSearch();
        EXPECT_EQ(shownIds(), QStringList({"1", "2", "3"})) << attempt;
        EXPECT_FALSE(search->list()->header()->isRefreshing()) << attempt;
    }
    EXPECT_TRUE(Toast::visibleTexts().contains("查询失败"));

    // A successful empty page does clear the rows and shows the empty state.
    peer.reply("/comment/list.do", PeerReply::json(page({})));
    searchFor("nothing");
    nextSearch();
    EXPECT_TRUE(search->dataArray().isEmpty());
    EXPECT_TRUE(search->tableView()->nullView()->isVisible());
}

TEST_F(CommentSearchTest, AnAnswerMarksItsRowWithoutAskingAgain) {
    searchFor("abc");
    nextSearch();
    // Row 1 holds comment 2, which comments() leaves unanswered.
    ASSERT_EQ(search->dataArray().at(1).replied, false);
    const int before = cell(1)->height();
    QTest::mouseClick(cell(1)->backL, Qt::LeftButton);
    navigation->finishTransition();
    auto* reply = topAs<KQCommentReplyVC>();
    ASSERT_NE(reply, nullptr);
    typeInto(reply->textView(), "thank you");
    QTest::mouseClick(reply->naviBar()->right0, Qt::LeftButton);
    navigation->finishTransition();
    ASSERT_TRUE(peer.waitForRequest("/comment/reply.do"));
    ASSERT_TRUE(settle());

    // The reply post carries the comment's id and the typed text.
    EXPECT_EQ(last().field("comment_id"), "2");
    EXPECT_EQ(last().field("content"), "thank you");
    EXPECT_TRUE(Toast::visibleTexts().contains("回复成功"));
    EXPECT_EQ(top(), search);
    // The row is updated in place from the reply, with no new list request.
    EXPECT_EQ(peer.count("/comment/list.do"), 1) << "nothing asked again";
    const KQCommentModel& answered = search->dataArray().at(1);
    EXPECT_TRUE(answered.replied);
    EXPECT_EQ(answered.reply.content, "thank you");
    KQCommentCell* row = cell(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->backL->text(), "已回复");
    EXPECT_FALSE(row->backL->isEnabled());
    EXPECT_TRUE(row->backContent->isVisibleTo(row));
    EXPECT_EQ(row->backContentLabel->toPlainText(), "掌柜回复: thank you");
    EXPECT_GT(row->height(), before) << "the row grew to hold the answer";
    shoot("comments-search-replied");

    // The answered row offers no second answer.
    row->backL->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(top(), search);
}

// The answer goes to comment 2, which is no longer among the results, so no shown row may change.
TEST_F(CommentSearchTest, AnAnswerToACommentNoLongerFoundChangesNothing) {
    peer.enqueue("/comment/list.do", PeerReply::json(page(comments(1, 3))));
    searchFor("abc");
    nextSearch();
    QTest::mouseClick(cell(1)->backL, Qt::LeftButton);
    navigation->finishTransition();
    auto* reply = topAs<KQCommentReplyVC>();
    ASSERT_NE(reply, nullptr);
    // Another search replaced the results before the answer was sent.
    peer.reply("/comment/list.do", PeerReply::json(page(comments(40, 2))));
    // Runs a search straight away with what the screen shows, replacing the results while the
    // reply screen is still open.
    search->getCommentListData();
    nextSearch();
    typeInto(reply->textView(), "thank you");
    QTest::mouseClick(reply->naviBar()->right0, Qt::LeftButton);
    navigation->finishTransition();
    ASSERT_TRUE(peer.waitForRequest("/comment/reply.do"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownIds(), QStringList({"40", "41"}));
    for (const KQCommentModel& shown : search->dataArray()) {
        // Each shown row keeps its reply as comments() made it: 谢谢 on answered rows, empty on the
        // others.
        EXPECT_EQ(shown.reply.content, shown.replied ? "谢谢" : "")
            << shown.comment_id.toStdString();
    }
}

} // namespace
