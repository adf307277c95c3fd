/*
 * Checks the shop's money records against the shop service: totals and trade counts read straight
 * through the request layer, the records list and its paging, the search screen's period menu, and
 * a shop with no trades. SetUp launches the app. Each test signs in, takes the current tab's
 * navigation stack, and pushes screens with push(), which waits for their replies. Helpers that
 * call the service directly gather the reply into a shared Outcome and read its "data" once
 * settle() returns.
 */
#include "app/KQSNavigtionVC.h"
#include "money/KQSMoneyOrderCell.h"
#include "money/KQSMoneyOrderVC.h"
#include "money/KQSMoneySearchVC.h"
#include "platform/DropDownMenu.h"
#include "platform/RefreshControl.h"
#include "service/ServiceConfig.h"
#include "support/E2EFixture.h"
#include "ui/KQBaseTableView.h"
#include "ui/MXLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>

namespace {

// The owner reading the shop's income and expense records against the shop service.
class TradingRecordsE2E : public E2EFixture {
protected:
    void SetUp() override {
        E2EFixture::SetUp();
        launch();
    }

    // Sets navigation to the stack of the current tab.
    void signInAndFindStack(const QString& mobile = kMobile) {
        signIn(mobile);
        ASSERT_NE(tabs(), nullptr);
        navigation = qobject_cast<KQSNavigtionVC*>(tabs()->currentStack());
        ASSERT_NE(navigation, nullptr);
    }

    template <class S> S* push(S* screen) {
        ScreenFixture::push(screen);
        EXPECT_TRUE(settle());
        return screen;
    }

    // "data" of a successful catalogue request.
    static QJsonValue dataOf(const std::function<KQRequest*(ReplyBlock)>& send) {
        auto outcome = std::make_shared<Outcome>();
        send(recorder(outcome));
        EXPECT_TRUE(settle());
        EXPECT_TRUE(outcome->reply.has_value());
        return outcome->reply.value_or(QJsonObject{}).value("data");
    }
    static double moneyTotal() {
        return dataOf([](ReplyBlock done) {
                   return KQHttpClientList::getmoneyManagerBlock(std::move(done));
               })["total"]
            .toDouble();
    }
    // Reads the reply's "total", the count of all trades, so the page size set on the shared
    // KQProject bag does not change the result.
    static qint64 tradeCount() {
        return dataOf([](ReplyBlock done) {
                   KQProject& bag = KQProject::project();
                   bag.start = 0;
                   bag.size = 10;
                   return KQHttpClientList::getTradingRecordListWithProject(bag, std::move(done));
               })["total"]
            .toInteger();
    }
    // Starts the footer's load-more as a pull-up would, then waits for the page to arrive.
    static void pullUp(KQSMoneyOrderVC* records) {
        records->tableView()->loadMoreFooter()->beginRefreshing();
        EXPECT_TRUE(settle());
    }
};

TEST_F(TradingRecordsE2E, ClosingAPaidOrderPutsItsRefundFirstWithTheSignsOfMoneyGoingOut) {
    signInAndFindStack();
    const QString paid = QStringLiteral("100002"); // the demo shop's first paid order
    const double amount =
        dataOf([paid](ReplyBlock done) {
            KQProject& bag = KQProject::project();
            bag.order_id = paid;
            return KQHttpClientList::request_OrderDetailWith(bag, std::move(done));
        })["amount"]
            .toDouble();
    ASSERT_GT(amount, 0);
    const double totalBefore = moneyTotal();
    dataOf([paid](ReplyBlock done) {
        KQProject& bag = KQProject::project();
        bag.order_id = paid;
        bag.reason = QStringLiteral("缺货");
        return KQHttpClientList::request_CloseOrderWith(bag, std::move(done));
    });
    // Closing the paid order must lower the money total by the order's amount. For example, a
    // total of 100.00 with an amount of 25.50 gives 74.50. The tolerance of 0.005 allows for
    // rounding to cents.
    EXPECT_NEAR(moneyTotal(), totalBefore - amount, 0.005);

    auto* records = push(new KQSMoneyOrderVC);
    ASSERT_FALSE(records->dataArray().isEmpty());
    auto* first = qobject_cast<KQSMoneyOrderCell*>(records->tableView()->cellForRow({0, 0}));
    ASSERT_NE(first, nullptr);
    // Two decimals, as the cells show them: an amount of 25.5 becomes "25.50", so the amount label
    // is expected to read "-US$25.50".
    const QString dollars = QString::asprintf("%.2f", amount);
    EXPECT_EQ(first->orderLabel->text(), paid);
    EXPECT_EQ(first->typeLabel->text(), "退款");
    EXPECT_EQ(first->amountLabel->text(), "-US$" + dollars);
    EXPECT_EQ(first->withholdLabel->text(), "-US$0.00");
    EXPECT_EQ(first->icomeLabel->text(), "收入：-US$" + dollars);
    EXPECT_FALSE(first->postTimerLabel->text().isEmpty());
    shoot("money-records-refund");
}

TEST_F(TradingRecordsE2E, PagingToTheEndShowsEveryRecordOnceAndInOrderDespiteAFailedLoadMore) {
    signInAndFindStack();
    const qint64 total = tradeCount();
    // More than 30 trades leaves pages still to load after the failed pull-up.
    ASSERT_GT(total, 30);
    auto* records = push(new KQSMoneyOrderVC);
    pullUp(records);
    // Twenty rows after the first load and one pull-up.
    ASSERT_EQ(records->dataArray().size(), 20);

    // One load-more meets a service that cannot answer.
    peer.setHandler([](const PeerRequest&) {
        PeerReply dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    ASSERT_EQ(ServiceConfig::setServiceUrl(peer.baseUrl().toString()), QString());
    pullUp(records);
    EXPECT_EQ(records->dataArray().size(), 20);
    EXPECT_FALSE(records->tableView()->loadMoreFooter()->isRefreshing());
    ASSERT_EQ(ServiceConfig::setServiceUrl(service->baseUrl()), QString());

    qsizetype shown = 0;
    // Pulls until a pull adds nothing, at most 20 times. Because shown starts at 0, the first pull
    // always runs.
    for (int pulls = 0; pulls < 20 && records->dataArray().size() != shown; ++pulls) {
        shown = records->dataArray().size();
        pullUp(records);
    }
    const QList<KQSMoneyOrderModel>& all = records->dataArray();
    ASSERT_EQ(all.size(), total);
    QSet<QString> ids;
    for (qsizetype i = 0; i < all.size(); ++i) {
        ids.insert(all.at(i).trade_id);
        if (i > 0) {
            EXPECT_GE(all.at(i - 1).posttime, all.at(i).posttime) << "newest first, at " << i;
        }
    }
    // A page loaded twice, for instance after the failed load-more, would repeat trade_ids and
    // leave this set smaller than total.
    EXPECT_EQ(ids.size(), total) << "no record twice";
}

TEST_F(TradingRecordsE2E, AWholeYearFindsOlderTradesThanAMonth) {
    signInAndFindStack();
    auto* search = push(new KQSMoneySearchVC);
    // Opens the period menu's column and clicks one row, then waits for the search to reload.
    auto choose = [search](int column, int row) {
        search->menu()->open(column);
        search->menu()->rowButton(row)->click();
        EXPECT_TRUE(settle());
    };
    // Row 1 of column 0 is the month period, and row 4 below is the whole year.
    choose(0, 1);
    qsizetype month = 0;
    for (int pulls = 0; pulls < 10 && search->dataArray().size() != month; ++pulls) {
        month = search->dataArray().size();
        search->tableView()->loadMoreFooter()->beginRefreshing();
        EXPECT_TRUE(settle());
    }
    ASSERT_GT(month, 0);
    // The last row is the oldest one, because the list is newest first.
    const QString oldestInMonth = search->dataArray().last().posttime;
    choose(0, 4);
    qsizetype year = 0;
    for (int pulls = 0; pulls < 10 && search->dataArray().size() != year; ++pulls) {
        year = search->dataArray().size();
        search->tableView()->loadMoreFooter()->beginRefreshing();
        EXPECT_TRUE(settle());
    }
    EXPECT_GT(year, month);
    EXPECT_LT(search->dataArray().last().posttime, oldestInMonth);
}

TEST_F(TradingRecordsE2E, TheEmptyShopShowsTheEmptyState) {
    // Another demo account whose shop has no trades.
    signInAndFindStack(QStringLiteral("13900139000"));
    auto* records = push(new KQSMoneyOrderVC);
    EXPECT_TRUE(records->dataArray().isEmpty());
    EXPECT_TRUE(records->tableView()->nullView()->isVisible());
    shoot("money-records-empty-shop");
}

} // namespace
