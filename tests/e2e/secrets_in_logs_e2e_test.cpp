/*
 * Checks end to end that no password, security code or session cookie value appears in anything
 * the process prints or logs. OutputCapture points the standard output and error descriptors at a
 * temporary file, and FullLogging turns on debug output for every category and collects each
 * message in a static list. Both restore the previous state when destroyed. The test signs in,
 * relaunches with a silent sign-in and recovers the password under both, noting cookie values at
 * each stage. It then removes the demo service's forwarded lines and searches the rest for each
 * secret, percent-encoded passwords included.
 */
#include "app/ForgetPasswordVC.h"
#include "app/ModifiedCompleteVC.h"
#include "app/changePasswordVC.h"
#include "platform/CountDownButton.h"
#include "service/KQAccountTool.h"
#include "support/ClientCookies.h"
#include "support/E2EFixture.h"

#include <QLoggingCategory>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace {

// Everything the process writes to its standard output and error while it lives, printf and
// the shop service's forwarded lines included.
class OutputCapture {
public:
    OutputCapture() {
        EXPECT_TRUE(file_.open());
        // Flushing before redirecting keeps earlier buffered text out of the capture; the saved
        // descriptors are what stop restores.
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut_ = dup(STDOUT_FILENO);
        savedErr_ = dup(STDERR_FILENO);
        // Both streams go to the same file, so the capture holds standard output and error
        // together.
        dup2(file_.handle(), STDOUT_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    // A failure reported while capturing would be lost with the capture: it is shown then.
    ~OutputCapture() {
        const QString captured = stop();
        if (::testing::Test::HasFailure()) {
            std::fputs(captured.toUtf8().constData(), stdout);
        }
    }

    QString stop() {
        // The descriptors are restored only on the first call, since savedOut_ becomes -1. Each
        // call rereads the whole file from the start, so the destructor's call after an explicit
        // stop still returns the full text.
        if (savedOut_ >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(savedOut_, STDOUT_FILENO);
            dup2(savedErr_, STDERR_FILENO);
            close(savedOut_);
            close(savedErr_);
            savedOut_ = savedErr_ = -1;
        }
        file_.seek(0);
        return QString::fromUtf8(file_.readAll());
    }

private:
    QTemporaryFile file_;
    int savedOut_ = -1;
    int savedErr_ = -1;
};

// Every message of every logging category, debug included, while it lives.
class FullLogging {
public:
    FullLogging() {
        // The list is static and would otherwise still hold the previous test's messages.
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // A lambda without captures converts to QtMessageHandler, which is why the list is reached
        // through a static function. Messages are only collected, not passed to the previous
        // handler, while this object lives.
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext& context, const QString& text) {
                lines().append(QStringLiteral("%1: %2").arg(context.category, text));
            });
    }
    ~FullLogging() {
        qInstallMessageHandler(previous_);
        // An empty rule string removes the debug rule set in the constructor.
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    QtMessageHandler previous_;
};

class SecretsInLogsE2E : public E2EFixture {
protected:
    static void type(QLineEdit* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClicks(field, text);
    }
    // Every stage here happens before a tab screen exists or after it is gone, so the window's
    // root is the stack.
    NavigationStack* stack() const { return qobject_cast<NavigationStack*>(window->root()); }
    template <class S> S* topAs() {
        EXPECT_TRUE(waitUntil([this] { return qobject_cast<S*>(stack()->top()) != nullptr; }));
        stack()->finishTransition();
        EXPECT_TRUE(settle());
        return qobject_cast<S*>(stack()->top());
    }
    void noteCookies() {
        // Values are noted after each sign-in because each session brings its own cookies; the set
        // drops duplicates.
        for (const QNetworkCookie& cookie : clientCookies()) {
            cookieValues.insert(QString::fromUtf8(cookie.value()));
        }
    }

    // From the sign-in screen and back: a code asked for, checked and a new password set;
    // returns the code the shop service printed.
    QString recover(const QString& newPassword) {
        QTest::mouseClick(KQSLoginVC::login()->forgetBtn, Qt::LeftButton);
        auto* verify = topAs<ForgetPasswordVC>();
        EXPECT_NE(verify, nullptr);
        if (!verify) {
            return {};
        }
        type(verify->userIdField, kMobile);
        QTest::mouseClick(verify->countDownCode, Qt::LeftButton);
        const QRegularExpression printed(
            QStringLiteral("security code for %1: ([0-9]{6})").arg(kMobile));
        QRegularExpressionMatch code;
        EXPECT_TRUE(waitUntil([&] {
            // Matches the first code line in the service output; recover runs once in this test.
            code = printed.match(service->printed());
            return code.hasMatch();
        }));
        // If no code was found, an empty capture is typed, the reset screen does not appear, and
        // the EXPECTs record it.
        type(verify->passwordField, code.captured(1));
        QTest::mouseClick(verify->nextBtn, Qt::LeftButton);
        auto* reset = topAs<changePasswordVC>();
        EXPECT_NE(reset, nullptr);
        if (reset) {
            type(reset->userIdField, newPassword);
            type(reset->passwordField, newPassword);
            QTest::mouseClick(reset->nextBtn, Qt::LeftButton);
            auto* done = topAs<ModifiedCompleteVC>();
            EXPECT_NE(done, nullptr) << "the password was reset";
            if (done) {
                QTest::mouseClick(done->backLoginBtn, Qt::LeftButton);
                EXPECT_TRUE(waitUntil([this] { return showsSignIn(); }));
            }
        }
        return code.captured(1);
    }

    QSet<QString> cookieValues;
};

// The shop service's own lines (security codes among them) reach our output because the demo
// passes them on; they are the service's, so each is taken out once before searching.
QString withoutServiceLines(QString output, const QString& serviceOutput) {
    // Each service line removes only its first occurrence. For example, a code line printed once
    // by the service and once more by the program leaves one copy to be found.
    for (const QString& line : serviceOutput.split('\n', Qt::SkipEmptyParts)) {
        const qsizetype at = output.indexOf(line);
        if (at >= 0) {
            output.remove(at, line.size());
        }
    }
    return output;
}

TEST_F(SecretsInLogsE2E, NoPasswordCodeOrCookieValueIsEverPrintedOrLogged) {
    const QString newPassword = QStringLiteral("Renewed+9");
    QString code;
    QString output;
    {
        OutputCapture capture;
        FullLogging logging;
        launch();
        signIn();
        ASSERT_NE(tabs(), nullptr);
        noteCookies();
        // The stored password must leave the account record only when the environment reports a
        // keyring.
        if (qEnvironmentVariable("SHOP_KEYRING") == QLatin1String("present")) {
            ASSERT_TRUE(waitUntil([] { return KQAccountTool::account()->userPassCode.isEmpty(); }))
                << "the keyring took the password, so the relaunch reads it from there";
        }

        // Dropping cookies before relaunching makes the silent sign-in take a fresh session, whose
        // values are noted too.
        KQHttpClient::clearCookies();
        launch();
        ASSERT_TRUE(waitUntil([] { return !clientCookies().isEmpty(); }))
            << "the silent sign-in took a session";
        EXPECT_TRUE(settle());
        noteCookies();

        // Deleting the stored account makes the next launch show sign-in, where recovery starts.
        KQAccountTool::deleteAccount();
        launch();
        ASSERT_TRUE(showsSignIn());
        code = recover(newPassword);
        signIn(kMobile, newPassword);
        EXPECT_NE(tabs(), nullptr) << "the new password signs in";
        noteCookies();
        // Closing the app before stopping the capture lets shutdown output be searched as well.
        closeApp();
        output = capture.stop();
    }
    // Without a code, cookie values or log lines, every search below would pass without testing
    // anything.
    ASSERT_FALSE(code.isEmpty());
    ASSERT_FALSE(cookieValues.isEmpty());
    ASSERT_FALSE(FullLogging::lines().isEmpty()) << "logging was on";
    const QString everything =
        withoutServiceLines(output, service->printed()) + FullLogging::lines().join('\n');

    QStringList secrets{kPassword, newPassword};
    for (const QString& password : {QString(kPassword), newPassword}) {
        // Percent-encoded forms catch a password written inside a request body or URL; "Renewed+9"
        // becomes "Renewed%2B9".
        secrets << QString::fromLatin1(password.toUtf8().toPercentEncoding());
    }
    secrets += cookieValues.values();
    for (const QString& secret : secrets) {
        EXPECT_FALSE(everything.contains(secret)) << secret.toStdString();
    }
    // The lookarounds match the code only as a whole number, ignoring the same six digits inside a
    // longer run such as a timestamp.
    const QRegularExpression codeAlone(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(code));
    EXPECT_FALSE(codeAlone.match(everything).hasMatch()) << "the security code";
}

} // namespace
