/*
 * Drives the app shell end to end: the delegate's launch chooses between the sign-in stack and the
 * tab root, a scripted peer answers /login.do, and each test reads back what was sent, what the
 * window shows and what KQAccountTool now holds. ShellTest builds a fresh AppDelegate over the
 * fixture's window for every test and destroys it before the fixture tears down. LoginScreenTest
 * first puts the shared sign-in screen into a known state: empty fields, a disabled button, the
 * keyboard down and the view unlifted. Its tests then work through touches, focus changes and
 * layout.
 */
#include "app/AppDelegate.h"
#include "app/KQSLoginVC.h"
#include "app/KQSRootVC.h"
#include "app/TabBarButton.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/NavigationStack.h"
#include "platform/PhoneWindow.h"
#include "service/KQAccountTool.h"
#include "service/LoginAccount.h"
#include "support/ScreenFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// A successful /login.do body; the account checks compare its shop_id, and tests that only need a
// success reply reuse it for other paths.
const QByteArray kSignedIn = R"({"status":"success","data":{"shop_id":"10001"}})";

// A fresh phone window and app delegate on a scripted service.
class ShellTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Built after the fixture's SetUp because the delegate takes the window, which must
        // already exist.
        app = std::make_unique<AppDelegate>(window.get());
    }
    void TearDown() override {
        // The delegate is released first so that it goes away while the window it was given is
        // still alive.
        app.reset();
        ScreenFixture::TearDown();
    }

    bool showsSignIn() const {
        // The root is a NavigationStack only while signing in; when the tabs are shown the cast
        // yields null and this returns false instead of dereferencing it.
        auto* stack = qobject_cast<NavigationStack*>(window->root());
        return stack && stack->top() == KQSLoginVC::login();
    }
    // Null unless the tab root is shown, so tests use the same call both to check which screen is
    // up and to reach it.
    KQSRootVC* tabs() const { return qobject_cast<KQSRootVC*>(window->root()); }

    std::unique_ptr<AppDelegate> app;
};

// With no stored account the sign-in screen is up synchronously, and after everything settles no
// request has gone out.
TEST_F(ShellTest, FirstLaunchShowsSignInAndSendsNothing) {
    app->didFinishLaunching();
    EXPECT_TRUE(showsSignIn());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(ShellTest, SigningInStoresTheAccountAndShowsTheFirstTab) {
    peer.reply("/login.do", PeerReply::json(kSignedIn));
    app->didFinishLaunching();
    KQSLoginVC* login = KQSLoginVC::login();
    // The password holds '+', a space, '&' and '=', characters that a form body would otherwise
    // split or decode differently, so the check below shows they arrive unchanged.
    login->userIdField->setText(QStringLiteral("13800138000"));
    login->passwordField->setText(QStringLiteral("shop+1234 &="));
    // Enabled directly, which skips the begin-editing rule that LoginScreenTest covers.
    login->loginBtn->setEnabled(true);
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    ASSERT_TRUE(settle());

    // settle() has returned, so the reply has been handled and the request list has at least the
    // login post.
    const PeerRequest sent = peer.requests().first();
    EXPECT_EQ(sent.field("mobile"), "13800138000");
    EXPECT_EQ(sent.field("password"), "shop+1234 &=");
    ASSERT_NE(tabs(), nullptr);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // The stored account takes shop_id from the reply but the account and password from what was
    // typed.
    const std::optional<KQAccount> account = KQAccountTool::account();
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->shop_id, "10001");
    EXPECT_EQ(account->userid, "13800138000");
    EXPECT_EQ(account->userPassCode, "shop+1234 &=");
}

TEST_F(ShellTest, RefusedSignInShowsTheServiceMessageAndStays) {
    peer.reply("/login.do", PeerReply::json(R"({"status":"error","message":"密码错误"})"));
    app->didFinishLaunching();
    KQSLoginVC* login = KQSLoginVC::login();
    login->userIdField->setText(QStringLiteral("13800138000"));
    login->passwordField->setText(QStringLiteral("wrong"));
    login->loginBtn->setEnabled(true);
    QTest::mouseClick(login->loginBtn, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(showsSignIn());
    EXPECT_TRUE(Toast::visibleTexts().contains("密码错误"));
    EXPECT_FALSE(KQAccountTool::account().has_value());
    // The typed password stays in the field after a refusal.
    EXPECT_EQ(login->passwordField->text(), "wrong");
}

TEST_F(ShellTest, StoredAccountShowsTabsAtOnceAndSignsInSilently) {
    LoginAccount::saveLoginAccountWithshopid("10001", "13800138000", "shop1234");
    peer.reply("/login.do", PeerReply::json(kSignedIn));
    app->didFinishLaunching();
    // Checked before settle(): a stored account brings up the tabs synchronously, before the
    // silent sign-in gets its reply.
    ASSERT_NE(tabs(), nullptr) << "the tabs do not wait for the network";
    ASSERT_TRUE(settle());
    EXPECT_NE(tabs(), nullptr);
    EXPECT_EQ(peer.requests().first().field("password"), "shop1234");
    EXPECT_EQ(peer.requests().first().field("mobile"), "13800138000");
}

TEST_F(ShellTest, SilentSignInSavesTheAccountAgainWithALaterExpiryAndTheNewSession) {
    // The old session cookie is in the jar when the account is first saved, so the saved copy
    // starts out holding sid=old.
    KQHttpClient::insertCookies({"sid=old; Path=/"}, peer.baseUrl());
    LoginAccount::saveLoginAccountWithshopid("10001", "13800138000", "shop1234");
    // Read straight after the save, so it reflects the clock at that moment.
    const QDateTime firstExpiry = KQAccountTool::account()->expiresTime;

    // The next launch, three days later, in a new process without cookies.
    constexpr qint64 threeDaysMs = 3LL * 24 * 3600 * 1000;
    // 3 × 24 × 3600 × 1000 = 259,200,000 ms; the expiry check below expects exactly this shift, so
    // the expiry is measured from the clock at the time of the save.
    Clock::advance(threeDaysMs);
    // Clearing the jar stands for a new process, so only the saved copy can supply a session.
    KQHttpClient::clearCookies();
    PeerReply signedIn = PeerReply::json(kSignedIn);
    signedIn.setCookies = {"sid=fresh; Path=/"};
    // The reply sets sid=fresh, which the silent sign-in has to save along with the account.
    peer.reply("/login.do", signedIn);
    app->didFinishLaunching();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(KQAccountTool::account().has_value());
    EXPECT_EQ(KQAccountTool::account()->expiresTime, firstExpiry.addMSecs(threeDaysMs));

    // Every post puts the saved cookies back first: the saved copy must be the new session.
    peer.reply("/homepage/get.do", PeerReply::json(kSignedIn));
    // Any post will do; the peer sees sid=fresh only if the saved cookies were replaced by the new
    // session.
    KQHttpClientList::request_HomepageBlock({});
    const std::optional<PeerRequest> next = peer.waitForRequest("/homepage/get.do");
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->cookies.value("sid"), "fresh");
    // Lets the homepage reply finish so that nothing is still in flight when the fixture tears
    // down.
    ASSERT_TRUE(settle());
}

TEST_F(ShellTest, SilentSignInWithoutNetworkReturnsToSignInAndKeepsTheAccount) {
    LoginAccount::saveLoginAccountWithshopid("10001", "13800138000", "shop1234");
    PeerReply unavailable;
    // A 502 with no body counts as no network: the app goes back to sign-in, but the stored
    // account stays.
    unavailable.status = 502;
    peer.reply("/login.do", unavailable);
    app->didFinishLaunching();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(showsSignIn());
    EXPECT_TRUE(Toast::visibleTexts().contains("请检查网络连接"));
    EXPECT_TRUE(KQAccountTool::account().has_value());
}

// A refusal on the silent sign-in only shows the message: the tabs stay up and the stored password
// is still "old".
TEST_F(ShellTest, SilentSignInRefusedKeepsTheTabs) {
    LoginAccount::saveLoginAccountWithshopid("10001", "13800138000", "old");
    peer.reply("/login.do", PeerReply::json(R"({"status":"error","message":"密码已修改"})"));
    app->didFinishLaunching();
    ASSERT_TRUE(settle());
    EXPECT_NE(tabs(), nullptr);
    EXPECT_TRUE(Toast::visibleTexts().contains("密码已修改"));
    EXPECT_EQ(KQAccountTool::account()->userPassCode, "old");
}

TEST_F(ShellTest, TouchingATabSelectsItsStackAndColours) {
    // Shows the tab root directly, without a launch or an account.
    AppDelegate::showTabs();
    KQSRootVC* root = tabs();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->itmes.size(), 3);
    auto* shop = static_cast<TabBarButton*>(root->itmes[0]);
    auto* messages = static_cast<TabBarButton*>(root->itmes[1]);
    // Selected titles use (255, 79, 79) and the others (156, 162, 162); on first show tab 0 is
    // selected.
    EXPECT_EQ(shop->titleColor(), QColor(255, 79, 79));
    QTest::mouseClick(messages, Qt::LeftButton);
    EXPECT_EQ(root->currentIndex(), 1);
    EXPECT_EQ(messages->titleColor(), QColor(255, 79, 79));
    EXPECT_EQ(shop->titleColor(), QColor(156, 162, 162));
    // Touching the selected tab again leaves it selected.
    QTest::mouseClick(messages, Qt::LeftButton);
    EXPECT_EQ(root->selectedButton(), messages);
    EXPECT_EQ(root->currentIndex(), 1);
    EXPECT_EQ(messages->titleColor(), QColor(255, 79, 79));
    // Three buttons share the 375-wide bar, 125 each, so the second starts at x = 125 and is 49
    // high.
    EXPECT_EQ(messages->geometry(), QRect(125, 0, 125, 49));
}

// The sign-in screen in a window of its own, as the owner sees it.
class LoginScreenTest : public ShellTest {
protected:
    // KQSLoginVC::login() returns the same screen to every test, so any text, focus or lift left
    // by an earlier test is cleared here.
    void SetUp() override {
        ShellTest::SetUp();
        AppDelegate::showSignIn();
        login = KQSLoginVC::login();
        login->userIdField->clear();
        login->passwordField->clear();
        login->loginBtn->setEnabled(false);
        login->endEditing();
        QTRY_VERIFY(!Keyboard::instance()->isRisen());
        // The shift is animated and can lag behind isLifted(), so this waits until the drawn
        // offset matches the lifted state, either -kKeyboardLift or 0.
        QTRY_COMPARE(login->drawnShift(), login->isLifted() ? -KQSLoginVC::kKeyboardLift : 0);
    }
    // Clicks 5 px in from the widget's top-left corner rather than at its centre.
    void touch(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    KQSLoginVC* login = nullptr;
};

// The button's state is worked out only when editing begins. Typing leaves it alone, and the last
// touch turns it on because "abc" is now in the password field.
TEST_F(LoginScreenTest, LoginButtonFollowsTheFieldsWhenEditingBegins) {
    touch(login->userIdField);
    EXPECT_FALSE(login->loginBtn->isEnabled());
    touch(login->passwordField);
    EXPECT_FALSE(login->loginBtn->isEnabled());
    QTest::keyClicks(login->passwordField, "abc");
    EXPECT_FALSE(login->loginBtn->isEnabled()) << "typing alone changes nothing";
    touch(login->userIdField);
    EXPECT_TRUE(login->loginBtn->isEnabled());
}

// Beginning to edit the account field empties it; moving on to the password field keeps what was
// typed since then.
TEST_F(LoginScreenTest, TouchingTheAccountFieldEmptiesIt) {
    login->userIdField->setText(QStringLiteral("13800138000"));
    touch(login->userIdField);
    EXPECT_EQ(login->userIdField->text(), "");
    QTest::keyClicks(login->userIdField, "138");
    touch(login->passwordField);
    EXPECT_EQ(login->userIdField->text(), "138");
    EXPECT_TRUE(login->loginBtn->isEnabled());
}

// Focus that comes back when a pop-up closes does not count as beginning to edit, so the text
// survives; focus that arrives by keyboard, as with backtab below, does.
TEST_F(LoginScreenTest, FocusComingBackFromAPopUpMenuKeepsWhatWasTyped) {
    touch(login->userIdField);
    QTest::keyClicks(login->userIdField, "13800138000");
    // The field's own menu (Copy, Select All) is a pop-up that takes focus while it is open.
    QMenu menu;
    menu.addAction(QStringLiteral("全选"));
    menu.popup(login->userIdField->mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.close();
    QTRY_VERIFY(login->userIdField->hasFocus());
    EXPECT_EQ(login->userIdField->text(), "13800138000");

    // The keyboard moving into the field begins editing, as a touch does.
    login->passwordField->setFocus(Qt::MouseFocusReason);
    // Focus goes to the password field first so that the backtab gives the account field a real
    // focus change.
    login->userIdField->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(login->userIdField->text(), "");
}

// Two touches in a row lift the view only once, by kKeyboardLift and never twice that; the logo
// moves by the same amount.
TEST_F(LoginScreenTest, KeyboardLiftsTheViewOnceAndABackgroundTouchLowersIt) {
    const int logoTop = login->LOGOView->y();
    touch(login->userIdField);
    touch(login->passwordField);
    EXPECT_TRUE(login->isLifted());
    QTRY_COMPARE(login->drawnShift(), -KQSLoginVC::kKeyboardLift);
    EXPECT_EQ(login->LOGOView->y(), logoTop - KQSLoginVC::kKeyboardLift);
    // (10, 600) lies on the background below the form, where no field or button sits.
    QTest::mouseClick(login, Qt::LeftButton, {}, QPoint(10, 600));
    EXPECT_FALSE(login->isLifted());
    QTRY_COMPARE(login->drawnShift(), 0);
    EXPECT_EQ(login->LOGOView->y(), logoTop);
}

TEST_F(LoginScreenTest, GoingToTheBackgroundClosesTheKeyboard) {
    touch(login->passwordField);
    ASSERT_TRUE(Keyboard::instance()->isRisen());
    // Going to the background ends editing, which drops the keyboard and lowers the view.
    app->applicationDidEnterBackground();
    EXPECT_FALSE(login->passwordField->hasFocus());
    EXPECT_FALSE(login->isLifted());
}

TEST_F(LoginScreenTest, LayoutFollowsTheScreenTable) {
    // On the 375 × 667 screen the 90-wide logo is centred: (375 - 90) / 2 = 142.5, drawn at 142.
    EXPECT_EQ(login->LOGOView->geometry(), QRect(142, 92, 90, 90));
    // 25 px side margins leave 375 - 50 = 325 for the field panel and the button.
    EXPECT_EQ(login->textBarView->geometry(), QRect(25, 249, 325, 101));
    EXPECT_EQ(login->userIdField->geometry().height(), 50);
    EXPECT_EQ(login->userIconView->x(), 12);
    EXPECT_EQ(login->userIdField->x(), 12 + login->userIconView->width() + 12);
    EXPECT_EQ(login->loginBtn->geometry(), QRect(25, 368, 325, 50));
    // QRect::right() is left + width - 1, so a 25 px right margin gives 375 - 25 - 1.
    EXPECT_EQ(login->forgetBtn->geometry().right(), 375 - 25 - 1);
    EXPECT_EQ(login->forgetBtn->geometry().top(), 429);
    // The footer is 20 high and sits 24 above the bottom edge: 667 - 24 - 20 = 623.
    EXPECT_EQ(login->buttomTitleLabel->geometry(), QRect(0, 667 - 24 - 20, 375, 20));
    EXPECT_EQ(login->userIdField->placeholderText(), "请输入账号");
    EXPECT_EQ(login->passwordField->echoMode(), QLineEdit::Password);
}

} // namespace
