/*
 * Drives the order search screen through its real widgets and a scripted peer that answers
 * "/order/list.do", then checks the fields each search or page sends and how each reply changes
 * the orders shown. The fixture's open() pushes a KQOrderSearchVC and stores it in `search`, which
 * every other helper dereferences, so a test calls open() or sets `search` before anything else.
 * type, pressSearchKey and choose act as the owner would, and shownIds reads the model rows back.
 * onePagePerStart lets a test tell each reply apart by the text searched for and the page start.
 */
#include "OrderFixture.h"
#include "app/RCNavigationbar.h"
#include "orders/KQDetailOrderVC.h"
#include "orders/KQOrderSearchVC.h"
#include "orders/KQSActivistCell.h"
#include "orders/KQSOrderVC.h"
#include "platform/DropDownMenu.h"
#include "platform/RefreshControl.h"
#include "support/Typing.h"
#include "ui/KQBaseTableView.h"
#include "ui/SearchBar.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The four text fields a search request carries; a test expects the typed text in the field of the
// chosen text kind and an empty value in the other three.
const QStringList kTextFields{"item_name", "order_id", "name", "telephone"};

class OrderSearchTest : public ScreenFixture {
protected:
    // Returns the pushed screen as well as storing it, so a test may keep its own pointer; a
    // second call replaces `search`, which is why each case of the table test opens a fresh
    // screen.
    KQOrderSearchVC* open() {
        search = push(new KQOrderSearchVC);
        return search;
    }
    KQBaseTableView* table() const { return search->tableView(); }
    RefreshControl* header() const { return table()->refreshHeader(); }
    RefreshControl* footer() const { return table()->loadMoreFooter(); }
    // Used after every reply, good or failed, to check that it ended both the pull-down spinner
    // and the load-more spinner.
    bool indicatorsStopped() const {
        return !header()->isRefreshing() && !footer()->isRefreshing();
    }

    // Types into the search field without searching.
    void type(const QString& text) {
        search->searchField()->setFocus();
        // Clearing matters because type() is called again on the same screen; without it the new
        // text would follow the old one.
        search->searchField()->clear();
        typeText(search->searchField(), text);
    }
    void pressSearchKey() { QTest::keyClick(search->searchField(), Qt::Key_Return); }
    // Drops the column's rows and touches one, as the owner does.
    void choose(int column, int row) {
        // The title click opens the column's list, and only then can rowButton find the row, so
        // the two clicks must come in this order. The ASSERT_NE below returns from choose only,
        // and the calling test goes on.
        QTest::mouseClick(search->menu()->titleButton(column), Qt::LeftButton);
        QAbstractButton* rowButton = search->menu()->rowButton(row);
        ASSERT_NE(rowButton, nullptr);
        QTest::mouseClick(rowButton, Qt::LeftButton);
    }
    // Keeps the order of dataArray, so appended pages show in sequence; with onePagePerStart,
    // {"abc@0", "abc@10"} means two pages of the search for "abc".
    QStringList shownIds() const {
        QStringList ids;
        for (const KQOrderModel& order : search->dataArray()) {
            ids << order.order_id;
        }
        return ids;
    }
    // Uses the test clock in local time and the same format as the request's time fields; days = 0
    // gives the window's end, and days = 7 gives the same time of day one week earlier.
    static QString daysBeforeNow(qint64 days) {
        return Clock::now().toLocalTime().addDays(-days).toString("yyyy-MM-dd HH:mm:ss");
    }
    // Answers every page with one order named after the text searched for and the page's start.
    static PeerReply onePagePerStart(const PeerRequest& request) {
        const QString id =
            QStringLiteral("%1@%2").arg(request.field("item_name"), request.field("start"));
        return PeerReply::json(Envelope::page({Payload::order(id, "payment-done")}));
    }

    KQOrderSearchVC* search = nullptr;
};

// One row of the table test: what is touched in the menu, what is typed, which of kTextFields
// should carry the text, the expected window in days, and whether that window goes to order_*_time
// (true) or payment_*_time (false).
struct FieldCase {
    const char* name;
    QList<QPair<int, int>> choices; // (column, row) touched in the menu, in order
    const char* text;
    const char* textField;
    qint64 days;
    bool orderTime;
};

TEST_F(OrderSearchTest, EachMenuChoiceAsksWithItsTextKindAndTimeWindow) {
    using C = KQOrderSearchVC;
    // Read together with the checks below, the untouched menu means item_name, 7 days and payment
    // time. TimeKind row 1 selects order time, Window rows 2, 3 and 4 give 90, 180 and 365 days,
    // and TextKind rows 1, 2 and 3 select order_id, name and telephone.
    const QList<FieldCase> cases{
        {"the menu untouched, Search pressed", {}, "abc", "item_name", 7, false},
        {"order time, 90 days, order number",
         {{C::TimeKind, 1}, {C::Window, 2}, {C::TextKind, 1}},
         "123",
         "order_id",
         90,
         true},
        {"365 days with an empty text", {{C::Window, 4}}, "", "item_name", 365, false},
        {"receiver's name over 180 days",
         {{C::TextKind, 2}, {C::Window, 3}},
         "Alice",
         "name",
         180,
         false},
        {"receiver's telephone by order time",
         {{C::TextKind, 3}, {C::TimeKind, 1}},
         "555",
         "telephone",
         7,
         true},
    };
    // Every search gets an empty page, because only the request is checked here.
    peer.reply("/order/list.do", PeerReply::json(Envelope::page({})));
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case keeps one case's choices out of the next; pop() at the end
        // of the loop removes it.
        open();
        type(QString::fromUtf8(c.text));
        // Each menu choice sends its own request, so the test waits after each one. The request
        // checked below is the last one, which carries every choice made so far.
        for (const auto& [column, row] : c.choices) {
            choose(column, row);
            EXPECT_EQ(search->menu()->title(column), search->menu()->rows(column).at(row))
                << "the title shows the chosen row";
            ASSERT_TRUE(peer.waitForRequest("/order/list.do")) << "a menu choice searches at once";
        }
        // With no menu choice nothing has been sent yet, so Return is what starts the search.
        if (c.choices.isEmpty()) {
            pressSearchKey();
            ASSERT_TRUE(peer.waitForRequest("/order/list.do"));
        }
        ASSERT_TRUE(settle());
        const PeerRequest sent = last();
        for (const QString& field : kTextFields) {
            EXPECT_EQ(sent.field(field), field == c.textField ? QString::fromUtf8(c.text) : "")
                << field.toStdString();
        }
        // The window always runs from c.days before now up to now, and it goes into only the pair
        // of fields the time kind selects; the other pair is sent empty.
        const QString from = daysBeforeNow(c.days);
        const QString to = daysBeforeNow(0);
        EXPECT_EQ(sent.field("payment_start_time"), c.orderTime ? "" : from);
        EXPECT_EQ(sent.field("payment_end_time"), c.orderTime ? "" : to);
        EXPECT_EQ(sent.field("order_start_time"), c.orderTime ? from : "");
        EXPECT_EQ(sent.field("order_end_time"), c.orderTime ? to : "");
        // The status field is present but empty, so the search sends no status filter.
        EXPECT_TRUE(sent.hasField("status"));
        EXPECT_EQ(sent.field("status"), "");
        // A new search starts at 0 with pages of 10; the paging tests show later pages stepping
        // start by 10.
        EXPECT_EQ(sent.field("start"), "0");
        EXPECT_EQ(sent.field("size"), "10");
        EXPECT_FALSE(search->searchField()->hasFocus()) << "the reply ends editing";
        pop();
    }
}

// Until the owner has searched, a pull-up sends nothing and stops its footer. A pull-down searches
// the typed text, and after that the pull-ups page through it.
TEST_F(OrderSearchTest, BeforeTheFirstSearchAPullUpSendsNothingAndAPullDownSearches) {
    peer.setHandler(onePagePerStart);
    open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.count("/order/list.do"), 0) << "no search runs until the owner asks";
    ASSERT_TRUE(table()->isVisible());
    // The empty-state view stays hidden before any search, so it only marks a search that found
    // nothing.
    EXPECT_FALSE(table()->nullView()->isVisible()) << "nothing searched yet is not an empty result";

    footer()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.count("/order/list.do"), 0);
    EXPECT_TRUE(indicatorsStopped());
    EXPECT_TRUE(search->dataArray().isEmpty());

    // Typing alone sends nothing; the header pull is what searches the field's text.
    type("abc");
    header()->beginRefreshing();
    ASSERT_TRUE(settle());
    ASSERT_EQ(peer.count("/order/list.do"), 1);
    EXPECT_EQ(last().field("item_name"), "abc");
    EXPECT_EQ(last().field("start"), "0");
    EXPECT_EQ(shownIds(), QStringList{"abc@0"});

    // The second page asks for start 10 and is appended after the first, not put in its place.
    footer()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_EQ(last().field("start"), "10");
    EXPECT_EQ(shownIds(), (QStringList{"abc@0", "abc@10"}));
}

TEST_F(OrderSearchTest, LoadMoreRepeatsTheSearchOnScreenAndMovesOnOnlyPastPagesWithOrders) {
    // Page start 20 is answered with an empty page, so the test can see whether the next start
    // moves on past a page with no orders.
    peer.setHandler([](const PeerRequest& request) {
        if (request.field("start") == "20") {
            return PeerReply::json(Envelope::page({}));
        }
        return onePagePerStart(request);
    });
    open();
    type("abc");
    pressSearchKey();
    ASSERT_TRUE(settle());
    const PeerRequest first = last();

    // The owner edits the field and waits a minute without searching again.
    type("xyz");
    // The page sent after this still carries the first search's text and time window, not values
    // taken again from the field or from the advanced clock.
    Clock::advance(60 * 1000);
    footer()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_EQ(last().field("start"), "10");
    EXPECT_EQ(last().field("item_name"), "abc") << "a page of the results on screen";
    EXPECT_EQ(last().field("payment_start_time"), first.field("payment_start_time"));
    EXPECT_EQ(last().field("payment_end_time"), first.field("payment_end_time"));
    EXPECT_EQ(shownIds(), (QStringList{"abc@0", "abc@10"}));

    // Start 20 comes back empty, so the next pull asks for 20 again: the next start grows only
    // past a page that held orders.
    footer()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_EQ(last().field("start"), "20");
    footer()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_EQ(last().field("start"), "20") << "an empty page is asked for again";

    PeerReply down;
    down.status = 503;
    // The handler is cleared so that the fixed 503 reply below is the one used.
    peer.setHandler({});
    peer.reply("/order/list.do", down);
    footer()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(indicatorsStopped());
    EXPECT_EQ(shownIds(), (QStringList{"abc@0", "abc@10"}));

    // After the failure the shown rows are unchanged, and the retry asks for start 20 again before
    // appending "abc@20".
    peer.setHandler(onePagePerStart);
    footer()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_EQ(last().field("start"), "20") << "a failed page is asked for again";
    EXPECT_EQ(shownIds(), (QStringList{"abc@0", "abc@10", "abc@20"}));

    // Return searches the field's current text "xyz", typed earlier, from start 0, and the three
    // shown pages are replaced.
    pressSearchKey();
    ASSERT_TRUE(settle());
    EXPECT_EQ(last().field("start"), "0");
    EXPECT_EQ(shownIds(), QStringList{"xyz@0"}) << "a new search replaces the results";
}

TEST_F(OrderSearchTest, RepliesOfEarlierSearchesAndPagesAreDropped) {
    peer.setHandler([](const PeerRequest& request) {
        PeerReply reply = onePagePerStart(request);
        // Replies for "slow" are held until released, so the earlier search's reply arrives after
        // the later one's.
        reply.held = request.field("item_name") == "slow";
        return reply;
    });
    open();
    type("slow");
    pressSearchKey();
    ASSERT_TRUE(peer.waitForRequest("/order/list.do"));
    type("fast");
    // Calling search() directly starts a new search just as Return does, while the "slow" request
    // is still waiting.
    search->search();
    ASSERT_TRUE(peer.waitForRequest("/order/list.do"));
    ASSERT_TRUE(settle());
    // The late reply belongs to a search that has been replaced, so it must change neither the
    // rows nor the spinners.
    peer.release("/order/list.do");
    QCoreApplication::processEvents();
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownIds(), QStringList{"fast@0"}) << "the earlier search's reply was dropped";
    EXPECT_TRUE(indicatorsStopped());

    // A page of earlier results under way when a new search starts.
    peer.setHandler([](const PeerRequest& request) {
        PeerReply reply = onePagePerStart(request);
        reply.held = request.field("start") == "10";
        return reply;
    });
    type("fresh");
    search->search();
    ASSERT_TRUE(settle());
    // The count is taken first so the wait below can see the footer's request go out even though
    // its reply is held.
    const int asked = peer.count("/order/list.do");
    footer()->beginRefreshing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.count("/order/list.do") > asked; }));
    EXPECT_EQ(last().field("item_name"), "fresh");
    EXPECT_EQ(last().field("start"), "10");
    type("newest");
    search->search();
    ASSERT_TRUE(settle());
    // Releases every held reply until none is left, so the held page 10 of "fresh" is delivered
    // after "newest" has already been searched.
    while (peer.release("/order/list.do")) {
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(settle());
    EXPECT_EQ(shownIds(), QStringList{"newest@0"}) << "no page of an earlier search is appended";
    EXPECT_TRUE(indicatorsStopped());
}

// An empty reply leaves no sections and shows the empty-state view; a later reply with an order
// hides it again.
TEST_F(OrderSearchTest, ASearchWithoutHitsShowsTheEmptyStateAndALaterHitHidesIt) {
    peer.reply("/order/list.do", PeerReply::json(Envelope::page({})));
    open();
    type("nothing");
    pressSearchKey();
    ASSERT_TRUE(settle());
    EXPECT_EQ(table()->numberOfSections(), 0);
    EXPECT_TRUE(table()->nullView()->isVisible());
    shoot("orders-search-empty");

    peer.reply("/order/list.do", PeerReply::json(Envelope::page({Payload::order("1", "payment")})));
    // The menu choice searches at once with the text still in the field, and this time the reply
    // holds one order.
    choose(KQOrderSearchVC::Window, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(table()->numberOfSections(), 1);
    EXPECT_FALSE(table()->nullView()->isVisible());
}

TEST_F(OrderSearchTest, FailuresStopTheIndicatorsAndLeaveTheResults) {
    peer.reply("/order/list.do", PeerReply::json(Envelope::page({Payload::order("1", "payment")})));
    open();
    // The field is empty, so this searches with empty text and shows the order with id "1".
    pressSearchKey();
    ASSERT_TRUE(settle());
    // A failure envelope puts its message in a toast and stops the spinners; the 503 after it does
    // the same and keeps the rows already shown.
    peer.reply("/order/list.do", PeerReply::json(Envelope::failure("服务繁忙")));
    header()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("服务繁忙"));
    EXPECT_TRUE(indicatorsStopped());
    PeerReply down;
    down.status = 503;
    peer.reply("/order/list.do", down);
    pressSearchKey();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(indicatorsStopped());
    EXPECT_EQ(shownIds(), QStringList{"1"});
    EXPECT_FALSE(table()->nullView()->isVisible());
}

TEST_F(OrderSearchTest, ResultsAreGoodsRowsGroupedByOrderAndOpenTheDetail) {
    // Order "1" comes with two goods rows and order "2" with one, so the table shows two sections
    // of 2 and 1 rows; "/order/get.do" answers the detail screen opened further down.
    peer.reply("/order/list.do",
               PeerReply::json(Envelope::page({Payload::order("1", "payment-done", 2, 0),
                                               Payload::order("2", "deliver", 1)})));
    peer.reply("/order/get.do", PeerReply::json(Envelope::success(Payload::order("2", "deliver"))));
    open();
    pressSearchKey();
    ASSERT_TRUE(settle());
    ASSERT_EQ(table()->numberOfSections(), 2);
    EXPECT_EQ(table()->numberOfRows(0), 2);
    EXPECT_EQ(table()->numberOfRows(1), 1);
    // Each order is a section, and only the sections after the first get a header, kGapHeight
    // tall, as a gap; no section has a footer.
    EXPECT_EQ(table()->headerView(0), nullptr) << "no gap above the first order";
    ASSERT_NE(table()->headerView(1), nullptr);
    EXPECT_EQ(table()->headerView(1)->height(), KQOrderSearchVC::kGapHeight);
    EXPECT_EQ(table()->footerView(0), nullptr);
    auto* cell = static_cast<KQSActivistCell*>(table()->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->priceLabel->text(), "US$12.50") << "the search marks no free shipping";
    EXPECT_EQ(cell->inventoryLabel->text(), "商品规格: 红,XL");
    EXPECT_EQ(search->searchField()->placeholderText(), " 搜索商品名称");
    // The menu sits under the 64-pixel bar and is 44 high; the table starts at 64 + 44 + 12 = 120,
    // is inset 12 on each side (width − 24), and its height of height − 132 leaves a margin of 12
    // at the bottom.
    EXPECT_EQ(search->menu()->geometry(), QRect(0, 64, search->width(), 44));
    EXPECT_EQ(table()->geometry(), QRect(12, 120, search->width() - 24, search->height() - 132));
    shoot("orders-search");

    // A touch while the table springs back from the refresh only stops it.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return table()->scroller()->state() == QScroller::Inactive; }));
    auto* second = table()->cellForRow({1, 0});
    ASSERT_NE(second, nullptr);
    // The touch lands inside order "2"'s only row, and the screen that opens must ask about that
    // order.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(100, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return topAs<KQDetailOrderVC>() != nullptr; }));
    // The push is finished before reading the top screen, so the detail is in place when it is
    // checked.
    navigation->finishTransition();
    auto* detail = topAs<KQDetailOrderVC>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderID(), "2");
    ASSERT_TRUE(settle());
    pop();

    // The right-hand button pops the search and goes back to the root screen.
    QTest::mouseClick(search->rigtBtn(), Qt::LeftButton);
    navigation->finishTransition();
    EXPECT_EQ(top(), root.data()) << "取消 leaves the search";
}

TEST_F(OrderSearchTest, TheOrderListsSearchButtonOpensTheSearchWhoseFiltersDoNotOutliveIt) {
    peer.reply("/order/list.do", PeerReply::json(Envelope::page({})));
    // The list loads once on its own when pushed, which is the single request counted below.
    auto* list = push(new KQSOrderVC(0));
    ASSERT_TRUE(settle());
    QTest::mouseClick(list->naviBar()->right1, Qt::LeftButton);
    navigation->finishTransition();
    search = topAs<KQOrderSearchVC>();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.count("/order/list.do"), 1) << "opening the search asks for nothing";

    // The search's filters do not outlive it.
    type("abc");
    // Typing sends nothing, and the choice sends the second request, which carries "abc" and the
    // order-time window.
    choose(KQOrderSearchVC::TimeKind, 1);
    ASSERT_TRUE(settle());
    ASSERT_EQ(last().field("item_name"), "abc");
    pop();
    list->contentView()->tableView()->refreshHeader()->beginRefreshing();
    ASSERT_TRUE(settle());
    // The third request is the list's own refresh after the search is popped, and none of the
    // search's text or time fields reach it.
    EXPECT_EQ(peer.count("/order/list.do"), 3);
    for (const char* field : {"item_name", "order_start_time", "order_end_time"}) {
        EXPECT_EQ(last().field(field), "") << field;
    }
}

} // namespace
