/*
 * Exercises the trade search money/list.do and the balance money/get.do on the demo data after one
 * sign-in in SetUp. trades posts the given filters followed by a page of ten rows from start and
 * returns the data object. countInLast reads only the total for a window that ends now. The tests
 * check that each longer window finds strictly more trades, that the list runs newest first with
 * the oldest at its end, and that closing a paid order puts a refund of its amount at the head and
 * lowers the balance by it.
 */
#include "servicefixture.h"

namespace {

// Trades of the demo shop, as the trading record search asks for them.
class MoneyServiceTest : public ShopServiceTest {
protected:
    void SetUp() override {
        ShopServiceTest::SetUp();
        ASSERT_TRUE(m_client->signIn());
    }

    // The paging pair follows the filters in the form; EXPECT rather than ASSERT lets the helper
    // return a value, so after a failure callers see an empty object and a zero total.
    QJsonObject trades(const Fields& filters, int start = 0) {
        const ServiceReply reply = m_client->post(
            "money/list.do", filters + Fields{{"start", QString::number(start)}, {"size", "10"}});
        EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
        return reply.data().toObject();
    }

    // The window runs from now minus days to now, both as the service's datetime text; days = 30
    // sends a start_time exactly thirty days before the current second.
    qint64 countInLast(int days) {
        const QDateTime now = QDateTime::currentDateTime();
        return trades({{"start_time", now.addDays(-days).toString("yyyy-MM-dd HH:mm:ss")},
                       {"end_time", now.toString("yyyy-MM-dd HH:mm:ss")}})["total"]
            .toInteger();
    }
};

TEST_F(MoneyServiceTest, EachSearchWindowOfTheYearFindsMoreTradesThanTheShorterOne) {
    const qint64 month = countInLast(30);
    const qint64 quarter = countInLast(90);
    const qint64 halfYear = countInLast(180);
    const qint64 year = countInLast(365);
    // An empty filter list has no time bounds, so this total counts every trade.
    const qint64 all = trades({})["total"].toInteger();
    EXPECT_GT(month, 0);
    EXPECT_GT(quarter, month);
    EXPECT_GT(halfYear, quarter);
    EXPECT_GT(year, halfYear);
    EXPECT_GT(all, year) << "one trade is older than a year";
}

TEST_F(MoneyServiceTest, TheNewestTradesStayFirstAndTheOldestComeLast) {
    const QJsonArray first = trades({})["list"].toArray();
    ASSERT_EQ(first.size(), 10);
    // Both ids here are six-digit text, so the string comparison orders them as numbers would.
    EXPECT_LT(first.at(0)["order_id"].toString(), "100061") << "recent orders lead the list";
    const qint64 all = trades({})["total"].toInteger();
    // Starting at total - 1 leaves exactly one row; if total were 66, start 65 would return only
    // the final trade.
    const QJsonArray last = trades({}, int(all - 1))["list"].toArray();
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last.at(0)["order_id"].toString(), "100065");
    EXPECT_EQ(last.at(0)["type"].toString(), "订单收入");
}

TEST_F(MoneyServiceTest, ClosingAPaidOrderAddsARefundOfItsAmountAsTheNewestTrade) {
    const QString paid = "100002";
    // The amount is read before the close, so the later checks compare against the order as it was
    // paid.
    const double amount = order(paid)["amount"].toDouble();
    const double before = m_client->post("money/get.do").data()["total"].toDouble();
    ASSERT_TRUE(m_client->post("order/close.do", {{"order_id", paid}, {"reason", "缺货"}}).ok());
    const QJsonObject refund = trades({})["list"].toArray().first().toObject();
    EXPECT_EQ(refund["order_id"].toString(), paid);
    EXPECT_EQ(refund["type"].toString(), "退款");
    EXPECT_DOUBLE_EQ(refund["amount"].toDouble(), -amount);
    EXPECT_DOUBLE_EQ(refund["income"].toDouble(), -amount);
    // A tolerance of half a cent absorbs floating-point rounding in the balance the service sums.
    EXPECT_NEAR(m_client->post("money/get.do").data()["total"].toDouble(), before - amount, 0.005);
}

} // namespace
