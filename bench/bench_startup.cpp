// Start-up probe: runs `shopowner --screenshot` several times offscreen, signed out and with a
// saved account (signed in once through the app against a shop service on 127.0.0.1, which
// stays up for the silent sign-in), and the same for bare_window, a Qt Widgets window of the same
// size with a dozen Chinese labels that links Qt alone. Prints the time from process start until
// the first painted frame is saved as PNG (the file closed, seen through inotify), each state
// against the bare window, the time until each program has exited (which also holds what a
// program does after its first frame and its tear-down), and each program's own peak resident
// memory when its first frame was saved and over its whole run (the largest of its runs).
// Usage: bench_startup [runs]
#include "AppEnvironment.h"
#include "BenchFigures.h"
#include "ShopServiceProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr double kGoalRatio = 1.25;
constexpr std::chrono::milliseconds kSettle{150};

struct Run {
    double frameMs = -1; // negative when the run failed
    double exitMs = -1;
    double framePeakMb = 0; // the peak so far when the frame was saved
    double peakMb = 0;      // over the whole run
};

// Watches a folder for files closed after writing: the moment a picture is saved.
class SavedFiles {
public:
    explicit SavedFiles(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) {
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CLOSE_WRITE);
        }
    }
    ~SavedFiles() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    SavedFiles(const SavedFiles&) = delete;
    SavedFiles& operator=(const SavedFiles&) = delete;
    bool isValid() const { return fd_ >= 0; }

    // Waits up to timeoutMs; true once a file called name was closed after writing.
    bool waitFor(const QByteArray& name, int timeoutMs) {
        pollfd watch{fd_, POLLIN, 0};
        if (::poll(&watch, 1, timeoutMs) <= 0) {
            return false;
        }
        alignas(inotify_event) char buffer[4096];
        bool seen = false;
        ssize_t length = 0;
        while ((length = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                seen = seen || (event->len > 0 && name == event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return seen;
    }

private:
    int fd_;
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
    SavedFiles saved(QFileInfo(png).absolutePath());
    if (!saved.isValid()) {
        return run;
    }
    const QByteArray pngName = QFile::encodeName(QFileInfo(png).fileName());
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    const auto elapsedMs = [&clock] { return double(clock.nsecsElapsed()) / 1e6; };
    double frameMs = -1;
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    while (ended == 0) {
        if (frameMs < 0 && saved.waitFor(pngName, 5)) {
            frameMs = elapsedMs();
            // Read at once, while the program goes on with what waited for the frame.
            run.framePeakMb = BenchFigures::processMemoryMb(pid, "VmHWM");
        }
        ended = wait4(pid, &status, frameMs < 0 ? WNOHANG : 0, &usage);
    }
    const double exitMs = elapsedMs();
    if (ended != pid) {
        return run;
    }
    if (frameMs < 0 && saved.waitFor(pngName, 0)) {
        frameMs = exitMs;
    }
    if (run.framePeakMb == 0) {
        run.framePeakMb = double(usage.ru_maxrss) / 1024.0;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frameMs < 0) {
        QFile output(log);
        if (output.open(QIODevice::ReadOnly)) {
            std::fputs(output.readAll().constData(), stderr);
        }
        return run;
    }
    run.frameMs = frameMs;
    run.exitMs = exitMs;
    run.peakMb = double(usage.ru_maxrss) / 1024.0;
    return run;
}

struct Series {
    const char* name = "";
    QProcessEnvironment env;
    QString program;
    QStringList args;              // the picture's file follows
    std::vector<double> times;     // to the first frame saved
    std::vector<double> exitTimes; // to the program's end
    double framePeakMb = 0;
    double peakMb = 0;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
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
    const QProcessEnvironment signedIn = appEnvironment(signedInHome, url);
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
    const auto seriesOf = [](const char* name, QProcessEnvironment env, QString program,
                             QStringList args) {
        Series each;
        each.name = name;
        each.env = std::move(env);
        each.program = std::move(program);
        each.args = std::move(args);
        return each;
    };
    std::vector<Series> series{
        seriesOf("bare_window", appEnvironment(signedOutHome), QStringLiteral(BARE_WINDOW_BIN), {}),
        seriesOf("signed_out", appEnvironment(signedOutHome), shopowner, screenshot),
        seriesOf("signed_in", signedIn, shopowner, screenshot),
    };
    // Interleaved, so that a slow moment of the machine falls on every series alike.
    for (int i = 0; i < runs; ++i) {
        for (Series& each : series) {
            const QString png = dir.filePath(QStringLiteral("%1-%2.png").arg(each.name).arg(i));
            const QString log = dir.filePath(QStringLiteral("%1.log").arg(each.name));
            const Run run = runOnce(each.env, each.program, each.args + QStringList{png}, png, log);
            if (run.frameMs < 0) {
                std::fprintf(stderr, "bench_startup: run %d of %s failed\n", i, each.name);
                return 1;
            }
            each.times.push_back(run.frameMs);
            each.exitTimes.push_back(run.exitMs);
            each.framePeakMb = std::max(each.framePeakMb, run.framePeakMb);
            each.peakMb = std::max(each.peakMb, run.peakMb);
            // A signed-in start leaves the shop service answering its sign-in and the
            // dashboard's requests after it has gone; the next run should not share the cores
            // with that.
            std::this_thread::sleep_for(kSettle);
        }
    }
    for (Series& each : series) {
        std::sort(each.times.begin(), each.times.end());
        std::sort(each.exitTimes.begin(), each.exitTimes.end());
    }
    const auto median = [](const std::vector<double>& times) { return times[times.size() / 2]; };
    const double bare = median(series[0].times);
    std::printf("start_to_first_frame_saved_median: %.1f ms\n", median(series[1].times));
    std::printf("start_to_first_frame_saved_min: %.1f ms\n", series[1].times.front());
    std::printf("start_to_first_frame_saved_max: %.1f ms\n", series[1].times.back());
    std::printf("signed_in_start_to_first_frame_saved_median: %.1f ms\n", median(series[2].times));
    std::printf("bare_window_start_to_first_frame_saved_median: %.1f ms\n", bare);
    std::printf("startup_ratio_vs_bare_window: %.2f x\n", median(series[1].times) / bare);
    std::printf("signed_in_over_bare_window: %.2f x\n", median(series[2].times) / bare);
    std::printf("goal_over_bare_window: %.2f x\n", kGoalRatio);
    // Until the program has gone: tear-down, and for the signed-in start the keyring read, the
    // silent sign-in and the dashboard's requests that wait for the first frame.
    for (const Series& each : series) {
        std::printf("%s_start_to_exit_median: %.1f ms\n", each.name, median(each.exitTimes));
    }
    std::printf("peak_resident_memory: %.1f MB\n", series[1].framePeakMb);
    std::printf("signed_in_peak_resident_memory: %.1f MB\n", series[2].framePeakMb);
    std::printf("bare_window_peak_resident_memory: %.1f MB\n", series[0].framePeakMb);
    for (const Series& each : series) {
        std::printf("%s_peak_resident_memory_whole_run: %.1f MB\n", each.name, each.peakMb);
    }
    return 0;
}
