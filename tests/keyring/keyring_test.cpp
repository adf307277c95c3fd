/*
 * Checks where the sign-in password ends up under each of the three keyring modes the runner sets.
 * It drives the account tool, the login saver, the logout screen and the launch path through a
 * fixture that fakes the server. The tests share one guard object and wait on the keyring through
 * keyringPassword. That helper relies on the keyring serving calls in order, so a read issued
 * after a save or delete returns only once those have finished. TearDown deletes the account and
 * waits the same way, so no stored password carries into the next test.
 */
#include "app/AppDelegate.h"
#include "app/KQLogoutVC.h"
#include "app/KQSRootVC.h"
#include "platform/Alert.h"
#include "service/KQAccountTool.h"
#include "service/Keyring.h"
#include "service/LoginAccount.h"
#include "support/ScreenFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QPushButton>

// Run by CTest through keyring-session.sh: with a Secret Service on a D-Bus session of the test's
// own (SHOP_KEYRING=present), with one that cannot store (unusable) and with no session bus at
// all (absent).
namespace {

constexpr const char* kMobile = "13800138000";
// Carries a space, characters with meaning in form encoding and non-ASCII text, so the checks fail
// if the keyring, the account file or the sign-in form alters any of them; its ASCII start is also
// searched for on its own.
constexpr const char* kPassword = "Pa55 &=+ 秘密";

bool keyringExpected() {
    // Only the present mode has a keyring that stores; unusable and absent both keep the password
    // in the file, so the tests treat them alike.
    return qEnvironmentVariable("SHOP_KEYRING") == QLatin1String("present");
}

QByteArray fileContent() {
    QFile file(KQAccountTool::accountFilePath());
    // An empty array when no account file exists, so the contains checks simply fail to match
    // after a sign-out instead of erroring.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keyring's answer; the keyring carries out calls in order, so this also waits for every
// call made before it.
std::optional<QString> keyringPassword(QObject* guard) {
    bool answered = false;
    std::optional<QString> password;
    Keyring::readPassword(guard, [&](std::optional<QString> stored) {
        answered = true;
        password = std::move(stored);
    });
    // Spins the event loop for up to 30 seconds so the keyring's callback can run; on timeout the
    // test is marked failed and nullopt comes back, the same value an empty keyring gives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000)) << "the keyring never answered";
    return password;
}

// Collects every log line written while it lives.
class LogCapture {
public:
    // Clears what an earlier capture gathered and installs a handler that records each message.
    // The handler is a lambda without captures so it converts to the plain function pointer Qt
    // expects, which is why the lines and the count live in function statics rather than members.
    LogCapture() {
        lines().clear();
        warnings() = 0;
        previous_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                lines().append(text);
                // Counts every message above info (warnings, criticals and fatals), so a test can
                // demand that a fallback stays silent.
                warnings() += type != QtDebugMsg && type != QtInfoMsg;
            });
    }
    // Restores the handler that was installed before, so nested captures must end in reverse
    // order; the recorded lines stay readable until the next capture clears them.
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }
    static int& warnings() {
        static int count = 0;
        return count;
    }

private:
    QtMessageHandler previous_;
};

} // namespace

class KeyringTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        const QString mode = qEnvironmentVariable("SHOP_KEYRING");
        ASSERT_TRUE(mode == "present" || mode == "unusable" || mode == "absent")
            << "run through CTest";
        // Only the absent mode may run without a session bus address, so a misconfigured runner
        // fails here rather than sending a test down the wrong branch.
        ASSERT_EQ(mode == "absent", qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    }

    void TearDown() override {
        KQAccountTool::deleteAccount();
        // Waits for the deletion to reach the keyring, so the next test starts with no entry left
        // over.
        keyringPassword(&guard);
        ScreenFixture::TearDown();
    }

    // Saves as a sign-in does and waits until the keyring took the password or refused it.
    void save(const QString& password = kPassword) {
        ASSERT_TRUE(LoginAccount::saveLoginAccountWithshopid("s1", kMobile, password));
        keyringPassword(&guard);
    }

    // Asks the account tool, which answers from the keyring or the file; returns nullopt at once
    // when no account is saved, and otherwise blocks for up to 30 seconds like keyringPassword.
    std::optional<QString> storedPassword() {
        const std::optional<KQAccount> account = KQAccountTool::account();
        if (!account) {
            return std::nullopt;
        }
        bool answered = false;
        std::optional<QString> password;
        KQAccountTool::password(*account, &guard, [&](std::optional<QString> found) {
            answered = true;
            password = std::move(found);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000));
        return password;
    }

    // An account file as the version before the keyring wrote it: the password inside.
    void writeEarlierFile(const QString& password) {
        KQAccount account = KQAccount::accountWithDict(QJsonObject{{"expires_in", "2592000"},
                                                                   {"shop_id", "s1"},
                                                                   {"userid", kMobile},
                                                                   {"userPassCode", password}});
        account.expiresTime = QDateTime(QDate(2016, 5, 18), QTime(9, 0), Qt::UTC);
        QFile file(KQAccountTool::accountFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written directly with encode rather than through the saver, so the keyring is never
        // asked to store this password.
        file.write(account.encode());
    }

    QObject guard;
};

TEST_F(KeyringTest, TheSavedPasswordGoesToTheKeyringWhereOneRunsElseStaysInTheFile) {
    LogCapture capture;
    save();
    const std::optional<KQAccount> account = KQAccountTool::account();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->userid, kMobile);
    EXPECT_EQ(account->shop_id, "s1");
    // Holds in every mode: whoever reads the password cannot tell where it was kept.
    EXPECT_EQ(storedPassword(), kPassword);
    if (keyringExpected()) {
        EXPECT_EQ(keyringPassword(&guard), kPassword);
        // In present mode the saved account's field is empty, and the raw file must hold neither
        // the UTF-8 bytes of the password nor its ASCII start.
        EXPECT_EQ(account->userPassCode, "");
        EXPECT_FALSE(fileContent().contains(QString(kPassword).toUtf8()));
        EXPECT_FALSE(fileContent().contains("Pa55"));
    } else {
        EXPECT_EQ(keyringPassword(&guard), std::nullopt);
        EXPECT_EQ(account->userPassCode, kPassword);
    }
    EXPECT_TRUE(Toast::visibleTexts().isEmpty()) << "the owner is told nothing either way";
    // Even in the unusable and absent modes the fallback logs nothing above info; the printed
    // lines explain any failure.
    EXPECT_EQ(LogCapture::warnings(), 0) << LogCapture::lines().join('\n').toStdString();
    for (const QString& line : LogCapture::lines()) {
        EXPECT_FALSE(line.contains("Pa55")) << line.toStdString();
    }
}

TEST_F(KeyringTest, AnEarlierAccountFileIsReadAndMovesToTheKeyringOnTheNextSave) {
    writeEarlierFile("old secret");
    ASSERT_TRUE(KQAccountTool::account());
    EXPECT_EQ(storedPassword(), "old secret") << "read from the file at once";

    // Saving the same password again is what moves it: in present mode it leaves the file,
    // otherwise it stays there.
    save("old secret");
    EXPECT_EQ(KQAccountTool::account()->userPassCode, keyringExpected() ? "" : "old secret");
    EXPECT_EQ(fileContent().contains("old secret"), !keyringExpected());
    EXPECT_EQ(storedPassword(), "old secret");
}

TEST_F(KeyringTest, ThePasswordTheKeyringGaveIsSavedAgainWithoutTouchingTheFile) {
    save();
    ASSERT_EQ(storedPassword(), kPassword);
    // Same user and password under another shop; the field is checked as soon as the call returns,
    // so in present mode the saver must clear it without waiting for the keyring.
    ASSERT_TRUE(LoginAccount::saveLoginAccountWithshopid("s2", kMobile, kPassword));
    EXPECT_EQ(KQAccountTool::account()->shop_id, "s2");
    EXPECT_EQ(KQAccountTool::account()->userPassCode, keyringExpected() ? "" : kPassword)
        << "at once, before the keyring was asked anything";
    EXPECT_EQ(storedPassword(), kPassword);
}

TEST_F(KeyringTest, ANewPasswordReplacesTheOldOneWhereverItIsKept) {
    save("first");
    save("second");
    EXPECT_EQ(storedPassword(), "second");
    // Holds in both modes: in present mode the file never held it, otherwise the second save
    // overwrote it.
    EXPECT_FALSE(fileContent().contains("first"));
}

TEST_F(KeyringTest, SigningOutRemovesTheKeyringEntryAndTheFile) {
    save();
    // A successful reply to the server's sign-out call, so confirming the alert completes the
    // sign-out.
    peer.reply("logout.do", success());
    auto* logout = new KQLogoutVC;
    open(logout);
    QTest::mouseClick(logout->logoutBtn, Qt::LeftButton);
    ASSERT_FALSE(Alert::presented().isEmpty());
    // Picks the confirming choice of the sign-out alert.
    Alert::presented().last()->trigger(QStringLiteral("确定"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(peer.count("logout.do"), 1);
    EXPECT_FALSE(QFile::exists(KQAccountTool::accountFilePath()));
    // The keyring read is issued after the sign-out, so it returns only once the deletion has run.
    EXPECT_EQ(keyringPassword(&guard), std::nullopt);
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
}

TEST_F(KeyringTest, SigningOutRightAfterASaveLeavesNoPasswordAnywhere) {
    ASSERT_TRUE(LoginAccount::saveLoginAccountWithshopid("s1", kMobile, kPassword));
    KQAccountTool::deleteAccount(); // before the keyring has answered the save
    // Because the keyring serves calls in order, the pending store runs before the delete, and no
    // entry is left.
    EXPECT_EQ(keyringPassword(&guard), std::nullopt);
    EXPECT_FALSE(QFile::exists(KQAccountTool::accountFilePath()));
}

TEST_F(KeyringTest, ALaunchWithASavedAccountSignsInSilentlyWithThePassword) {
    save();
    peer.reply("login.do", success(QJsonObject{{"shop_id", "s1"}}));
    AppDelegate app(window.get());
    app.didFinishLaunching();
    EXPECT_NE(qobject_cast<KQSRootVC*>(window->root()), nullptr) << "the tabs come at once";
    const std::optional<PeerRequest> login = peer.waitForRequest("login.do", 30000);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->field("mobile"), kMobile);
    // The sign-in form carries the password fetched from wherever it was kept, not an empty field.
    EXPECT_EQ(login->field("password"), kPassword);
    EXPECT_TRUE(settle());
    // Waits for the keyring write of the account that the silent sign-in saved again, before
    // reading it back.
    keyringPassword(&guard);
    EXPECT_EQ(storedPassword(), kPassword) << "the silent sign-in saved the account again";
    EXPECT_NE(qobject_cast<KQSRootVC*>(window->root()), nullptr);
}

TEST_F(KeyringTest, AnAccountWhosePasswordTheKeyringLostLaunchesIntoSignIn) {
    if (!keyringExpected()) {
        GTEST_SKIP() << "without a keyring the file always keeps the password";
    }
    save();
    // Removes only the keyring entry; in present mode the file holds no password, so the saved
    // account now has none anywhere.
    Keyring::deletePassword();
    AppDelegate app(window.get());
    app.didFinishLaunching();
    // The launch ends on a navigation stack with the sign-in screen on top instead of the tabs.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            auto* stack = qobject_cast<NavigationStack*>(window->root());
            return stack && stack->top() == KQSLoginVC::login();
        },
        30000));
    EXPECT_EQ(peer.count("login.do"), 0) << "no sign-in with an empty password";
}
