/*
 * End-to-end tests drive the signed-in demo app through its comment screens as a user would: from
 * the order list's menu into the paged comment list, then into the reply screen, and into the
 * search screen with its dropdown filters. After each push, the fixture's helpers wait on the
 * current tab's navigation stack, finish the transition and settle, and only then hand back the
 * typed top screen. Tests read page data by index: page 1 holds only replied comments and page 2
 * only open ones. Each result is checked twice, once on screen and once from the service after a
 * reload or a fresh search.
 */
#include "app/KQSNavigtionVC.h"
#include "app/RCNavigationbar.h"
#include "comments/CommentScreens.h"
#include "comments/KQCommentCell.h"
#include "comments/KQCommentListVC.h"
#include "comments/KQCommentReplyVC.h"
#include "comments/KQCommentSearchVC.h"
#include "orders/KQSOrderVC.h"
#include "platform/DropDownMenu.h"
#include "platform/PagingScrollView.h"
#include "platform/PopoverMenu.h"
#include "support/E2EFixture.h"
#include "ui/KQBaseTableView.h"
#include "ui/KQSBottumsView.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The demo owner answering buyer comments, reached from the order list as in the app.
class CommentsE2E : public E2EFixture {
protected:
    void SetUp() override {
        E2EFixture::SetUp();
        // The static is initialized only on the first SetUp, so the comment screens are registered
        // once per test process and later fixtures reuse that registration.
        static const bool registered = [] {
            registerCommentScreens();
            return true;
        }();
        ASSERT_TRUE(registered);
        launch();
        signIn();
        ASSERT_NE(tabs(), nullptr);
        // Every helper pushes and reads screens through this stack, so it must be set before any
        // helper runs.
        stack = qobject_cast<KQSNavigtionVC*>(tabs()->currentStack());
        ASSERT_NE(stack, nullptr);
    }

    // Waits for a screen of type S to reach the top, then ends the push animation and lets pending
    // work settle. If another screen stays on top, the expectation fails and the cast returns
    // null, which callers check.
    template <class S> S* topAs() {
        EXPECT_TRUE(waitUntil([this] { return qobject_cast<S*>(stack->top()) != nullptr; }));
        stack->finishTransition();
        EXPECT_TRUE(settle());
        return qobject_cast<S*>(stack->top());
    }

    // "更多" -> "评论管理" on the order list.
    KQCommentListVC* openCommentList() {
        // The order list is pushed straight onto the stack instead of being reached through the
        // dashboard.
        stack->pushViewController(new KQSOrderVC(0), true);
        auto* orders = topAs<KQSOrderVC>();
        if (!orders) {
            return nullptr;
        }
        QTest::mouseClick(orders->naviBar()->right0, Qt::LeftButton);
        // The popover is looked up from the window, not from the order screen.
        auto* menu = window->findChild<PopoverMenu*>();
        EXPECT_NE(menu, nullptr);
        if (!menu) {
            return nullptr;
        }
        QTest::mouseClick(menu->entryButton(0), Qt::LeftButton);
        return topAs<KQCommentListVC>();
    }

    // Returns a reference into the page's live data, so a read after a reload or a reply sees the
    // updated list.
    static const QList<KQCommentModel>& comments(KQCommentListVC* list, int page) {
        return list->pages().at(page)->dataArray();
    }
    // A linear scan that returns -1 when the id is absent; tests use -1 to prove a comment has
    // left a page.
    static int sectionOf(KQCommentListVC* list, int page, const QString& commentId) {
        const QList<KQCommentModel>& shown = comments(list, page);
        for (int i = 0; i < shown.size(); ++i) {
            if (shown.at(i).comment_id == commentId) {
                return i;
            }
        }
        return -1;
    }
    // Scrolls the comment's row into view and returns it.
    static KQCommentCell* row(KQCommentListVC* list, int page, int section) {
        return row(list->pages().at(page)->tableView(), section);
    }
    static KQCommentCell* row(TableView* table, int section) {
        // The offset is clamped to the table's range. For a row near the end, rect.top() exceeds
        // maximumContentOffset(), so the table stops at its last position and the row is still on
        // screen.
        const QRect rect = table->rectForRow({section, 0});
        table->setContentOffset(
            qBound(table->minimumContentOffset(), rect.top(), table->maximumContentOffset()));
        // Lets the table lay out the scrolled rows before the cell is looked up.
        QCoreApplication::processEvents();
        return static_cast<KQCommentCell*>(table->cellForRow({section, 0}));
    }
    KQCommentReplyVC* openReply(KQCommentListVC* list, int page, int section) {
        // Only the page on screen can be touched.
        QTest::mouseClick(list->topBarView()->btns().at(page), Qt::LeftButton);
        // Waits for the scroller to stop on the chosen page, so the row's position is final before
        // it is tapped.
        EXPECT_TRUE(waitUntil([list, page] {
            return list->tabScrollView()->currentPage() == page &&
                   list->tabScrollView()->scroller()->state() == QScroller::Inactive;
        }));
        KQCommentCell* cell = row(list, page, section);
        EXPECT_NE(cell, nullptr);
        if (!cell) {
            return nullptr;
        }
        // Tapping the row's button opens the reply screen for that comment.
        QTest::mouseClick(cell->backL, Qt::LeftButton);
        return topAs<KQCommentReplyVC>();
    }
    static void send(KQCommentReplyVC* reply, const QString& text) {
        // The helper waits for focus, then selects all and deletes, so a second send replaces the
        // earlier text instead of appending to it. The bar's right button then submits.
        reply->textView()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitUntil([reply] { return reply->textView()->hasFocus(); }));
        reply->textView()->selectAll();
        QTest::keyClick(reply->textView(), Qt::Key_Delete);
        QTest::keyClicks(reply->textView(), text);
        QTest::mouseClick(reply->naviBar()->right0, Qt::LeftButton);
    }

    // The list's search button, then a window of a year, which holds every demo comment.
    KQCommentSearchVC* openSearch() {
        KQCommentListVC* list = openCommentList();
        if (!list) {
            return nullptr;
        }
        // On the comment list, the bar's right button opens the search.
        QTest::mouseClick(list->naviBar()->right0, Qt::LeftButton);
        auto* search = topAs<KQCommentSearchVC>();
        if (search) {
            choose(search, KQCommentSearchVC::WindowColumn, 4);
        }
        return search;
    }
    // Opens the column's dropdown through its title button, then taps a row and settles. A failed
    // ASSERT here only leaves the helper, so the caller's later checks still run.
    void choose(KQCommentSearchVC* search, int column, int row) {
        QTest::mouseClick(search->menu()->titleButton(column), Qt::LeftButton);
        ASSERT_NE(search->menu()->rowButton(row), nullptr);
        QTest::mouseClick(search->menu()->rowButton(row), Qt::LeftButton);
        ASSERT_TRUE(settle());
    }
    void searchFor(KQCommentSearchVC* search, const QString& text) {
        // The field is cleared before the text is inserted, so an empty QString searches with no
        // text filter; Return submits.
        search->searchField()->clear();
        search->searchField()->insert(text);
        QTest::keyClick(search->searchField(), Qt::Key_Return);
        ASSERT_TRUE(settle());
    }

    KQSNavigtionVC* stack = nullptr;
};

TEST_F(CommentsE2E, TheOrderMenuOpensThePagesOfAllAnsweredAndOpenComments) {
    KQCommentListVC* list = openCommentList();
    ASSERT_NE(list, nullptr);
    // Page 0 starts with a full first page of ten comments.
    EXPECT_EQ(comments(list, 0).size(), 10);
    ASSERT_FALSE(comments(list, 1).isEmpty());
    ASSERT_FALSE(comments(list, 2).isEmpty());
    for (const KQCommentModel& comment : comments(list, 1)) {
        EXPECT_TRUE(comment.replied);
        EXPECT_FALSE(comment.reply.content.isEmpty());
    }
    for (const KQCommentModel& comment : comments(list, 2)) {
        EXPECT_FALSE(comment.replied);
    }
}

// "good" has four characters, one short of the five the refusal toast asks for.
TEST_F(CommentsE2E, AShortAnswerIsRefusedAndAGoodOneMovesTheCommentToAnswered) {
    KQCommentListVC* list = openCommentList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(comments(list, 2).isEmpty());
    const KQCommentModel open = comments(list, 2).first();

    KQCommentReplyVC* reply = openReply(list, 2, 0);
    ASSERT_NE(reply, nullptr);
    send(reply, "good");
    EXPECT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("评论不少于5个字"));
    // After the refusal, the reply screen stays on top and keeps its text.
    EXPECT_EQ(stack->top(), reply) << "refused on screen, the text kept";
    EXPECT_EQ(reply->textView()->text(), "good");
    // Advancing past two toast durations clears the refusal toast, so the later success check sees
    // only new toasts.
    Clock::advance(2 * Toast::durationMs);

    // Nothing reached the service: the comment is still open after a fresh look.
    list->pages().at(2)->list()->reload();
    EXPECT_TRUE(settle());
    EXPECT_GE(sectionOf(list, 2, open.comment_id), 0);

    // Because send clears the field first, the text becomes exactly "good, thank you"; success
    // pops back to the list.
    send(reply, "good, thank you");
    auto* back = topAs<KQCommentListVC>();
    ASSERT_EQ(back, list);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("回复成功"));
    // After a successful reply, the list returns to its first page.
    EXPECT_EQ(list->topBarView()->selectedIndex(), 0);
    EXPECT_EQ(list->tabScrollView()->currentPage(), 0);
    // The comment moves from page 2 to page 1, carrying the sent text as its reply.
    EXPECT_EQ(sectionOf(list, 2, open.comment_id), -1) << "no longer open";
    const int answered = sectionOf(list, 1, open.comment_id);
    ASSERT_GE(answered, 0) << "now among the answered";
    EXPECT_EQ(comments(list, 1).at(answered).reply.content, "good, thank you");
    KQCommentCell* cell = row(list, 1, answered);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->backL->text(), "已回复");
}

TEST_F(CommentsE2E, TheSearchFindsByGoodsNameOrOrderNumberWithinTheWindow) {
    KQCommentSearchVC* search = openSearch();
    ASSERT_NE(search, nullptr);
    // A year-long window yields a full first page of ten results.
    ASSERT_EQ(search->dataArray().size(), 10) << "a year holds a full first page";
    const KQCommentModel sample = search->dataArray().at(3);
    ASSERT_FALSE(sample.item.name.isEmpty());

    searchFor(search, sample.item.name);
    ASSERT_FALSE(search->dataArray().isEmpty());
    for (const KQCommentModel& found : search->dataArray()) {
        EXPECT_TRUE(found.item.name.contains(sample.item.name)) << found.item.name.toStdString();
    }

    // Row 1 of the kind column switches to order-number search. The goods name still in the field
    // then matches no order, so the results empty before the order id is typed.
    choose(search, KQCommentSearchVC::KindColumn, 1);
    EXPECT_TRUE(search->dataArray().isEmpty()) << "a goods name is no order number";
    searchFor(search, sample.order_id);
    ASSERT_FALSE(search->dataArray().isEmpty());
    bool sampleFound = false;
    for (const KQCommentModel& found : search->dataArray()) {
        EXPECT_TRUE(found.order_id.contains(sample.order_id)) << found.order_id.toStdString();
        sampleFound = sampleFound || found.comment_id == sample.comment_id;
    }
    EXPECT_TRUE(sampleFound);

    // A week leaves out every older comment.
    searchFor(search, QString());
    choose(search, KQCommentSearchVC::WindowColumn, 0);
    // 7 × 86,400,000 ms is 604,800,000 ms, one week. The extra 60,000 ms of slack allows one
    // minute between the service's clock and the test's.
    const qint64 weekAgo = QDateTime::currentMSecsSinceEpoch() - 7 * 86400000LL;
    for (const KQCommentModel& found : search->dataArray()) {
        EXPECT_GE(found.posttime, weekAgo - 60000) << found.comment_id.toStdString();
    }
    // A name that matches nothing leaves no results and shows the table's empty view.
    searchFor(search, QStringLiteral("没有这样的商品"));
    EXPECT_TRUE(search->dataArray().isEmpty());
    EXPECT_TRUE(search->tableView()->nullView()->isVisible());
}

TEST_F(CommentsE2E, AnAnswerFromTheSearchMarksItsRow) {
    KQCommentSearchVC* search = openSearch();
    ASSERT_NE(search, nullptr);
    int section = -1;
    // Finds the first unreplied row. A replied row sets section to -1 and an open row sets it to
    // its index, which ends the loop: for replied, replied, open, section ends at 2.
    for (int i = 0; i < search->dataArray().size() && section < 0; ++i) {
        section = search->dataArray().at(i).replied ? -1 : i;
    }
    ASSERT_GE(section, 0) << "an open comment among the first ten";
    const QString commentId = search->dataArray().at(section).comment_id;
    KQCommentCell* cell = row(search->tableView(), section);
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell->backL, Qt::LeftButton);
    auto* reply = topAs<KQCommentReplyVC>();
    ASSERT_NE(reply, nullptr);
    send(reply, "Glad you like it, thanks!");
    ASSERT_EQ(topAs<KQCommentSearchVC>(), search);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("回复成功"));

    // The same id at the same index shows the row was updated in place, not fetched again.
    const KQCommentModel& marked = search->dataArray().at(section);
    EXPECT_EQ(marked.comment_id, commentId) << "the results were not asked for again";
    EXPECT_TRUE(marked.replied);
    EXPECT_EQ(marked.reply.content, "Glad you like it, thanks!");
    cell = row(search->tableView(), section);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->backL->text(), "已回复");
    // Once answered, the row's button reads 已回复 and can no longer be tapped.
    EXPECT_FALSE(cell->backL->isEnabled());

    // The service holds the answer too.
    searchFor(search, QString());
    bool stored = false;
    for (const KQCommentModel& found : search->dataArray()) {
        stored = stored || (found.comment_id == commentId && found.replied &&
                            found.reply.content == "Glad you like it, thanks!");
    }
    EXPECT_TRUE(stored);
}

} // namespace
