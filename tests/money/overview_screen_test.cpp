/*
 * Exercises the money overview screen, which asks the server for a total each time it appears and
 * shows it with two decimals. It caches that figure per shop in the defaults store. Its rows push
 * the payout account and trading records screens. Tests save an account to choose the shop, hold
 * replies to see what shows before they arrive, and reopen the screen to check what the cache
 * supplies at once. They also check that failed or shapeless replies leave the figure and the
 * cache alone, and that the figure shrinks its font to fit.
 */
#include "app/RCNavigationbar.h"
#include "money/KQSBankCardVC.h"
#include "money/KQSMoneyOrderVC.h"
#include "money/KQSMoneyVC.h"
#include "money/MoneyRowCell.h"
#include "money/MoneyScreens.h"
#include "platform/Defaults.h"
#include "service/KQAccountTool.h"
#include "support/ScreenFixture.h"
#include "ui/KQBaseTableView.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr const char* kMoney = "/money/get.do";

class MoneyOverviewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Every test starts signed in to shop 1024, the shop the cache entries are checked
        // against.
        signInAs("1024");
    }

    static void signInAs(const QString& shopId) {
        KQAccount account;
        account.shop_id = shopId;
        account.userid = "13800138000";
        // Saving overwrites the signed-in account, which is how the tests switch shop on one
        // device.
        ASSERT_TRUE(KQAccountTool::saveAccount(account));
    }

    // The overview pushed from a first screen, once it asked for the figure.
    KQSMoneyVC* openOverview() {
        auto* overview = push(new KQSMoneyVC);
        // Does not settle, so with a held reply the caller still sees the screen's first state.
        EXPECT_TRUE(peer.waitForRequest(kMoney));
        return overview;
    }
    // The overview opened and left again once its reply was handled.
    QString figureAfterReply(const PeerReply& reply) {
        // Each call opens a fresh screen, so only what the defaults store kept carries over from
        // one call to the next.
        peer.enqueue(kMoney, reply);
        KQSMoneyVC* overview = openOverview();
        EXPECT_TRUE(settle());
        const QString text = overview->moneyLabel()->text();
        pop();
        return text;
    }
    static PeerReply held(const PeerReply& reply) {
        PeerReply late = reply;
        late.held = true;
        return late;
    }
    // A successful reply whose data is an object with a total field.
    static PeerReply total(const QJsonValue& value) { return success({{"total", value}}); }
};

TEST_F(MoneyOverviewTest, TheTotalShowsWithTwoDecimalsInDoublePrecision) {
    const struct {
        QJsonValue total;
        QString shown;
    } cases[] = {
        {250.5, "250.50"},
        {1234567.89, "1234567.89"},   // single precision would print 1234567.88
        {"1234567.89", "1234567.89"}, // numeric text
        {131072.01, "131072.01"},     // where single precision stops holding cents
        {99999999.99, "99999999.99"},
        {0, "0.00"},
        {-120.99, "-120.99"},
        {QJsonValue::Null, "0.00"},
        {"abc", "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(figureAfterReply(total(c.total)), c.shown)
            << c.total.toVariant().toString().toStdString();
    }
    EXPECT_EQ(figureAfterReply(success({{"balance", 12}})), "0.00") << "no total";
}

TEST_F(MoneyOverviewTest, BeforeAnyFigureIsKnownTheOverviewShowsDashes) {
    peer.reply(kMoney, held(total(10)));
    KQSMoneyVC* overview = openOverview();
    // Dashes while no reply has arrived and nothing is cached for this shop.
    EXPECT_EQ(overview->moneyLabel()->text(), "--");
    EXPECT_EQ(overview->naviBar()->titleView->text(), "资金管理");
    EXPECT_FALSE(overview->naviBar()->left0->isHidden());
    ASSERT_TRUE(peer.release(kMoney));
    ASSERT_TRUE(settle());
    EXPECT_EQ(overview->moneyLabel()->text(), "10.00");
}

TEST_F(MoneyOverviewTest, FailuresAndRepliesWithoutASummaryLeaveTheFigureAndTheCache) {
    PeerReply down;
    down.status = 503;
    // A 503, a refusal whose message is toasted, a success with null data and a success whose data
    // is a bare string; none of them is a summary object.
    const PeerReply failures[] = {down, refused("未登录"),
                                  PeerReply::json(Envelope::success(QJsonValue::Null)),
                                  PeerReply::json(Envelope::success("12.5"))};
    for (const PeerReply& failure : failures) {
        EXPECT_EQ(figureAfterReply(failure), "--");
    }
    EXPECT_TRUE(Toast::visibleTexts().contains("未登录"));
    // No figure was ever shown, so nothing was cached.
    EXPECT_FALSE(Defaults::contains(KQSMoneyVC::cacheKey()));

    EXPECT_EQ(figureAfterReply(total(42.1)), "42.10");
    const QVariant cached = Defaults::value(KQSMoneyVC::cacheKey());
    for (const PeerReply& failure : failures) {
        // After one good reply, every failure keeps showing the cached 42.10 and leaves the stored
        // entry untouched.
        EXPECT_EQ(figureAfterReply(failure), "42.10");
    }
    EXPECT_EQ(Defaults::value(KQSMoneyVC::cacheKey()), cached);
}

TEST_F(MoneyOverviewTest, TheCachedFigureShowsAtOnceOnlyForTheShopItWasFetchedFor) {
    EXPECT_EQ(figureAfterReply(total(250.5)), "250.50");

    peer.enqueue(kMoney, held(total(300)));
    KQSMoneyVC* overview = openOverview();
    // Shown from the cache before the held reply arrives.
    EXPECT_EQ(overview->moneyLabel()->text(), "250.50");
    ASSERT_TRUE(peer.release(kMoney));
    ASSERT_TRUE(settle());
    EXPECT_EQ(overview->moneyLabel()->text(), "300.00");
    pop();

    // Another owner signs in on this device: the first shop's income is not theirs to see.
    signInAs("2048");
    peer.enqueue(kMoney, held(total(7)));
    overview = openOverview();
    // The cache names shop 1024, so the new shop sees dashes until its own reply comes.
    EXPECT_EQ(overview->moneyLabel()->text(), "--");
    ASSERT_TRUE(peer.release(kMoney));
    ASSERT_TRUE(settle());
    EXPECT_EQ(overview->moneyLabel()->text(), "7.00");
    pop();

    signInAs("1024");
    peer.enqueue(kMoney, held(total(8)));
    overview = openOverview();
    EXPECT_EQ(overview->moneyLabel()->text(), "--") << "the cache holds the last shop only";
    ASSERT_TRUE(peer.release(kMoney));
    ASSERT_TRUE(settle());
}

TEST_F(MoneyOverviewTest, ACacheWithoutItsShopIsNotShown) {
    // What the cache held before it named its shop: the summary alone.
    Defaults::setValue(KQSMoneyVC::cacheKey(), QVariantMap{{"total", 99.5}});
    peer.enqueue(kMoney, held(total(1)));
    KQSMoneyVC* overview = openOverview();
    EXPECT_EQ(overview->moneyLabel()->text(), "--");
    ASSERT_TRUE(peer.release(kMoney));
    ASSERT_TRUE(settle());
    // The reply rewrites the cache with the signed-in shop's id alongside the summary.
    EXPECT_EQ(Defaults::value(KQSMoneyVC::cacheKey()).toMap().value("shop_id"), "1024");
}

TEST_F(MoneyOverviewTest, AReplyAfterTheOverviewIsGoneChangesNothing) {
    peer.reply(kMoney, held(total(5)));
    QPointer<KQSMoneyVC> overview = openOverview();
    pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(overview.isNull());
    ASSERT_TRUE(peer.release(kMoney));
    ASSERT_TRUE(settle());
    // The reply to a destroyed screen is dropped, so nothing is cached.
    EXPECT_FALSE(Defaults::contains(KQSMoneyVC::cacheKey()));
}

TEST_F(MoneyOverviewTest, TheRowsOpenThePayoutAccountAndTheTradingRecords) {
    // Calls registerMoneyScreens once per process, since a function static runs its initialiser
    // only once even if the test is repeated.
    static const bool registered = [] {
        registerMoneyScreens();
        return true;
    }();
    ASSERT_TRUE(registered);
    peer.reply(kMoney, total(1));
    KQSMoneyVC* overview = openOverview();
    ASSERT_TRUE(settle());
    KQBaseTableView* table = overview->tableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    const QStringList titles{"收款账户", "收支明细"};
    for (int section = 0; section < 2; ++section) {
        auto* row = qobject_cast<MoneyRowCell*>(table->cellForRow({section, 0}));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->titleLabel->text(), titles[section]);
        QTest::mouseClick(row, Qt::LeftButton);
        // Ends the push transition before top is checked.
        navigation->finishTransition();
        ASSERT_NE(top(), overview);
        if (section == 0) {
            EXPECT_NE(topAs<KQSBankCardVC>(), nullptr);
        } else {
            EXPECT_NE(topAs<KQSMoneyOrderVC>(), nullptr);
        }
        const int asked = peer.count(kMoney);
        pop();
        EXPECT_EQ(top(), overview);
        EXPECT_TRUE(peer.waitForRequest(kMoney));
        EXPECT_EQ(peer.count(kMoney), asked + 1) << "returning refreshes the figure";
    }
}

TEST_F(MoneyOverviewTest, TheFigureFollowsTheLayoutAndShrinksToFitTheWidth) {
    peer.reply(kMoney, total(12));
    KQSMoneyVC* overview = openOverview();
    ASSERT_TRUE(settle());
    QLabel* money = overview->moneyLabel();
    // The header starts at y 64 and is 143 tall, so the table begins at 64 + 143 = 207 and takes
    // the remaining 667 − 207 = 460 pixels; the label is inset 10 on each side, 10 + 355 + 10 =
    // 375.
    EXPECT_EQ(money->parentWidget()->geometry(), QRect(0, 64, 375, 143));
    EXPECT_EQ(money->geometry(), QRect(10, 65, 355, 60));
    EXPECT_EQ(money->font().pixelSize(), 60);
    EXPECT_EQ(overview->tableView()->geometry(), QRect(0, 207, 375, 667 - 207));
    EXPECT_EQ(overview->tableView()->rectForRow({1, 0}), QRect(0, 72, 375, 60));
    shoot("money-overview");

    // A fifteen-digit figure too wide for 60 pixels, so the font must shrink until the text's
    // advance fits the label.
    peer.reply(kMoney, total(123456789012.34));
    pop();
    overview = openOverview();
    ASSERT_TRUE(settle());
    money = overview->moneyLabel();
    EXPECT_EQ(money->text(), "123456789012.34");
    EXPECT_LT(money->font().pixelSize(), 60);
    EXPECT_LE(money->fontMetrics().horizontalAdvance(money->text()), money->width());
}

} // namespace
