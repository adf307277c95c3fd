/*
 * Drives the payout account screen against a faked server. The screen reads the binding list
 * whenever it appears and shows either the bound account or its unbound state. From its row it
 * requests an authorisation address; from its bottom button it deletes the binding after a
 * confirmation alert. Tests queue replies per endpoint, hold some back until release to see the
 * screen mid-request, and count requests to prove when the list is read again. They check which
 * replies mean unbound, which addresses may open, that failures re-read the binding, and that late
 * replies change nothing.
 */
#include "app/RCNavigationbar.h"
#include "money/KQSBankCardVC.h"
#include "platform/Alert.h"
#include "platform/TableCell.h"
#include "support/ScreenFixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The list, address and unbinding endpoints; counting requests against them shows what the screen
// sent and when.
constexpr const char* kList = "/payaccount/binding/list.do";
constexpr const char* kAddress = "/paychannel/paypal/outh/outhUrlForApp.do";
constexpr const char* kDelete = "/payaccount/binding/delete.do";

// A single PayPal binding; its account is the text the bound screen shows.
const QJsonObject kBinding{{"channel_id", "Paypal"},
                           {"channel_name", "PayPal"},
                           {"account", "seller@example.com"},
                           {"posttime", "1463562000000"}};

PeerReply bindings(const QJsonArray& list) {
    return PeerReply::json(Envelope::success(list));
}

// Marks a reply so the peer keeps it back until release is called, letting a test inspect the
// screen while the request is in flight.
PeerReply held(PeerReply reply) {
    reply.held = true;
    return reply;
}

// A failed transport with only the status set, as opposed to refused, which carries a message from
// the service.
PeerReply transportFailure() {
    PeerReply down;
    down.status = 503;
    return down;
}

class BankCardTest : public ScreenFixture {
protected:
    // The payout account screen pushed from a first screen, once its binding was read.
    KQSBankCardVC* openAccounts(const PeerReply& reading) {
        // Queued before the push so the screen's first read on appearing finds it; the screen is
        // returned after that reply has been applied.
        peer.enqueue(kList, reading);
        auto* accounts = push(new KQSBankCardVC);
        EXPECT_TRUE(peer.waitForRequest(kList));
        EXPECT_TRUE(settle());
        return accounts;
    }
    static bool showsUnbound(KQSBankCardVC* accounts) {
        // Unbound means both the placeholder title and a hidden unbind button.
        return accounts->titleLabel->text() == "未绑定" && accounts->bottomBtn->isHidden();
    }
    static Alert* lastAlert() {
        const QList<Alert*> alerts = Alert::presented();
        // nullptr when no alert was ever presented, so a caller's ASSERT_NE fails instead of
        // indexing an empty list.
        return alerts.isEmpty() ? nullptr : alerts.last();
    }
    // Touches the unbind button and answers its confirmation with choice.
    void unbind(KQSBankCardVC* accounts, const QString& choice) {
        QTest::mouseClick(accounts->bottomBtn, Qt::LeftButton);
        Alert* alert = lastAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), "请确定是否要解除绑定");
        // Checks the alert's fixed wording and that the confirming choice comes before the
        // cancelling one.
        EXPECT_EQ(alert->actionTitles(), (QStringList{"确定", "取消"}));
        ASSERT_TRUE(alert->trigger(choice));
    }
};

TEST_F(BankCardTest, ABoundAccountShowsWithTheUnbindButtonAndTheRowOnlyWarns) {
    peer.enqueue(kList, held(bindings({kBinding})));
    auto* accounts = push(new KQSBankCardVC);
    ASSERT_TRUE(peer.waitForRequest(kList));
    EXPECT_TRUE(showsUnbound(accounts)) << "before the first reply";
    EXPECT_EQ(accounts->naviBar()->titleView->text(), "收款账户");
    ASSERT_TRUE(peer.release(kList));
    ASSERT_TRUE(settle());
    EXPECT_EQ(accounts->titleLabel->text(), "seller@example.com");
    EXPECT_FALSE(accounts->bottomBtn->isHidden());
    EXPECT_EQ(accounts->bottomBtn->text(), "解除绑定");
    EXPECT_EQ(accounts->paypalRow->accessibleName(), "Paypal快速结账 seller@example.com");
    // The row sits at y 76 and the unbind button fills the last 50 pixels: 617 + 50 = 667.
    EXPECT_EQ(accounts->paypalRow->geometry(), QRect(0, 76, 375, 48));
    EXPECT_EQ(accounts->bottomBtn->geometry(), QRect(0, 667 - 50, 375, 50));
    shoot("money-account-bound");

    // Touching the row of a bound account only warns, with a single choice, and sends no address
    // request, so the screen stays on top.
    QTest::mouseClick(accounts->paypalRow, Qt::LeftButton);
    Alert* alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "请先解绑再更换账号");
    EXPECT_EQ(alert->actionTitles(), QStringList{"确定"});
    ASSERT_TRUE(alert->trigger("确定"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.count(kAddress), 0);
    EXPECT_EQ(top(), accounts);
}

TEST_F(BankCardTest, ALongAccountIsShortenedInTheMiddleAndReadInFull) {
    const QString account = "a.very.long.account.name.for.payouts@mail.example.com";
    QJsonObject binding = kBinding;
    binding["account"] = account;
    KQSBankCardVC* accounts = openAccounts(bindings({binding}));
    const QString shown = accounts->titleLabel->text();
    // Elided in the middle: both ends of the account stay with an ellipsis between them, and the
    // result fits the label's width.
    EXPECT_TRUE(shown.startsWith("a.very") && shown.endsWith(".com") && shown.contains(u'…'))
        << shown.toStdString();
    EXPECT_LE(accounts->titleLabel->fontMetrics().horizontalAdvance(shown),
              accounts->titleLabel->width());
    // titleText and the accessible name keep the full account, so nothing is lost to the elision.
    EXPECT_EQ(accounts->titleText(), account);
    EXPECT_EQ(accounts->paypalRow->accessibleName(), "Paypal快速结账 " + account);
}

TEST_F(BankCardTest, WithoutAnAccountTheRowReadsUnboundAndStartsBinding) {
    // Each of these means no account: an empty list, a binding with an empty account, one without
    // an account field, and a success whose data is an object instead of a list.
    const PeerReply readings[] = {bindings({}), bindings({QJsonObject{{"account", ""}}}),
                                  bindings({QJsonObject{{"channel_id", "Paypal"}}}),
                                  PeerReply::json(Envelope::success(QJsonObject{}))};
    for (const PeerReply& reading : readings) {
        KQSBankCardVC* accounts = openAccounts(reading);
        EXPECT_TRUE(showsUnbound(accounts)) << reading.body.toStdString();
        EXPECT_EQ(accounts->paypalRow->accessibleName(), "Paypal快速结账 未绑定");
        const int asked = peer.count(kAddress);
        // Held so no page opens before the screen is popped for the next case; comparing counts
        // proves that one touch sends exactly one request.
        peer.enqueue(kAddress, held(success()));
        QTest::mouseClick(accounts->paypalRow, Qt::LeftButton);
        EXPECT_TRUE(peer.waitForRequest(kAddress));
        EXPECT_EQ(peer.count(kAddress), asked + 1);
        pop();
    }
}

TEST_F(BankCardTest, ABindingRemovedElsewhereShowsUnboundAtTheNextAppearance) {
    KQSBankCardVC* accounts = openAccounts(bindings({kBinding}));
    EXPECT_FALSE(accounts->bottomBtn->isHidden());
    peer.enqueue(kList, bindings({}));
    // Pushing and popping another screen makes the account screen appear again, which reads the
    // list anew and now finds it empty.
    push(new KQSBaesVC);
    pop();
    ASSERT_TRUE(peer.waitForRequest(kList));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(showsUnbound(accounts));
}

TEST_F(BankCardTest, UnbindingAsksFirstAndSendsOnlyThePaypalChannel) {
    KQSBankCardVC* accounts = openAccounts(bindings({kBinding}));
    // The cancelling choice sends nothing and leaves the bound account shown.
    unbind(accounts, "取消");
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.count(kDelete), 0);
    EXPECT_EQ(accounts->titleLabel->text(), "seller@example.com");

    peer.enqueue(kDelete, success());
    unbind(accounts, "确定");
    const std::optional<PeerRequest> sent = peer.waitForRequest(kDelete);
    ASSERT_TRUE(sent);
    // The form holds exactly one pair, the channel, and nothing of the account itself.
    EXPECT_EQ(sent->form, (QList<QPair<QString, QString>>{{"channel", "Paypal"}}));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("解绑成功"));
    EXPECT_TRUE(showsUnbound(accounts));
    EXPECT_EQ(peer.count(kList), 1) << "a successful unbinding is not read again";
}

TEST_F(BankCardTest, AnUnbindingThatDoesNotSucceedReadsTheBindingAgain) {
    const struct {
        PeerReply reply;
        QJsonArray bindingNow;
    } cases[] = {
        {refused("尚未绑定收款账户"), {}}, // removed elsewhere
        {transportFailure(), {kBinding}},
    };
    for (const auto& c : cases) {
        KQSBankCardVC* accounts = openAccounts(bindings({kBinding}));
        const int read = peer.count(kList);
        peer.enqueue(kDelete, c.reply);
        // The reading queued behind the failure decides what shows: unbound after the refusal,
        // still bound after the 503.
        peer.enqueue(kList, bindings(c.bindingNow));
        unbind(accounts, "确定");
        ASSERT_TRUE(peer.waitForRequest(kDelete));
        ASSERT_TRUE(settle());
        // Exactly one extra read follows each unbinding that fails.
        EXPECT_EQ(peer.count(kList), read + 1);
        EXPECT_EQ(showsUnbound(accounts), c.bindingNow.isEmpty());
        EXPECT_FALSE(Toast::visibleTexts().contains("解绑成功"));
        pop();
    }
}

TEST_F(BankCardTest, AnAddressRequestThatDoesNotSucceedReadsTheBindingAgain) {
    // Bound meanwhile on another device: the service refuses a second binding.
    for (const PeerReply& failure : {refused("请先解绑再更换账号"), transportFailure()}) {
        KQSBankCardVC* accounts = openAccounts(bindings({}));
        const int read = peer.count(kList);
        peer.enqueue(kAddress, failure);
        // The re-read finds the binding made elsewhere, so the screen turns bound and stays on top
        // instead of opening a page.
        peer.enqueue(kList, bindings({kBinding}));
        QTest::mouseClick(accounts->paypalRow, Qt::LeftButton);
        ASSERT_TRUE(peer.waitForRequest(kAddress));
        ASSERT_TRUE(settle());
        EXPECT_EQ(peer.count(kList), read + 1);
        EXPECT_EQ(accounts->titleLabel->text(), "seller@example.com");
        EXPECT_EQ(top(), accounts);
        pop();
    }
}

TEST_F(BankCardTest, AnAddressThatIsNotAWebAddressIsToldAndOpensNothing) {
    // Empty, null, a number, a relative path, other schemes, an http scheme without a host and a
    // host with a space; each must be turned down.
    const QJsonValue addresses[] = {"",
                                    QJsonValue::Null,
                                    42,
                                    "paypal/authorize?token=abc",
                                    "javascript:alert(1)",
                                    "ftp://127.0.0.1/paypal",
                                    "file:///etc/passwd",
                                    "https://",
                                    "http:// bad host/"};
    KQSBankCardVC* accounts = openAccounts(bindings({}));
    for (const QJsonValue& address : addresses) {
        // Moves the clock past two toast lifetimes so the previous case's toast is gone and the
        // check below sees only this case's message.
        Clock::advance(2 * Toast::durationMs);
        peer.enqueue(kAddress, PeerReply::json(Envelope::success(address)));
        QTest::mouseClick(accounts->paypalRow, Qt::LeftButton);
        ASSERT_TRUE(peer.waitForRequest(kAddress));
        ASSERT_TRUE(settle());
        const std::string shown = address.toVariant().toString().toStdString();
        EXPECT_EQ(Toast::visibleTexts(), QStringList{KQSBankCardVC::kBadAddressMessage}) << shown;
        EXPECT_EQ(top(), accounts) << shown;
    }
    // A rejected address does not re-read the binding; the single read is the one made on opening.
    EXPECT_EQ(peer.count(kList), 1);
}

TEST_F(BankCardTest, OnlyHttpAddressesWithAHostAreAuthorisationPages) {
    EXPECT_TRUE(
        KQSBankCardVC::isAuthorisationUrl("http://127.0.0.1:8080/paypal/authorize?token=a"));
    EXPECT_TRUE(KQSBankCardVC::isAuthorisationUrl("https://pay.example/authorize?token=a"));
    // The scheme is matched regardless of case, while a bare path or another scheme fails.
    EXPECT_TRUE(KQSBankCardVC::isAuthorisationUrl("HTTPS://pay.example/"));
    EXPECT_FALSE(KQSBankCardVC::isAuthorisationUrl("pay.example/authorize"));
    EXPECT_FALSE(KQSBankCardVC::isAuthorisationUrl("data:text/html,<b>x</b>"));
}

TEST_F(BankCardTest, AnOlderReadingDoesNotBringBackAnUnboundAccount) {
    KQSBankCardVC* accounts = openAccounts(bindings({kBinding}));
    // Appearing again starts a new read whose reply is held, so it is older than the unbinding
    // sent next.
    peer.enqueue(kList, held(bindings({kBinding})));
    push(new KQSBaesVC);
    pop();
    ASSERT_TRUE(peer.waitForRequest(kList));
    peer.enqueue(kDelete, success());
    unbind(accounts, "确定");
    ASSERT_TRUE(peer.waitForRequest(kDelete));
    // The successful unbinding must show unbound before the stale reading is released.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsUnbound(accounts); }));
    ASSERT_TRUE(peer.release(kList));
    ASSERT_TRUE(settle());
    // The reading sent before the unbinding is ignored even though it still lists the account.
    EXPECT_TRUE(showsUnbound(accounts));
}

TEST_F(BankCardTest, RepliesAfterTheScreenIsGoneChangeNothing) {
    KQSBankCardVC* first = openAccounts(bindings({}));
    peer.enqueue(kAddress, held(PeerReply::json(Envelope::success("http://127.0.0.1:9/pay"))));
    QTest::mouseClick(first->paypalRow, Qt::LeftButton);
    ASSERT_TRUE(peer.waitForRequest(kAddress));
    QPointer<KQSBankCardVC> gone(first);
    pop();
    // Runs the pending deferred deletions so the popped screen is really destroyed before its
    // reply arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    ASSERT_TRUE(peer.release(kAddress));
    ASSERT_TRUE(settle());
    // The released address reply opens nothing, and only the first screen remains on the stack.
    EXPECT_EQ(top(), root.data()) << "no page is opened for a screen that is gone";
    EXPECT_EQ(navigation->screens().size(), 1);
}

} // namespace
