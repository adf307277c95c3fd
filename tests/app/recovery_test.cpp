/*
 * GoogleTest cases that drive the password-recovery and sign-out screens through a real phone
 * window against a scripted service peer. RecoveryTest starts on the sign-in stack. Its helpers
 * open the verify screen by clicking the forget button, push a reset screen that already holds a
 * number and a code, wait for every request to finish, and finish stack transitions before reading
 * the top screen. Each case scripts the peer's reply for one path and then checks the fields sent,
 * the toasts shown and the screen left on top. SignOutTest adds a signed-in state with a session
 * cookie, a saved account and cached defaults, and pushes the logout screen onto the tab stack.
 */
#include "app/AppDelegate.h"
#include "app/ForgetPasswordVC.h"
#include "app/KQLogoutVC.h"
#include "app/KQSLoginVC.h"
#include "app/KQSNavigtionVC.h"
#include "app/KQSRootVC.h"
#include "app/ModifiedCompleteVC.h"
#include "app/changePasswordVC.h"
#include "platform/Alert.h"
#include "platform/CountDownButton.h"
#include "platform/PhoneWindow.h"
#include "service/KQAccountTool.h"
#include "service/KQCookies.h"
#include "service/LoginAccount.h"
#include "support/ServiceFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkCookie>
#include <QPushButton>
#include <QTest>

namespace {

// Body of an accepted request.
const QByteArray kSuccess = R"({"status":"success","message":"","data":{}})";

PeerReply refused(const QByteArray& message) {
    // The message is spliced in raw, so it must not contain a double quote or a backslash.
    return PeerReply::json(R"({"status":"error","message":")" + message + "\"}");
}

// A reply that drops the connection without answering.
PeerReply unreachable() {
    PeerReply reply;
    reply.dropConnection = true;
    return reply;
}

// The sign-in stack in a phone window on a scripted service, as after a launch without an
// account.
class RecoveryTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        window = std::make_unique<PhoneWindow>();
        window->show();
        window->activateWindow();
        // Clicks need an active window, so the test stops here if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        AppDelegate::showSignIn();
    }
    void TearDown() override {
        AppDelegate::showSignIn();
        // The shared sign-in screen is detached before the window goes, so deleting the window
        // does not delete it with it.
        KQSLoginVC::login()->setParent(nullptr);
        window.reset();
        // Flushes objects queued with deleteLater before the fixture tears down the service.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ServiceFixture::TearDown();
    }

    NavigationStack* stack() const {
        // After showTabs the root is the tab controller and the current tab's stack is used;
        // otherwise the root is the stack itself.
        if (auto* tabs = qobject_cast<KQSRootVC*>(window->root())) {
            return tabs->currentStack();
        }
        return qobject_cast<NavigationStack*>(window->root());
    }
    template <class S> S* top() const {
        // Pushes and pops animate, so the transition is finished before the top screen is read.
        stack()->finishTransition();
        return qobject_cast<S*>(stack()->top());
    }
    ForgetPasswordVC* openRecovery() {
        QTest::mouseClick(KQSLoginVC::login()->forgetBtn, Qt::LeftButton);
        return top<ForgetPasswordVC>();
    }
    changePasswordVC* openReset() {
        auto* reset = new changePasswordVC;
        // The number and code are set directly, skipping the verify step.
        reset->iphone = QStringLiteral("13800138000");
        reset->code = QStringLiteral("123456");
        qobject_cast<KQSNavigtionVC*>(stack())->pushViewController(reset, true);
        return top<changePasswordVC>();
    }
    // Waits until every request has been answered and handled.
    void settle() {
        // Fails after 5 seconds if any request is still open.
        ASSERT_TRUE(QTest::qWaitFor([] { return KQRequest::openCount() == 0; }, 5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void touch(QLineEdit* field) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
    }

    std::unique_ptr<PhoneWindow> window;
};

TEST_F(RecoveryTest, ForgetPasswordOpensTheVerifyScreenOnTheSignInStack) {
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify->titleLabel->text(), "验证手机");
    EXPECT_EQ(verify->userIdField->placeholderText(), "请输入手机号");
    EXPECT_EQ(verify->passwordField->placeholderText(), "请输入验证码");
    EXPECT_EQ(verify->nextBtn->text(), "下一步");
    EXPECT_FALSE(verify->nextBtn->isEnabled());
    EXPECT_EQ(verify->countDownCode->text(), "获取验证码");
    QTest::mouseClick(verify->backBtn, Qt::LeftButton);
    EXPECT_EQ(top<KQSLoginVC>(), KQSLoginVC::login());
}

TEST_F(RecoveryTest, NextFollowsTheFieldsAndTouchingTheNumberEmptiesIt) {
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    touch(verify->passwordField);
    EXPECT_FALSE(verify->nextBtn->isEnabled());
    touch(verify->userIdField);
    QTest::keyClicks(verify->userIdField, "13800138000");
    // Typing does not re-evaluate the button; touching another field does.
    EXPECT_FALSE(verify->nextBtn->isEnabled()) << "typing alone changes nothing";
    touch(verify->passwordField);
    EXPECT_TRUE(verify->nextBtn->isEnabled());
    touch(verify->userIdField);
    // Touching the number field empties it.
    EXPECT_TRUE(verify->userIdField->text().isEmpty());
}

TEST_F(RecoveryTest, AskingForACodeWithoutANumberSendsNothing) {
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    QTest::mouseClick(verify->countDownCode, Qt::LeftButton);
    EXPECT_TRUE(Toast::visibleTexts().contains("请输入手机号"));
    EXPECT_TRUE(verify->countDownCode->isEnabled());
    EXPECT_FALSE(verify->countDownCode->isCounting());
    EXPECT_EQ(KQRequest::openCount(), 0);
}

TEST_F(RecoveryTest, TheCountDownRunsSixtySecondsOnTheSteadyClock) {
    peer.reply("/forgot/getSecurityCode.do", PeerReply::json(kSuccess));
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    verify->userIdField->setText(QStringLiteral("13800138000"));
    QTest::mouseClick(verify->countDownCode, Qt::LeftButton);
    settle();
    EXPECT_EQ(peer.requests().first().field("mobile"), "13800138000");
    CountDownButton* button = verify->countDownCode;
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->titleColor(), QColor(175, 181, 186));
    // The countdown reads the test clock. After 1 s it shows 59, at 60 s it shows 0 and is still
    // disabled, and at 61 s it is enabled again with the retry title in red.
    Clock::advance(1000);
    EXPECT_EQ(button->text(), "59");
    EXPECT_TRUE(button->accessibleName().contains("59"));
    Clock::advance(59000);
    EXPECT_EQ(button->text(), "0");
    EXPECT_FALSE(button->isEnabled());
    Clock::advance(1000);
    EXPECT_EQ(button->text(), "重新获取");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->titleColor(), QColor(249, 81, 70));
}

// A refused or undelivered request sends no code: the button is usable again at once.
TEST_F(RecoveryTest, TheCountDownEndsAtOnceWhenNoCodeIsSent) {
    const QList<std::pair<const char*, PeerReply>> outcomes{
        {"refused", refused("该手机号尚未注册")},
        {"unreachable", unreachable()},
    };
    for (const auto& [name, reply] : outcomes) {
        SCOPED_TRACE(name);
        peer.reply("/forgot/getSecurityCode.do", reply);
        ForgetPasswordVC* verify = openRecovery();
        ASSERT_NE(verify, nullptr);
        verify->userIdField->setText(QStringLiteral("13900000000"));
        QTest::mouseClick(verify->countDownCode, Qt::LeftButton);
        settle();
        // With no code sent, the countdown ends at once and shows the retry title.
        EXPECT_FALSE(verify->countDownCode->isCounting());
        EXPECT_TRUE(verify->countDownCode->isEnabled());
        EXPECT_EQ(verify->countDownCode->text(), "重新获取");
        QTest::mouseClick(verify->backBtn, Qt::LeftButton);
        // Finishes the pop so the next outcome opens recovery again from the sign-in screen.
        stack()->finishTransition();
    }
}

TEST_F(RecoveryTest, TheCodeIsCheckedWithTheNumberAndOpensTheResetScreen) {
    peer.reply("/forgot/checkSecurityCode.do", PeerReply::json(kSuccess));
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    verify->userIdField->setText(QStringLiteral("13800138000"));
    verify->passwordField->setText(QStringLiteral("654321"));
    // Enabled directly, bypassing the field-touch logic that normally drives the button.
    verify->nextBtn->setEnabled(true);
    QTest::mouseClick(verify->nextBtn, Qt::LeftButton);
    settle();
    const PeerRequest sent = peer.requests().first();
    EXPECT_EQ(sent.field("mobile"), "13800138000");
    EXPECT_EQ(sent.field("security_code"), "654321");
    EXPECT_EQ(sent.field("need_captcha"), "false");
    auto* reset = top<changePasswordVC>();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->iphone, "13800138000");
    EXPECT_EQ(reset->code, "654321");
    EXPECT_EQ(reset->titleLabel->text(), "重置密码");
    EXPECT_EQ(reset->userIdField->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(reset->passwordField->echoMode(), QLineEdit::Normal);
}

TEST_F(RecoveryTest, ARefusedCodeStaysOnTheVerifyScreen) {
    peer.reply("/forgot/checkSecurityCode.do", refused("验证码错误或已过期"));
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    verify->userIdField->setText(QStringLiteral("13800138000"));
    verify->passwordField->setText(QStringLiteral("000000"));
    // Calls the handler directly rather than clicking the button.
    verify->forgetClick();
    settle();
    EXPECT_TRUE(Toast::visibleTexts().contains("验证码错误或已过期"));
    EXPECT_EQ(top<ForgetPasswordVC>(), verify);
}

TEST_F(RecoveryTest, PasswordsThatDifferOnlyInCaseAreRefusedBeforeSending) {
    changePasswordVC* reset = openReset();
    ASSERT_NE(reset, nullptr);
    reset->userIdField->setText(QStringLiteral("Secret1"));
    reset->passwordField->setText(QStringLiteral("secret1"));
    // Only the case differs, so the comparison is case-sensitive; the refusal shows a toast and
    // sends nothing.
    reset->forgetClick();
    EXPECT_TRUE(Toast::visibleTexts().contains("两次不一致"));
    EXPECT_EQ(KQRequest::openCount(), 0);
}

TEST_F(RecoveryTest, AnAcceptedResetConfirmsAndLeadsBackToSignIn) {
    peer.reply("/forgot/resetPassword.do", PeerReply::json(kSuccess));
    // Set before the reset so that, after returning to sign-in, the field can be checked to still
    // hold it.
    KQSLoginVC::login()->userIdField->setText(QStringLiteral("13800138000"));
    changePasswordVC* reset = openReset();
    ASSERT_NE(reset, nullptr);
    reset->userIdField->setText(QStringLiteral("newpass1"));
    reset->passwordField->setText(QStringLiteral("newpass1"));
    reset->forgetClick();
    settle();
    const PeerRequest sent = peer.requests().first();
    EXPECT_EQ(sent.field("mobile"), "13800138000");
    EXPECT_EQ(sent.field("security_code"), "123456");
    // The reset request is expected to carry this fixed captcha value along with the number, code
    // and new password.
    EXPECT_EQ(sent.field("captcha"), "8075");
    EXPECT_EQ(sent.field("password"), "newpass1");
    auto* done = top<ModifiedCompleteVC>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->titleLabel->text(), "设置成功");
    EXPECT_EQ(done->messageLabel->text(), "密码重置成功，请登录");
    QTest::mouseClick(done->backLoginBtn, Qt::LeftButton);
    EXPECT_EQ(top<KQSLoginVC>(), KQSLoginVC::login());
    // Going back to sign-in leaves only the sign-in screen on the stack.
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(KQSLoginVC::login()->userIdField->text(), "13800138000");
}

// Only "success" confirms; the service's refusal and a lost connection say why and stay.
TEST_F(RecoveryTest, ARefusedOrUndeliveredResetStaysWithTheReason) {
    struct Case {
        const char* name;
        PeerReply reply;
        QString toast;
    };
    const QList<Case> cases{
        {"weak password", refused("密码须为6到16位，且不含引号"), "密码须为6到16位，且不含引号"},
        {"wrong code", refused("验证码错误或已过期"), "验证码错误或已过期"},
        {"unreachable", unreachable(), "请检查网络连接"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.reply("/forgot/resetPassword.do", c.reply);
        changePasswordVC* reset = openReset();
        ASSERT_NE(reset, nullptr);
        reset->userIdField->setText(QStringLiteral("abc"));
        reset->passwordField->setText(QStringLiteral("abc"));
        reset->forgetClick();
        settle();
        EXPECT_TRUE(Toast::visibleTexts().contains(c.toast));
        EXPECT_EQ(top<changePasswordVC>(), reset);
        QTest::mouseClick(reset->backBtn, Qt::LeftButton);
        stack()->finishTransition();
        // Waits past the toast's lifetime so a toast from this case cannot satisfy the next case's
        // check.
        Clock::advance(2 * Toast::durationMs);
    }
}

TEST_F(RecoveryTest, DoneDoesNothingMoreWhileAResetIsOnItsWay) {
    PeerReply slow = PeerReply::json(kSuccess);
    // Delayed so the second click arrives while the first request is still open.
    slow.delayMs = 300;
    peer.reply("/forgot/resetPassword.do", slow);
    changePasswordVC* reset = openReset();
    ASSERT_NE(reset, nullptr);
    reset->userIdField->setText(QStringLiteral("newpass1"));
    reset->passwordField->setText(QStringLiteral("newpass1"));
    reset->nextBtn->setEnabled(true);
    QTest::mouseClick(reset->nextBtn, Qt::LeftButton);
    ASSERT_TRUE(reset->isResetting());
    QTest::mouseClick(reset->nextBtn, Qt::LeftButton);
    settle();
    // The second click sent nothing.
    EXPECT_EQ(peer.count("/forgot/resetPassword.do"), 1);
    EXPECT_NE(top<ModifiedCompleteVC>(), nullptr);
}

// Signed in with an account, cookies and the shop's cached values, on the sign-out screen.
class SignOutTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        // A session cookie for the scripted service's host.
        KQHttpClient::insertCookies({sessionCookie().toRawForm()});
        LoginAccount::saveLoginAccountWithshopid("10001", "13800138000", "shop1234");
        KQSLoginVC::login()->userIdField->setText(QStringLiteral("13800138000"));
        KQSLoginVC::login()->passwordField->setText(QStringLiteral("shop1234"));
        // Three cached shop keys that sign-out should remove, and one other key that it should
        // keep.
        for (const char* key : {"shopName", "userMoney", "GoodsCategory", "other"}) {
            Defaults::setValue(QString::fromLatin1(key), QStringLiteral("kept"));
        }
        // Switches the root to the tab controller, so stack() returns the current tab's stack.
        AppDelegate::showTabs();
        logout = new KQLogoutVC;
        qobject_cast<KQSNavigtionVC*>(stack())->pushViewController(logout, true);
        stack()->finishTransition();
    }
    QNetworkCookie sessionCookie() const {
        QNetworkCookie cookie("SHOPSESSION", "abc");
        cookie.setDomain(QStringLiteral("127.0.0.1"));
        cookie.setPath(QStringLiteral("/"));
        return cookie;
    }
    Alert* confirmation() {
        QTest::mouseClick(logout->logoutBtn, Qt::LeftButton);
        // The most recently presented alert, or nullptr when the click presented none.
        return Alert::presented().isEmpty() ? nullptr : Alert::presented().last();
    }

    KQLogoutVC* logout = nullptr;
};

TEST_F(SignOutTest, CancelSendsNothing) {
    Alert* alert = confirmation();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示信息");
    EXPECT_EQ(alert->message(), "您确定要退出账号嘛？");
    EXPECT_EQ(alert->actionTitles(), QStringList({"确定", "取消"}));
    alert->trigger(QStringLiteral("取消"));
    EXPECT_EQ(KQRequest::openCount(), 0);
    EXPECT_EQ(top<KQLogoutVC>(), logout);
}

TEST_F(SignOutTest, AcceptedSignOutLeavesNoCredentialsBehind) {
    peer.reply("/logout.do", PeerReply::json(kSuccess));
    confirmation()->trigger(QStringLiteral("确定"));
    settle();
    EXPECT_EQ(peer.requests().first().path, "/logout.do");
    EXPECT_EQ(top<KQSLoginVC>(), KQSLoginVC::login());
    EXPECT_FALSE(QFile::exists(KQAccountTool::accountFilePath()));
    EXPECT_FALSE(QFile::exists(KQCookies::copyFilePath()));
    EXPECT_TRUE(KQHttpClient::cookies().isEmpty());
    // Sign-out clears the password but keeps the number for the next sign-in.
    EXPECT_TRUE(KQSLoginVC::login()->passwordField->text().isEmpty());
    EXPECT_EQ(KQSLoginVC::login()->userIdField->text(), "13800138000");
    for (const char* key : {"shopName", "userMoney", "GoodsCategory"}) {
        EXPECT_FALSE(Defaults::contains(QString::fromLatin1(key))) << key;
    }
    EXPECT_TRUE(Defaults::contains(QStringLiteral("other")));
}

TEST_F(SignOutTest, RefusedOrUndeliveredSignOutKeepsTheOwnerSignedIn) {
    const QList<std::pair<const char*, PeerReply>> outcomes{
        {"refused", refused("服务繁忙")},
        {"unreachable", unreachable()},
    };
    for (const auto& [name, reply] : outcomes) {
        SCOPED_TRACE(name);
        peer.reply("/logout.do", reply);
        confirmation()->trigger(QStringLiteral("确定"));
        settle();
        EXPECT_EQ(top<KQLogoutVC>(), logout);
        EXPECT_TRUE(KQAccountTool::account().has_value());
        EXPECT_TRUE(QFile::exists(KQCookies::copyFilePath()));
        // A failed sign-out leaves the sign-in fields as they were.
        EXPECT_EQ(KQSLoginVC::login()->passwordField->text(), "shop1234");
    }
}

} // namespace
