#include "PathProbe.h"
#include "RegisterFeatures.h"
#include "app/AppDelegate.h"
#include "app/DemoService.h"
#include "app/Options.h"
#include "app/Tour.h"
#include "app/TourRunner.h"
#include "platform/PhoneWindow.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_quitPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_quitPipe[0], &byte, 1);
}

// SIGTERM (a session ending, kill) and SIGINT (Ctrl-C) end the event loop as closing the window
// does, so that the demo service is stopped on the way out; the handler only writes one byte.
void quitOnSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_quitPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_quitPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
}

// Saves the first painted frame and ends the program, with status 1 if the file failed.
void saveFirstFrameAndQuit(PhoneWindow& window, const QString& file) {
    QObject::connect(
        &window, &PhoneWindow::firstFramePainted, &window,
        [&window, file] {
            QString error;
            const bool saved = window.savePaintedFrame(file, error);
            if (!saved) {
                std::fprintf(stderr, "shopowner: %s\n", qPrintable(error));
            }
            QCoreApplication::exit(saved ? 0 : 1);
        },
        Qt::QueuedConnection);
}

// Runs the tour once the window is up; the program ends with it.
void runTour(TourRunner& tour) {
    QObject::connect(&tour, &TourRunner::finished, &tour, [](bool ok, const QString& message) {
        std::fprintf(ok ? stdout : stderr, "shopowner: tour: %s\n", qPrintable(message));
        QCoreApplication::exit(ok ? 0 : 1);
    });
    QMetaObject::invokeMethod(&tour, &TourRunner::start, Qt::QueuedConnection);
}

// Walks the probed path once the window is up; the program ends with it.
void runProbe(PathProbe& probe) {
    QObject::connect(&probe, &PathProbe::finished, &probe, [](bool ok, const QString& message) {
        if (!ok) {
            std::fprintf(stderr, "shopowner: probe: %s\n", qPrintable(message));
        }
        QCoreApplication::exit(ok ? 0 : 1);
    });
    QMetaObject::invokeMethod(&probe, &PathProbe::start, Qt::QueuedConnection);
}
} // namespace

int main(int argc, char** argv) {
    // The web module, loaded when the first page opens, renders through contexts shared with the
    // application's; they can only be asked for before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shopowner"));
    // From here on, a signal waits for the event loop, which ends at once when it starts.
    quitOnSignals(app);

    Options options;
    QString message;
    switch (Options::parse(app.arguments(), options, message)) {
    case Options::Outcome::ShowHelp:
        std::fputs(qPrintable(message), stdout);
        return 0;
    case Options::Outcome::Error:
        std::fprintf(stderr, "shopowner: %s\n", qPrintable(message));
        return 2;
    case Options::Outcome::Run:
        break;
    }
    if (!options.probePath.isEmpty() && !PathProbe::knows(options.probePath)) {
        std::fprintf(stderr, "shopowner: unknown probe path \"%s\"\n",
                     qPrintable(options.probePath));
        return 2;
    }

    std::unique_ptr<DemoService> demo;
    if (options.demo) {
        demo = std::make_unique<DemoService>();
        if (const QString reason = demo->start(DemoService::dataFolder(), options.demoReset);
            !reason.isEmpty()) {
            std::fprintf(stderr, "shopowner: %s\n", qPrintable(reason));
            return 1;
        }
        std::printf("shopowner: demo shop at %s (sign in with %s / %s, or %s / %s for an empty "
                    "shop)\n",
                    qPrintable(demo->baseUrl()), TourRunner::kDemoMobile, TourRunner::kDemoPassword,
                    Tour::kEmptyShopMobile, TourRunner::kDemoPassword);
        std::fflush(stdout);
    }

    registerFeatures();
    PhoneWindow window(options.windowSize);
    // Connected first, so that the frame is saved before the work that waits for it begins.
    if (!options.screenshotFile.isEmpty()) {
        saveFirstFrameAndQuit(window, options.screenshotFile);
    }
    AppDelegate delegate(&window);
    std::unique_ptr<TourRunner> tour;
    if (!options.tourFolder.isEmpty()) {
        tour = std::make_unique<TourRunner>(&window, options.tourFolder);
        runTour(*tour);
    } else {
        delegate.didFinishLaunching();
    }
    std::unique_ptr<PathProbe> probe;
    if (!options.probePath.isEmpty()) {
        probe = std::make_unique<PathProbe>(&window, options.probePath);
        runProbe(*probe);
    }
    window.show();
    return app.exec();
}
