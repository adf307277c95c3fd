/*
 * Checks the trading-records card, the parsing of a records page, the records list screen and its
 * search screen against a scripted peer. The fixture answers each request to the list path with
 * pageSize trades unless a test sets answer. Each trade id records the item name, order id and
 * start offset of the request that produced it, so a test can tell from the shown rows which
 * request they came from. The list tests cover paging, retries after failure, dropping late
 * replies and the empty state. The search tests cover the time-window and text-kind menus and
 * which filters a load-more or a pull-down sends.
 */
#include "app/RCNavigationbar.h"
#include "money/KQSMoneyOrderCell.h"
#include "money/KQSMoneyOrderVC.h"
#include "money/KQSMoneySearchVC.h"
#include "orders/KQDetailOrderVC.h"
#include "platform/Clock.h"
#include "platform/DropDownMenu.h"
#include "platform/RefreshControl.h"
#include "support/ScreenFixture.h"
#include "ui/KQBaseTableView.h"
#include "ui/MXLabel.h"
#include "ui/SearchBar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every list and search request in these tests goes to this path, so lists() and lastStart()
// filter on it.
constexpr const char* kListPath = "/money/list.do";

// A trade named after the request that asked for it: "<item_name>|<order_id>@<start>#<i>".
QJsonObject tradeFor(const PeerRequest& request, int i) {
    // For a request with item_name 裙, an empty order_id and start 0, i = 0 gives 裙|@0#0; the list
    // screen sends both filters empty, so its first record on the page at start 10 is |@10#0.
    const QString name =
        QStringLiteral("%1|%2@%3#%4")
            .arg(request.field("item_name"), request.field("order_id"), request.field("start"))
            .arg(i);
    // Only trade_id depends on the request; order_id counts up from 100001 by i, so the first
    // trade of every page carries 100001.
    return QJsonObject{{"trade_id", name},
                       {"order_id", QString::number(100001 + i)},
                       {"trader", "Emily Johnson"},
                       {"posttime", 1463562732000.0},
                       {"type", "订单收入"},
                       {"source", "Facebook"},
                       {"amount", 20.5},
                       {"withhold", 1.2},
                       {"income", 19.3},
                       {"PayPal", "demo.seller@paypal.example"}};
}

// Keeps screen order, so tests can compare the first id or filter the ids as strings.
QStringList tradeIds(const QList<KQSMoneyOrderModel>& records) {
    QStringList ids;
    for (const KQSMoneyOrderModel& record : records) {
        ids.append(record.trade_id);
    }
    return ids;
}

// The screens against a peer that answers every page with pageSize trades, or as a test says.
class TradingRecordsFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The handler reads answer on every request, so a test can set, swap or clear it between
        // steps without reinstalling the handler; a null answer falls back to a page of pageSize
        // trades.
        peer.setHandler([this](const PeerRequest& request) {
            if (answer) {
                return answer(request);
            }
            return page(request, pageSize);
        });
    }

    // Count 0 gives a success envelope with an empty list, which the tests use as the
    // nothing-found or no-more-records reply.
    static PeerReply page(const PeerRequest& request, int count) {
        QJsonArray list;
        for (int i = 0; i < count; ++i) {
            list.append(tradeFor(request, i));
        }
        return PeerReply::json(Envelope::page(list));
    }

    QList<PeerRequest> lists() const { return requestsTo(kListPath); }
    // Call only after at least one list request has been recorded.
    QString lastStart() const { return lists().last().field("start"); }

    // Starts the header's refresh directly instead of dragging, then waits for the request and its
    // reply to be handled.
    static void pullDown(TableView* table) {
        table->refreshHeader()->beginRefreshing();
        ASSERT_TRUE(settle());
    }
    static void pullUp(TableView* table) {
        table->loadMoreFooter()->beginRefreshing();
        ASSERT_TRUE(settle());
    }
    // Both controls are checked because a failed, empty or dropped reply must stop whichever one
    // started the request.
    static void expectIndicatorsStopped(TableView* table) {
        EXPECT_FALSE(table->refreshHeader()->isRefreshing());
        EXPECT_FALSE(table->loadMoreFooter()->isRefreshing());
    }
    // Each record is its own section with one row, so the section index picks the record; null
    // comes back when that cell is not built or is not a trading card.
    static KQSMoneyOrderCell* card(TableView* table, int section) {
        return qobject_cast<KQSMoneyOrderCell*>(table->cellForRow({section, 0}));
    }

    // Read by the handler at reply time, so changing it affects only requests answered afterwards.
    int pageSize = 10;
    std::function<PeerReply(const PeerRequest&)> answer;
};

// ---- The card ----

struct CardCase {
    const char* name;
    // The raw trade object is wrapped below into a success reply, so it goes through the same
    // tradePage parsing as a peer reply.
    const char* json;
    QStringList texts; // source, time, order, type, trader, PayPal, amount, withhold, income
};

TEST(TradingRecordCard, ShowsEveryFieldWithSignsTakenFromTheValueRoundedToCents) {
    // Post times are milliseconds since the epoch shown in local time, so the zone is pinned to
    // keep the expected texts fixed; a posttime of "0" then shows the epoch itself.
    TimeZoneGuard zone("UTC");
    // The expected texts pin the sign rules. Amount gets a plus unless it rounds below zero, so
    // -0.004 reads +US$0.00. Withhold is shown with the opposite sign: 0 and -0.004 read -US$0.00,
    // while -3.5 reads +US$3.50. Income carries only a minus. All values round to cents, so 12.345
    // shows 12.35 and 2.675 shows 2.67.
    const QList<CardCase> cases{
        {"an income",
         R"({"trade_id": "1", "order_id": "100002", "trader": "Emily", "posttime": 1463562732000,
             "type": "订单收入", "source": "Facebook", "amount": 12.345, "withhold": 0,
             "income": 12.345, "PayPal": "seller@paypal.example"})",
         {"Facebook", "2016-05-18 09:12:12", "100002", "订单收入", "Emily", "seller@paypal.example",
          "+US$12.35", "-US$0.00", "收入：US$12.35"}},
        {"a refund",
         R"({"order_id": "100007", "type": "退款", "source": "独立站", "amount": -120.99,
             "withhold": 0, "income": -120.99, "PayPal": "seller@paypal.example"})",
         {"独立站", "", "100007", "退款", "", "seller@paypal.example", "-US$120.99", "-US$0.00",
          "收入：-US$120.99"}},
        {"a charge given back",
         R"({"amount": 2.675, "withhold": -3.5, "income": 6.175})",
         {"集铺", "", "", "", "", "PayPal", "+US$2.67", "+US$3.50", "收入：US$6.17"}},
        {"no fields at all",
         R"({})",
         {"集铺", "", "", "", "", "PayPal", "+US$0.00", "-US$0.00", "收入：US$0.00"}},
        {"nulls and empty texts",
         R"({"source": "", "PayPal": null, "posttime": null, "order_id": null, "amount": null})",
         {"集铺", "", "", "", "", "PayPal", "+US$0.00", "-US$0.00", "收入：US$0.00"}},
        {"an empty account name as sent",
         R"({"PayPal": "", "source": "PayPal"})",
         {"PayPal", "", "", "", "", "", "+US$0.00", "-US$0.00", "收入：US$0.00"}},
        {"less than half a cent below zero",
         R"({"amount": -0.004, "withhold": -0.004, "income": -0.004})",
         {"集铺", "", "", "", "", "PayPal", "+US$0.00", "-US$0.00", "收入：US$0.00"}},
        {"numbers as text and the first instant",
         R"({"amount": "-5", "withhold": "0.5", "income": "-5.5", "posttime": "0",
             "order_id": 100003})",
         {"集铺", "1970-01-01 00:00:00", "100003", "", "", "PayPal", "-US$5.00", "-US$0.50",
          "收入：-US$5.50"}},
    };
    // One cell is reused for every case, so setModel must overwrite each label, including labels
    // an earlier case filled.
    KQSMoneyOrderCell cell;
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonParseError error;
        const QJsonObject trade = QJsonDocument::fromJson(c.json, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << "bad JSON in the case";
        const QJsonObject reply{{"status", "success"},
                                {"data", QJsonObject{{"list", QJsonArray{trade}}}}};
        // A missing, null or empty source shows a fixed fallback, and a missing or null account
        // shows the field's own name, but an empty account string is shown as sent; numbers sent
        // as text are parsed, and a numeric order_id shows as its digits.
        const QList<KQSMoneyOrderModel> records = MoneyPayload::tradePage(reply);
        ASSERT_EQ(records.size(), 1);
        cell.setModel(records.first());
        const QStringList shown{
            cell.sourceLabel->text(), cell.postTimerLabel->text(), cell.orderLabel->text(),
            cell.typeLabel->text(),   cell.traderLabel->text(),    cell.PayPalLabel->text(),
            cell.amountLabel->text(), cell.withholdLabel->text(),  cell.icomeLabel->text()};
        EXPECT_EQ(shown, c.texts);
        // The strip's accessible name repeats the shown source, fallback included.
        EXPECT_EQ(cell.view0->accessibleName(), "订单来源: " + c.texts.first());
    }
}

TEST(TradingRecordCard, ServiceTextIsShownAsPlainText) {
    KQSMoneyOrderCell cell;
    KQSMoneyOrderModel record;
    record.trader = "<b>Mallory</b>";
    record.order_id = "<i>1</i>";
    // Markup-like text from the service must show literally; PlainText keeps QLabel from rendering
    // it as rich text.
    cell.setModel(record);
    EXPECT_EQ(cell.traderLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(cell.orderLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(cell.sourceLabel->textFormat(), Qt::PlainText);
}

TEST(TradingRecordPayload, ElementsThatAreNoObjectsAreSkipped) {
    // Of a number, a string and one object, only the object becomes a record.
    const QJsonObject reply{
        {"status", "success"},
        {"data", QJsonObject{{"list", QJsonArray{1, "x", QJsonObject{{"trade_id", "7"}}}}}}};
    const QList<KQSMoneyOrderModel> records = MoneyPayload::tradePage(reply);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().trade_id, "7");
    // A data value that is not an object yields no records instead of an error.
    EXPECT_TRUE(MoneyPayload::tradePage(QJsonObject{{"data", "nothing"}}).isEmpty());
}

// ---- The records list ----

class TradingRecordsTest : public TradingRecordsFixture {
protected:
    KQSMoneyOrderVC* open() {
        // Opening sends the first page request; settle waits until it has been answered and shown.
        records = push(new KQSMoneyOrderVC);
        EXPECT_TRUE(settle());
        return records;
    }
    TableView* table() const { return records->tableView(); }

    KQSMoneyOrderVC* records = nullptr;
};

TEST_F(TradingRecordsTest, OpeningAsksOnceForTheFirstTenOfEveryRecord) {
    open();
    ASSERT_EQ(lists().size(), 1);
    const PeerRequest first = lists().first();
    // Unused filters must be present with empty values, not left out of the request.
    for (const char* empty : {"start_time", "end_time", "item_name", "order_id"}) {
        EXPECT_TRUE(first.hasField(empty)) << empty;
        EXPECT_EQ(first.field(empty), "") << empty;
    }
    EXPECT_EQ(first.field("start"), "0");
    EXPECT_EQ(first.field("size"), "10");
    EXPECT_EQ(records->dataArray().size(), 10);
    EXPECT_EQ(table()->geometry(), QRect(12, 76, 351, 667 - 88));
    EXPECT_EQ(table()->rectForRow({1, 0}).top(), 280 + 12) << "a grey band between cards";
    EXPECT_EQ(table()->rectForRow({0, 0}).top(), 0) << "none above the first";
    ASSERT_NE(records->naviBar(), nullptr);
    QPushButton* searchButton = nullptr;
    // The search button is found by its accessible name among the bar's buttons.
    for (auto* button : records->naviBar()->findChildren<QPushButton*>()) {
        if (button->accessibleName() == "搜索收支明细") {
            searchButton = button;
        }
    }
    ASSERT_NE(searchButton, nullptr);
    KQSMoneyOrderCell* first0 = card(table(), 0);
    ASSERT_NE(first0, nullptr);
    // The amount 20.5 from tradeFor shows with a plus and two decimals.
    EXPECT_EQ(first0->amountLabel->text(), "+US$20.50");
    EXPECT_EQ(first0->postTimerLabel->text(), "2016-05-18 09:12:12");
    shoot("money-records");
    searchButton->click();
    // Pushes animate, so the transition is finished before the top screen is checked.
    navigation->finishTransition();
    EXPECT_NE(topAs<KQSMoneySearchVC>(), nullptr);
    EXPECT_EQ(lists().size(), 1) << "the search asks nothing until the owner searches";
}

TEST_F(TradingRecordsTest, LoadMoreAppendsAndAPullDownStartsAgainFromTheFirstPage) {
    open();
    pullUp(table());
    EXPECT_EQ(lastStart(), "10");
    pullUp(table());
    EXPECT_EQ(lastStart(), "20");
    EXPECT_EQ(records->dataArray().size(), 30);
    // The first record of the page asked at start 10 is |@10#0, so pages are appended in order
    // after the first ten.
    EXPECT_EQ(records->dataArray().at(10).trade_id, "|@10#0");
    // The pull-down drops all 30 loaded records and starts again from offset 0 with one page.
    pullDown(table());
    EXPECT_EQ(lastStart(), "0");
    EXPECT_EQ(tradeIds(records->dataArray()).first(), "|@0#0");
    EXPECT_EQ(records->dataArray().size(), 10);
    expectIndicatorsStopped(table());
}

TEST_F(TradingRecordsTest, AFailedOrEmptyLoadMoreAsksForTheSamePageAgain) {
    open();
    // Three ways a load-more can yield nothing: a failure envelope, a dropped connection and a
    // success page with no records; each must leave the next offset at 10.
    const QList<std::pair<const char*, std::function<PeerReply(const PeerRequest&)>>> failures{
        {"refused", [](const PeerRequest&) { return refused("服务繁忙"); }},
        {"connection lost",
         [](const PeerRequest&) {
             PeerReply dropped;
             dropped.dropConnection = true;
             return dropped;
         }},
        {"no records", [](const PeerRequest& request) { return page(request, 0); }},
    };
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        answer = failure;
        pullUp(table());
        EXPECT_EQ(lastStart(), "10");
        expectIndicatorsStopped(table());
        EXPECT_EQ(records->dataArray().size(), 10) << "the records stay";
        // Moves the test clock on by twice the toast duration, so each case starts after the
        // previous case's message has had its time.
        Clock::advance(2 * Toast::durationMs);
    }
    answer = nullptr;
    // With the default answer back, the retry still asks for start 10, so no failed or empty reply
    // advanced the offset.
    pullUp(table());
    EXPECT_EQ(lastStart(), "10") << "no page was skipped";
    EXPECT_EQ(records->dataArray().size(), 20);
    EXPECT_EQ(records->dataArray().at(10).trade_id, "|@10#0");
}

TEST_F(TradingRecordsTest, AReplyOverrunByAPullDownIsNeverShown) {
    open();
    // Held replies wait in the peer until release, which lets the test order a reply after later
    // requests.
    answer = [](const PeerRequest& request) {
        PeerReply slow = page(request, 10);
        slow.held = true;
        return slow;
    };
    table()->loadMoreFooter()->beginRefreshing();
    ASSERT_TRUE(peer.waitForRequest(kListPath).has_value()); // the first page
    ASSERT_TRUE(peer.waitForRequest(kListPath).has_value()); // the load-more, held
    answer = nullptr;
    // The pull-down's first page is answered at once, before the older load-more.
    pullDown(table());
    peer.release(kListPath); // the overrun load-more answers late
    ASSERT_TRUE(settle());
    // Only the pull-down's ten records remain; the late reply of a load-more started before the
    // refresh must not append page 10.
    EXPECT_EQ(records->dataArray().size(), 10);
    EXPECT_EQ(tradeIds(records->dataArray()).filter("@10#").size(), 0);
    expectIndicatorsStopped(table());
    // The offset after the refresh is 10 again, so the dropped reply did not move it either.
    pullUp(table());
    EXPECT_EQ(lastStart(), "10");
}

TEST_F(TradingRecordsTest, AnEmptyFirstPageShowsTheEmptyStateUntilRecordsCome) {
    // Set before opening, so the very first page comes back empty.
    pageSize = 0;
    open();
    EXPECT_TRUE(records->dataArray().isEmpty());
    EXPECT_TRUE(records->tableView()->nullView()->isVisible());
    shoot("money-records-empty");
    pageSize = 3;
    pullDown(table());
    EXPECT_EQ(records->dataArray().size(), 3);
    EXPECT_FALSE(records->tableView()->nullView()->isVisible());
}

TEST_F(TradingRecordsTest, TheStripOpensTheOrderAndARecordWithoutOrderNumberOpensNothing) {
    answer = [](const PeerRequest& request) {
        // The second record has no order_id at all, so its strip has no order to open.
        QJsonObject withoutOrder = tradeFor(request, 1);
        withoutOrder.remove("order_id");
        return PeerReply::json(Envelope::page({tradeFor(request, 0), withoutOrder}));
    };
    open();
    ASSERT_NE(card(table(), 1), nullptr);
    // processEvents lets any queued push happen; the list must still be on top.
    card(table(), 1)->view0->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(top(), records);
    card(table(), 0)->view0->click();
    navigation->finishTransition();
    auto* detail = topAs<KQDetailOrderVC>();
    ASSERT_NE(detail, nullptr);
    // 100001 is the order_id tradeFor gives for i = 0.
    EXPECT_EQ(detail->orderID(), "100001");
}

TEST_F(TradingRecordsTest, AReplyAfterLeavingTheScreenTouchesNothing) {
    answer = [](const PeerRequest& request) {
        PeerReply slow = page(request, 10);
        slow.held = true;
        return slow;
    };
    // Pushed without settling, so the first request is still held when the screen leaves.
    records = push(new KQSMoneyOrderVC);
    ASSERT_TRUE(peer.waitForRequest(kListPath).has_value());
    QPointer<KQSMoneyOrderVC> left = records;
    pop();
    // Runs deferred deletes so the popped screen is destroyed before its reply arrives; the
    // QPointer then proves it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(left.isNull());
    peer.release(kListPath);
    EXPECT_TRUE(settle());
    // No request is left open after the late reply, and the reply pushed nothing.
    EXPECT_EQ(KQRequest::openCount(), 0);
    EXPECT_EQ(top(), root);
}

// ---- The search ----

class TradingSearchTest : public TradingRecordsFixture {
protected:
    KQSMoneySearchVC* open() {
        search = push(new KQSMoneySearchVC);
        EXPECT_TRUE(settle());
        return search;
    }
    TableView* table() const { return search->tableView(); }
    QLineEdit* field() const { return search->topBar()->searchField(); }
    // Return submits the search; settle waits for its page.
    void typeAndSearch(const QString& text) {
        field()->setText(text);
        QTest::keyClick(field(), Qt::Key_Return);
        ASSERT_TRUE(settle());
    }
    // Column 0 is the time window and column 1 the kind of text; choosing a row starts a new
    // search from offset 0.
    void choose(int column, int row) {
        search->menu()->open(column);
        ASSERT_NE(search->menu()->rowButton(row), nullptr);
        search->menu()->rowButton(row)->click();
        ASSERT_TRUE(settle());
    }
    // Formats the instant a given number of days before Clock's current time, in local time and in
    // the format the requests carry, so it compares with start_time and end_time as text.
    static QString daysAgo(int days) {
        return Clock::now().toLocalTime().addDays(-days).toString("yyyy-MM-dd HH:mm:ss");
    }

    KQSMoneySearchVC* search = nullptr;
};

TEST_F(TradingSearchTest, AskTheLastSevenDaysByGoodsNameOnTheSearchKey) {
    open();
    // Opening the search sends nothing and shows neither rows nor the empty state until a search
    // is made.
    EXPECT_TRUE(lists().isEmpty());
    EXPECT_FALSE(search->tableView()->nullView()->isVisible()) << "blank before a search";
    EXPECT_EQ(search->naviBar(), nullptr);
    EXPECT_EQ(search->menu()->geometry(), QRect(0, 64, 375, 44));
    EXPECT_EQ(table()->geometry(), QRect(12, 120, 351, 667 - 132));
    EXPECT_EQ(search->topBar()->cancelButton()->geometry(), QRect(11, 20, 40, 44));
    EXPECT_EQ(field()->placeholderText(), " 搜索商品名称");
    EXPECT_EQ(search->menu()->title(0), "支付时间");
    EXPECT_EQ(search->menu()->title(1), "商品名称");
    // The leading space must survive, so the text is not trimmed before sending.
    typeAndSearch(" 连衣裙");
    ASSERT_EQ(lists().size(), 1);
    const PeerRequest asked = lists().first();
    // With no window chosen, the default is the last seven days ending now.
    EXPECT_EQ(asked.field("start_time"), daysAgo(7));
    EXPECT_EQ(asked.field("end_time"), daysAgo(0));
    EXPECT_EQ(asked.field("item_name"), " 连衣裙") << "sent as typed";
    EXPECT_TRUE(asked.hasField("order_id"));
    EXPECT_EQ(asked.field("order_id"), "");
    EXPECT_EQ(asked.field("start"), "0");
    EXPECT_EQ(asked.field("size"), "10");
    EXPECT_EQ(search->dataArray().size(), 10);
    shoot("money-search");
}

TEST_F(TradingSearchTest, EachWindowOfTheMenuIsSentAsThatManyDaysBeforeNow) {
    open();
    const QList<int> days{7, 30, 90, 180, 365};
    const QStringList titles{"7天", "30天", "90天", "180天", "365天"};
    // Rows 0 to 4 map to 7, 30, 90, 180 and 365 days; walking from the last row to the first makes
    // every choice differ from the window shown before it.
    for (int row = days.size() - 1; row >= 0; --row) {
        SCOPED_TRACE(days[row]);
        // Choosing a window searches even with an empty field.
        choose(0, row);
        EXPECT_EQ(lists().last().field("start_time"), daysAgo(days[row]));
        EXPECT_EQ(lists().last().field("end_time"), daysAgo(0));
        EXPECT_EQ(lists().last().field("start"), "0");
        EXPECT_EQ(search->menu()->title(0), titles[row]);
    }
}

TEST_F(TradingSearchTest, TheTextKindDecidesWhetherTheTextIsAGoodsNameOrAnOrderNumber) {
    open();
    // The text is set without submitting; the menu choices below start the searches.
    field()->setText("10000");
    // Row 1 of the kind column switches the text to an order number.
    choose(1, 1);
    EXPECT_EQ(search->menu()->title(1), "订单号");
    choose(0, 2);
    // The same text now goes in order_id, and item_name is sent empty.
    EXPECT_EQ(lists().last().field("order_id"), "10000");
    EXPECT_EQ(lists().last().field("item_name"), "");
    EXPECT_EQ(lists().last().field("start_time"), daysAgo(90));
    // Switching back moves the text to item_name while the 90-day window chosen earlier is kept.
    choose(1, 0);
    EXPECT_EQ(lists().last().field("item_name"), "10000");
    EXPECT_EQ(lists().last().field("order_id"), "");
    EXPECT_EQ(lists().last().field("start_time"), daysAgo(90)) << "the window stays";
}

TEST_F(TradingSearchTest, LoadMoreRepeatsTheSearchOnScreenAndAPullDownTakesTheFieldAnew) {
    open();
    // A load-more before any search has nothing to repeat, so no request is sent and the footer
    // still stops.
    table()->loadMoreFooter()->beginRefreshing();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(lists().isEmpty()) << "no load-more before the first search";
    expectIndicatorsStopped(table());

    // Window row 1 is 30 days; the search for 裙 that follows is the one load-more must repeat.
    choose(0, 1);
    typeAndSearch("裙");
    const PeerRequest first = lists().last();
    // Every search from here is refused, including the one sent when the kind changes to order
    // number.
    answer = [](const PeerRequest&) { return refused("搜索太频繁"); };
    field()->setText("鞋");
    choose(1, 1);
    typeAndSearch("鞋");
    EXPECT_EQ(search->dataArray().first().trade_id, "裙|@0#0") << "failed searches keep them";
    answer = nullptr;
    // An hour passes so that a recomputed window would differ from the first search's; load-more
    // must reuse the stored one.
    Clock::advance(3600 * 1000);
    pullUp(table());
    const PeerRequest more = lists().last();
    EXPECT_EQ(more.field("start"), "10");
    for (const char* name : {"start_time", "end_time", "item_name", "order_id"}) {
        EXPECT_EQ(more.field(name), first.field(name)) << name;
    }
    EXPECT_EQ(search->dataArray().size(), 20);
    expectIndicatorsStopped(table());

    // A pull-down instead reads the field and the menus again: order number 鞋 and 30 days ending
    // at the moved clock.
    pullDown(table());
    const PeerRequest pulled = lists().last();
    EXPECT_EQ(pulled.field("start"), "0");
    EXPECT_EQ(pulled.field("order_id"), "鞋");
    EXPECT_EQ(pulled.field("item_name"), "");
    EXPECT_EQ(pulled.field("end_time"), daysAgo(0)) << "the window ends now";
    EXPECT_EQ(pulled.field("start_time"), daysAgo(30));
    // tradeFor with an empty item_name and order_id 鞋 at start 0 names the first record |鞋@0#0.
    EXPECT_EQ(search->dataArray().first().trade_id, "|鞋@0#0");
    pullUp(table());
    EXPECT_EQ(lists().last().field("order_id"), "鞋");
    EXPECT_EQ(lists().last().field("start"), "10");
}

TEST_F(TradingSearchTest, AnswersToAnEarlierSearchArrivingLateAreDropped) {
    open();
    answer = [](const PeerRequest& request) {
        PeerReply slow = page(request, 10);
        slow.held = true;
        return slow;
    };
    field()->setText("裙");
    QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_TRUE(peer.waitForRequest(kListPath).has_value());
    answer = nullptr;
    typeAndSearch("鞋");
    peer.release(kListPath); // the first search answers after the second
    ASSERT_TRUE(settle());
    ASSERT_EQ(search->dataArray().size(), 10);
    // Only the second search's records show; the first search's reply, released last, is dropped.
    EXPECT_EQ(tradeIds(search->dataArray()).filter("裙").size(), 0);
    EXPECT_EQ(search->dataArray().first().trade_id, "鞋|@0#0");
    expectIndicatorsStopped(table());
}

TEST_F(TradingSearchTest, NothingFoundShowsTheEmptyStateAndCardsOpenNothing) {
    open();
    // Set after opening, since opening the search sends nothing; it applies to the next search.
    pageSize = 0;
    typeAndSearch("不存在");
    EXPECT_TRUE(search->dataArray().isEmpty());
    EXPECT_TRUE(search->tableView()->nullView()->isVisible());
    pageSize = 2;
    typeAndSearch("裙");
    EXPECT_FALSE(search->tableView()->nullView()->isVisible());
    ASSERT_NE(card(table(), 0), nullptr);
    // On the search screen the strip is disabled, unlike on the list screen, so a tap leaves the
    // search on top.
    EXPECT_FALSE(card(table(), 0)->view0->isEnabled());
    card(table(), 0)->view0->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(top(), search);
}

TEST_F(TradingSearchTest, SearchingHidesTheKeyboardAndCancelLeaves) {
    open();
    field()->setFocus();
    ASSERT_TRUE(field()->hasFocus());
    typeAndSearch("裙");
    // Submitting a search takes focus from the field.
    EXPECT_FALSE(field()->hasFocus());
    search->menu()->open(0);
    shoot("money-search-menu");
    search->menu()->close();
    // Cancel leaves the search and returns to the root screen.
    search->topBar()->cancelButton()->click();
    navigation->finishTransition();
    EXPECT_EQ(top(), root);
}

} // namespace
