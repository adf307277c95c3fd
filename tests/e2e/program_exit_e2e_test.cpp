#include "app/DemoService.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The program itself, signed in to a shop service on 127.0.0.1, ending while what it asked for
// is still under way.
class ProgramExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(shop.isValid());
        qputenv("SHOP_SERVICE_BIN", SHOP_SERVICE_BINARY);
        ASSERT_EQ(service.start(shop.path(), false), QString());
        environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            environment.insert(QString::fromLatin1(name), home.path());
        }
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("SHOP_SERVICE_URL", service.baseUrl());
        environment.insert("SHOP_STOREFRONT_URL", service.baseUrl() + "store/");
    }

    // Runs the program along one probed path; its error output when it did not end cleanly.
    std::optional<QByteArray> run(const QString& path) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(SHOPOWNER_BINARY, {"--probe", path});
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            return QByteArray("did not end");
        }
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
            return QByteArray("ended with status ") + QByteArray::number(program.exitCode()) +
                   (program.exitStatus() == QProcess::CrashExit ? " (crashed)\n" : "\n") +
                   program.readAllStandardError();
        }
        return std::nullopt;
    }

    QTemporaryDir home;
    QTemporaryDir shop;
    DemoService service;
    QProcessEnvironment environment;
};

TEST_F(ProgramExitTest, EndsCleanlyWithPicturesStillLoading) {
    ASSERT_EQ(run("sign-in"), std::nullopt);
    // The lists probe ends as soon as the goods list is drawn, before its pictures have come.
    const std::optional<QByteArray> failure = run("lists");
    EXPECT_EQ(failure, std::nullopt) << failure.value_or(QByteArray()).constData();
}

} // namespace
