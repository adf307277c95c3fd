#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Running processes whose command line names the folder; one that ended and only waits for its
// parent to collect it (a zombie) is not running.
QList<qint64> processesNaming(const QString& folder) {
    QList<qint64> found;
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile commandLine("/proc/" + entry + "/cmdline");
        if (!isProcess || !commandLine.open(QIODevice::ReadOnly) ||
            !commandLine.readAll().contains(folder.toLocal8Bit())) {
            continue;
        }
        QFile status("/proc/" + entry + "/stat");
        const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
        const qsizetype nameEnd = text.lastIndexOf(')');
        if (nameEnd > 0 && text.mid(nameEnd + 2, 1) == "Z") {
            continue;
        }
        found.append(pid);
    }
    return found;
}

// The program started as the owner starts it with --demo, its data in a folder of its own.
class DemoLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("SHOP_SERVICE_BIN", SHOP_SERVICE_BINARY);
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    void TearDown() override {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(10000);
        }
    }

    // Starts the program; true once its demo service is up.
    bool startApp(const QStringList& options = {}) {
        app.start(SHOPOWNER_BINARY, QStringList{"--demo"} + options);
        if (!app.waitForStarted(10000)) {
            return false;
        }
        QByteArray printed;
        while (!printed.contains("demo shop at")) {
            if (!app.waitForReadyRead(60000)) {
                return false;
            }
            printed += app.readAllStandardOutput();
        }
        return true;
    }

    bool demoServiceEnds() {
        return QTest::qWaitFor([this] { return processesNaming(home.path()).isEmpty(); }, 15000);
    }

    QTemporaryDir home;
    QProcess app;
};

struct Ending {
    const char* name;
    std::function<void(QProcess&)> end;
    bool clean; // the program quits by itself, with status 0
};

TEST_F(DemoLifetimeTest, TheDemoServiceEndsHoweverTheProgramEnds) {
    const QList<Ending> endings{
        {"SIGTERM", [](QProcess& p) { p.terminate(); }, true},
        {"SIGINT", [](QProcess& p) { ::kill(pid_t(p.processId()), SIGINT); }, true},
        {"SIGKILL", [](QProcess& p) { p.kill(); }, false},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        ASSERT_TRUE(startApp());
        ASSERT_EQ(processesNaming(home.path()).size(), 1) << "one demo service runs";
        ending.end(app);
        ASSERT_TRUE(app.waitForFinished(15000));
        if (ending.clean) {
            EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(app.exitCode(), 0);
        }
        EXPECT_TRUE(demoServiceEnds());
    }
}

TEST_F(DemoLifetimeTest, TheDemoServiceEndsWhenTheEventLoopEnds) {
    // Taking a picture of the first frame ends the event loop as closing the window does.
    ASSERT_TRUE(startApp({"--screenshot", home.filePath("first.png")}));
    ASSERT_TRUE(app.waitForFinished(60000));
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(home.filePath("first.png")));
    EXPECT_TRUE(demoServiceEnds());
}

} // namespace
