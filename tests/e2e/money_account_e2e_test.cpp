/*
 * Drives the owner's money screens end to end against the demo service. A test signs in as a shop
 * and pushes the income overview, reaches the payout account screen through the overview's first
 * row, and from there reaches the provider's authorisation page in the web screen. Every helper
 * works on the current tab's navigation stack, and each one finishes the transition and settles
 * requests before it returns. Page helpers run scripts in the web view and wait for their
 * asynchronous callbacks. Service state is read through the same request functions the screens
 * use, keeping only the reply's data field.
 */
#include "app/KQSNavigtionVC.h"
#include "app/RCNavigationbar.h"
#include "money/KQSBankCardVC.h"
#include "money/KQSMoneyVC.h"
#include "money/MoneyRowCell.h"
#include "platform/Alert.h"
#include "platform/TableCell.h"
#include "support/E2EFixture.h"
#include "ui/KQBaseTableView.h"
#include "web/KQBaseWebVC.h"

#include <QLabel>
#include <QPushButton>
#include <QWebEngineView>

namespace {

// Bound in milliseconds for web page loads and script callbacks, used by idleOn and evaluate.
constexpr int kPageTimeoutMs = 30000;
// The shop with no income and no payout binding; kMobile is the demo shop that starts out bound.
constexpr const char* kEmptyShopMobile = "13900139000";
// The account the service's authorisation page offers, and the one the demo shop is bound to.
constexpr const char* kPaypalAccount = "demo.seller@paypal.example";

// An owner signed in, in the money screens: the overview, the payout account and the provider's
// authorisation page in the web page screen.
class MoneyAccountE2E : public E2EFixture {
protected:
    // A failed ASSERT here returns only from this helper, so the test body still runs after the
    // failure is recorded.
    void signInAs(const QString& mobile) {
        launch();
        signIn(mobile);
        ASSERT_NE(tabs(), nullptr);
    }

    // Requires a tab screen, which signInAs checks, since the money screens live in the current
    // tab's stack.
    NavigationStack* stack() const { return tabs()->currentStack(); }
    // Pushes with animation, then ends the transition at once so the screen is on top without
    // waiting. Settling lets its first requests complete before the same pointer is returned.
    template <class S> S* pushed(S* screen) {
        stack()->push(screen, true);
        stack()->finishTransition();
        EXPECT_TRUE(settle());
        return screen;
    }
    // Waits until the screen on top is an S and its requests are answered.
    template <class S> S* topAs() {
        // The transition is finished and requests settled only after the top is an S, so the
        // returned screen has its data. The final cast yields null if the wait timed out.
        EXPECT_TRUE(waitUntil([this] { return qobject_cast<S*>(stack()->top()) != nullptr; }));
        stack()->finishTransition();
        EXPECT_TRUE(settle());
        return qobject_cast<S*>(stack()->top());
    }
    // The payout account reached from the overview's first row, as the owner touches it.
    KQSBankCardVC* openAccounts() {
        KQSMoneyVC* overview = pushed(new KQSMoneyVC);
        // Section 0, row 0 of the overview leads to the payout account; touching it exercises the
        // overview's own navigation instead of pushing the account screen directly.
        auto* row = qobject_cast<MoneyRowCell*>(overview->tableView()->cellForRow({0, 0}));
        EXPECT_NE(row, nullptr);
        if (row) {
            QTest::mouseClick(row, Qt::LeftButton);
        }
        // If the row was missing, topAs waits out its timeout and returns null.
        return topAs<KQSBankCardVC>();
    }
    static bool showsUnbound(KQSBankCardVC* accounts) {
        // Unbound means both the unbound title and a hidden bottom button, which the unbinding
        // test shows is the unbind button.
        return accounts->titleLabel->text() == "未绑定" && accounts->bottomBtn->isHidden();
    }
    static bool idleOn(KQBaseWebVC* web, const QString& title) {
        // Requiring both no load in progress and the expected title keeps a test from acting on
        // the previous page after its load ended.
        return waitUntil([&] { return web->loadCount() == 0 && web->webView()->title() == title; },
                         kPageTimeoutMs);
    }
    static QString evaluate(KQBaseWebVC* web, const QString& script) {
        QString result;
        bool done = false;
        // runJavaScript answers asynchronously, so the callback writes into locals captured by
        // reference while the wait below polls done. If the wait times out, result stays empty.
        web->webView()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; }, kPageTimeoutMs));
        return result;
    }
    // A touch on the page's element: a real input event, which the page treats as the owner's
    // own action (a script's click would not count as one for the page history).
    static void touchElement(KQBaseWebVC* web, const QString& id) {
        // The script returns the element's centre in viewport coordinates as "x,y". For example, a
        // box at left 100, width 40, top 200, height 20 gives "120,210".
        const QStringList centre =
            evaluate(web, QStringLiteral(
                              "(() => { const r = document.getElementById('%1')"
                              ".getBoundingClientRect();"
                              " return (r.left + r.width / 2) + ',' + (r.top + r.height / 2); })()")
                              .arg(id))
                .split(',');
        // A missing element makes the script fail, so the result is empty and splits into one
        // part, not two.
        ASSERT_EQ(centre.size(), 2);
        // Mouse input for the rendered page goes to the view's focus proxy, not to the view
        // itself.
        QWidget* page = web->webView()->focusProxy();
        ASSERT_NE(page, nullptr);
        const QPoint at(qRound(centre[0].toDouble()), qRound(centre[1].toDouble()));
        QTest::mouseClick(page, Qt::LeftButton, {}, at);
    }
    // What the service holds for the signed-in shop, asked the way the screens ask.
    static QJsonValue serviceData(const std::function<KQRequest*(ReplyBlock)>& send) {
        QJsonValue data;
        // On an error or a reply without data, data stays a null QJsonValue; settle waits for the
        // reply to arrive.
        send([&data](const QJsonObject* reply, const ServiceError*) {
            if (reply) {
                data = reply->value("data");
            }
        });
        EXPECT_TRUE(settle());
        return data;
    }
};

TEST_F(MoneyAccountE2E, BindingOnTheAuthorisationPageShowsTheAccountOnReturn) {
    signInAs(kEmptyShopMobile);
    KQSBankCardVC* accounts = openAccounts();
    ASSERT_NE(accounts, nullptr);
    EXPECT_TRUE(showsUnbound(accounts));

    // Touching the PayPal row of an unbound shop opens the web screen on the service's authorise
    // URL with a token.
    QTest::mouseClick(accounts->paypalRow, Qt::LeftButton);
    auto* web = topAs<KQBaseWebVC>();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->naviBar()->titleView->text(), "Paypal快速绑定");
    EXPECT_TRUE(web->urlStr().startsWith(ServiceConfig::serviceUrl() + "paypal/authorize?token="))
        << web->urlStr().toStdString();
    ASSERT_TRUE(idleOn(web, "PayPal 授权"));
    EXPECT_EQ(evaluate(web, "document.getElementById('account').value"), kPaypalAccount);
    touchElement(web, "confirm");
    ASSERT_TRUE(idleOn(web, "绑定成功"));

    // Back steps through the provider's pages first, then leaves them.
    for (int touches = 0; touches < 3 && stack()->top() == web; ++touches) {
        // The URL shown before each touch lets the wait tell a step back in the page history (URL
        // changed, load done) from leaving the web screen. The loop allows at most three touches.
        const QUrl shown = web->webView()->url();
        QTest::mouseClick(web->naviBar()->left0, Qt::LeftButton);
        stack()->finishTransition();
        // The wait's result is not checked here; the loop condition and the assertion after it
        // decide.
        waitUntil([&] {
            return stack()->top() != web ||
                   (web->loadCount() == 0 && web->webView()->url() != shown);
        });
    }
    // The same account screen instance must be back on top and must have refreshed to show the
    // bound account.
    ASSERT_EQ(topAs<KQSBankCardVC>(), accounts);
    EXPECT_EQ(accounts->titleText(), kPaypalAccount);
    EXPECT_FALSE(accounts->bottomBtn->isHidden());

    // Bound now: the row only asks to unbind first.
    QTest::mouseClick(accounts->paypalRow, Qt::LeftButton);
    ASSERT_FALSE(Alert::presented().isEmpty());
    EXPECT_EQ(Alert::presented().last()->message(), "请先解绑再更换账号");
    // Acknowledging the alert pushes nothing, so the account screen stays on top.
    Alert::presented().last()->trigger("确定");
    EXPECT_EQ(stack()->top(), accounts);
}

TEST_F(MoneyAccountE2E, UnbindingAfterTheConfirmationLeavesTheShopUnbound) {
    signInAs(kMobile);
    KQSBankCardVC* accounts = openAccounts();
    ASSERT_NE(accounts, nullptr);
    EXPECT_EQ(accounts->titleText(), kPaypalAccount);

    // The first touch on the unbind button is cancelled, and the service must still hold its one
    // account.
    QTest::mouseClick(accounts->bottomBtn, Qt::LeftButton);
    ASSERT_FALSE(Alert::presented().isEmpty());
    Alert::presented().last()->trigger("取消");
    EXPECT_TRUE(settle());
    // The account request's data is an array of bound accounts: one before unbinding, empty after.
    EXPECT_EQ(serviceData(KQHttpClientList::request_paypalAccountWith).toArray().size(), 1);

    QTest::mouseClick(accounts->bottomBtn, Qt::LeftButton);
    ASSERT_FALSE(Alert::presented().isEmpty());
    EXPECT_EQ(Alert::presented().last()->message(), "请确定是否要解除绑定");
    Alert::presented().last()->trigger("确定");
    EXPECT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("解绑成功"));
    EXPECT_TRUE(showsUnbound(accounts));
    EXPECT_TRUE(serviceData(KQHttpClientList::request_paypalAccountWith).toArray().isEmpty());

    stack()->pop(false);
    // A freshly pushed account screen loads its state from the service, showing that the unbinding
    // is stored and not only drawn on the old screen.
    KQSBankCardVC* again = pushed(new KQSBankCardVC);
    EXPECT_TRUE(showsUnbound(again));
}

TEST_F(MoneyAccountE2E, TheOverviewShowsTheServiceTotal) {
    signInAs(kMobile);
    const double total =
        serviceData(KQHttpClientList::getmoneyManagerBlock).toObject().value("total").toDouble();
    EXPECT_GT(total, 0);
    KQSMoneyVC* overview = pushed(new KQSMoneyVC);
    // The expected text comes from the screen's own formatter, so this checks the value shown, not
    // its format.
    EXPECT_EQ(overview->moneyLabel()->text(), KQSMoneyVC::moneyText(total));
}

TEST_F(MoneyAccountE2E, TheEmptyShopHasNoIncomeAndNoBinding) {
    signInAs(kEmptyShopMobile);
    KQSMoneyVC* overview = pushed(new KQSMoneyVC);
    // For the shop without income, the label shows zero with two decimals.
    EXPECT_EQ(overview->moneyLabel()->text(), "0.00");
    KQSBankCardVC* accounts = pushed(new KQSBankCardVC);
    EXPECT_TRUE(showsUnbound(accounts));
}

} // namespace
