/*
 * Drives the whole app through E2EFixture: each test calls launch() and then signIn(), and checks
 * the screen shown, the tab controller from tabs() and the account KQAccountTool keeps stored. The
 * cases are a first launch, a relaunch that signs in silently, a relaunch with the service
 * stopped, and a wrong password.
 */
#include "service/KQAccountTool.h"
#include "support/E2EFixture.h"

namespace {

class SignInE2E : public E2EFixture {};

TEST_F(SignInE2E, FirstLaunchAsksForTheAccountAndSignsIn) {
    launch();
    EXPECT_TRUE(showsSignIn());
    // A count of zero proves launching alone opened no request.
    EXPECT_EQ(KQRequest::openCount(), 0) << "nothing is sent before the owner signs in";

    signIn();
    ASSERT_NE(tabs(), nullptr);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    const std::optional<KQAccount> account = KQAccountTool::account();
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->userid, kMobile);
    EXPECT_EQ(account->userPassCode, kPassword);
    EXPECT_FALSE(account->shop_id.isEmpty());
}

TEST_F(SignInE2E, RelaunchShowsTheTabsAtOnceAndSignsInSilently) {
    launch();
    signIn();
    ASSERT_NE(tabs(), nullptr);
    const QDateTime firstExpiry = KQAccountTool::account()->expiresTime;

    // Clearing the cookies first means any cookie seen after settle() must come from the
    // relaunch's own sign-in.
    KQHttpClient::clearCookies();
    launch();
    EXPECT_NE(tabs(), nullptr) << "the tabs come before the reply";
    EXPECT_TRUE(settle());
    EXPECT_NE(tabs(), nullptr);
    // GE rather than EQ, since the fresh session may carry the same expiry or a later one.
    EXPECT_GE(KQAccountTool::account()->expiresTime, firstExpiry);
    EXPECT_FALSE(KQHttpClient::cookies().isEmpty()) << "the silent sign-in took a fresh session";
}

TEST_F(SignInE2E, RelaunchWithTheServiceStoppedReturnsToSignInAndKeepsTheAccount) {
    launch();
    signIn();
    ASSERT_NE(tabs(), nullptr);
    stopService();

    launch();
    // The return to sign-in only follows the failed reply, so it is waited for instead of checked
    // at once.
    ASSERT_TRUE(waitUntil([this] { return showsSignIn(); }));
    EXPECT_TRUE(Toast::visibleTexts().contains("请检查网络连接"));
    // A failed silent sign-in leaves the stored account in place.
    EXPECT_TRUE(KQAccountTool::account().has_value());
}

TEST_F(SignInE2E, WrongPasswordShowsTheServiceMessage) {
    launch();
    signIn(kMobile, "not-the-password");
    EXPECT_TRUE(showsSignIn());
    EXPECT_TRUE(Toast::visibleTexts().contains("手机号或密码错误"));
    EXPECT_FALSE(KQAccountTool::account().has_value());
}

} // namespace
