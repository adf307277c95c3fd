/*
 * Checks, in a child process, what happens when the network module cannot be loaded, since it is
 * loaded only once per process. The child points SHOP_NET_MODULE at three bad places, each time
 * expecting the post to fail unsent with a toast for the owner. Last it uses the default place and
 * expects the form to go out. The exit code is 0 only if every check held.
 */
#include "platform/ImageLoader.h"
#include "platform/Network.h"
#include "support/ServiceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

// The network module is loaded once per process, so what happens without it is looked at in a
// process of its own, before anything has loaded it.
class NetworkModuleDeathTest : public ServiceFixture {
protected:
    // The threadsafe style re-runs the test binary for the child, so the child starts with no
    // module loaded. The flag is set before the fixture's own setup.
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ServiceFixture::SetUp();
    }

    // Posts one form with the module at `module` (the default place when empty); the number of
    // things that went otherwise than `loads` says, each told on stderr.
    int postWith(const QString& what, const QString& module, bool loads) {
        if (module.isEmpty()) {
            qunsetenv("SHOP_NET_MODULE");
        } else {
            qputenv("SHOP_NET_MODULE", QFile::encodeName(module));
        }
        const int asked = int(peer.requests().size());
        auto outcome = std::make_shared<Outcome>();
        waitUntilFinished(KQHttpClient::postWithURL(
            peer.baseUrl().toString() + "homepage/get.do", {},
            [outcome](const QJsonObject& reply) { outcome->reply = reply; },
            [outcome](const ServiceError& error) { outcome->error = error; }));
        const bool toldTheOwner = Toast::visibleTexts().contains(Network::kModuleMissingMessage);
        const bool sent = int(peer.requests().size()) > asked;
        int problems = 0;
        // Prints each failed check to stderr and counts it, so one exit code can carry several
        // failures.
        const auto expect = [&](bool holds, const char* problem) {
            if (!holds) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(what), problem);
                ++problems;
            }
        };
        if (loads) {
            expect(outcome->reply.has_value() && sent, "the form did not go out");
        } else {
            expect(outcome->error && outcome->error->kind == ServiceError::Kind::Network,
                   "the failure callback did not run with a network failure");
            expect(toldTheOwner, "the owner was not told the network component is missing");
            expect(!sent, "something reached the service");
            bool answered = false;
            // Pictures need the module too, so the loader must answer with ticket 0 and a null
            // image during load() itself.
            const ImageLoader::Ticket ticket = ImageLoader::shared()->load(
                peer.baseUrl().resolved(QUrl("logo.png")), nullptr,
                [&answered](const QImage& image) { answered = image.isNull(); });
            expect(ticket == 0 && answered, "a picture was not answered at once with no image");
        }
        // Moves the clock past the toast's lifetime so the next attempt sees only its own toast.
        Clock::advance(2 * Toast::durationMs);
        return problems;
    }
};

TEST_F(NetworkModuleDeathTest, WithoutTheModuleRequestsFailUnsentAndTheOwnerIsTold) {
    EXPECT_EXIT(
        {
            peer.reply("homepage/get.do", PeerReply::json(R"({"status":"success","data":{}})"));
            const QString libraries = QFileInfo(Network::modulePath()).absolutePath();
            const QString notALibrary = folder.filePath("libshopnet.so");
            QFile file(notALibrary);
            if (!file.open(QIODevice::WriteOnly) || file.write("not a library") < 0) {
                // A separate code marks a setup failure, distinct from a failed check.
                std::exit(2);
            }
            file.close();
            int problems =
                postWith("no file there", folder.filePath("absent/libshopnet.so"), false);
            problems += postWith("a file that is no library", notALibrary, false);
            problems += postWith("a library that is no network module",
                                 QDir(libraries).filePath("libshop_platform.so"), false);
            // A module that turns up later is found by the next request.
            problems += postWith("the module in its place", QString(), true);
            std::exit(problems == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
