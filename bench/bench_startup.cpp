// Start-up probe: runs `shopowner --screenshot` several times offscreen, signed out and with a
// saved account (signed in once through the app against a shop service on 127.0.0.1, which
// stays up for the silent sign-in), and the same for bare_window, a Qt Widgets window of the same
// size with a dozen Chinese labels that links Qt alone. Prints the time from process start until
// the first painted frame is saved as PNG and the program has exited (so an upper bound of start to
// first frame), each state against the bare window, and each program's own peak resident memory
// (the largest of its runs).
// Usage: bench_startup [runs]
#include "ShopServiceProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {
constexpr double kGoalRatio = 1.25;
constexpr std::chrono::milliseconds kSettle{150};

struct Run {
    double ms = -1; // negative when the run failed
    double peakMb = 0;
};

// One run with its own peak resident memory: the child is waited for with wait4, so the figure
// is that process's alone, not the largest of every child the probe has had (the shop service,
// the sign-in). Its output goes to a log that is shown when the run fails.
Run runOnce(const QProcessEnvironment& env, const QString& program, const QStringList& args,
            const QString& png, const QString& log) {
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(program));
    for (const QString& arg : args) {
        storage.push_back(arg.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& each : storage) {
        argv.push_back(each.data());
    }
    argv.push_back(nullptr);
    std::vector<QByteArray> envStorage;
    for (const QString& entry : env.toStringList()) {
        envStorage.push_back(entry.toLocal8Bit());
    }
    std::vector<char*> envp;
    for (QByteArray& each : envStorage) {
        envp.push_back(each.data());
    }
    envp.push_back(nullptr);
    const QByteArray logName = QFile::encodeName(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logName.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    Run run;
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !QFile::exists(png)) {
        QFile output(log);
        if (output.open(QIODevice::ReadOnly)) {
            std::fputs(output.readAll().constData(), stderr);
        }
        return run;
    }
    run.ms = ms;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    return run;
}

QProcessEnvironment environmentWithHome(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        env.insert(QString::fromLatin1(name), home);
    }
    return env;
}

struct Series {
    const char* name;
    QProcessEnvironment env;
    QString program;
    QStringList args; // the picture's file follows
    std::vector<double> times;
    double peakMb = 0;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QTemporaryDir dir;
    const QString signedOutHome = dir.filePath(QStringLiteral("signed-out"));
    const QString signedInHome = dir.filePath(QStringLiteral("signed-in"));
    const QString data = dir.filePath(QStringLiteral("data"));
    if (!dir.isValid() || !QDir().mkpath(signedOutHome) || !QDir().mkpath(signedInHome) ||
        !QDir().mkpath(data)) {
        std::fprintf(stderr, "bench_startup: no temporary folder\n");
        return 1;
    }
    ShopServiceProcess service(data);
    const QString url = service.start();
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_startup: %s did not start\n", SHOP_SERVICE_BIN);
        return 1;
    }
    QProcessEnvironment signedIn = environmentWithHome(signedInHome);
    signedIn.insert(QStringLiteral("SHOP_SERVICE_URL"), url);
    signedIn.insert(QStringLiteral("SHOP_STOREFRONT_URL"), url + QStringLiteral("store/"));
    {
        QProcess signIn;
        signIn.setProcessEnvironment(signedIn);
        signIn.start(QStringLiteral(SHOPOWNER_BIN),
                     {QStringLiteral("--probe"), QStringLiteral("sign-in")});
        if (!signIn.waitForFinished(60'000) || signIn.exitCode() != 0) {
            std::fprintf(stderr, "bench_startup: could not save an account\n%s",
                         signIn.readAllStandardError().constData());
            return 1;
        }
    }

    const QString shopowner = QStringLiteral(SHOPOWNER_BIN);
    const QStringList screenshot{QStringLiteral("--screenshot")};
    std::vector<Series> series{
        {"bare_window",
         environmentWithHome(signedOutHome),
         QStringLiteral(BARE_WINDOW_BIN),
         {},
         {}},
        {"signed_out", environmentWithHome(signedOutHome), shopowner, screenshot, {}},
        {"signed_in", signedIn, shopowner, screenshot, {}},
    };
    // Interleaved, so that a slow moment of the machine falls on every series alike.
    for (int i = 0; i < runs; ++i) {
        for (Series& each : series) {
            const QString png = dir.filePath(QStringLiteral("%1-%2.png").arg(each.name).arg(i));
            const QString log = dir.filePath(QStringLiteral("%1.log").arg(each.name));
            const Run run = runOnce(each.env, each.program, each.args + QStringList{png}, png, log);
            if (run.ms < 0) {
                std::fprintf(stderr, "bench_startup: run %d of %s failed\n", i, each.name);
                return 1;
            }
            each.times.push_back(run.ms);
            each.peakMb = std::max(each.peakMb, run.peakMb);
            // A signed-in start leaves the shop service answering its sign-in and the
            // dashboard's requests after it has gone; the next run should not share the cores
            // with that.
            std::this_thread::sleep_for(kSettle);
        }
    }
    for (Series& each : series) {
        std::sort(each.times.begin(), each.times.end());
    }
    const auto median = [](const Series& each) { return each.times[each.times.size() / 2]; };
    const double bare = median(series[0]);
    std::printf("start_to_first_frame_saved_median: %.1f ms\n", median(series[1]));
    std::printf("start_to_first_frame_saved_min: %.1f ms\n", series[1].times.front());
    std::printf("start_to_first_frame_saved_max: %.1f ms\n", series[1].times.back());
    std::printf("signed_in_start_to_first_frame_saved_median: %.1f ms\n", median(series[2]));
    std::printf("bare_window_start_to_first_frame_saved_median: %.1f ms\n", bare);
    std::printf("startup_ratio_vs_bare_window: %.2f x\n", median(series[1]) / bare);
    std::printf("signed_in_over_bare_window: %.2f x\n", median(series[2]) / bare);
    std::printf("goal_over_bare_window: %.2f x\n", kGoalRatio);
    std::printf("peak_resident_memory: %.1f MB\n", series[1].peakMb);
    std::printf("signed_in_peak_resident_memory: %.1f MB\n", series[2].peakMb);
    std::printf("bare_window_peak_resident_memory: %.1f MB\n", series[0].peakMb);
    return 0;
}
