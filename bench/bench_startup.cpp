// Start-up probe: runs `shopowner --screenshot` (a first launch: the sign-in screen) and a bare Qt
// Widgets window of the same size (bare_window) in turns, offscreen, and prints for each the time
// from process start until the first painted frame is saved as PNG and the program has exited (so
// an upper bound of start to first frame), the ratio of the two medians, and each program's peak
// resident memory.
//
// Usage: bench_startup [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms = 0;
    double peakMb = 0;
};

// One run of command followed by the PNG to write; nothing when it failed.
std::optional<Run> runOnce(std::vector<std::string> command, const QString& png) {
    command.push_back(png.toStdString());
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    // What the programs print (a silent sign-in failing offline, say) would drown the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !QFile::exists(png)) {
        return std::nullopt;
    }
    return Run{double(clock.nsecsElapsed()) / 1e6, double(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    std::vector<std::string> command;
    std::vector<double> times;
    double peakMb = 0;

    bool add(const QString& png) {
        const std::optional<Run> run = runOnce(command, png);
        if (!run) {
            std::fprintf(stderr, "bench_startup: a run of %s failed\n", command[0].c_str());
            return false;
        }
        times.push_back(run->ms);
        peakMb = std::max(peakMb, run->peakMb);
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_startup: no temporary folder\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A first launch in an empty home, so that an account or settings left on the machine do not
    // decide the figures.
    const QByteArray home = QFile::encodeName(dir.filePath(QStringLiteral("home")));
    setenv("HOME", home.constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    Series shop{{SHOPOWNER_BIN, "--screenshot"}, {}};
    Series bare{{BARE_WINDOW_BIN}, {}};
    // In turns, so that a busy spell of the machine weighs on both alike.
    for (int i = 0; i < runs; ++i) {
        if (!shop.add(dir.filePath(QStringLiteral("shop%1.png").arg(i))) ||
            !bare.add(dir.filePath(QStringLiteral("bare%1.png").arg(i)))) {
            return 1;
        }
    }
    const double shopMedian = median(shop.times);
    const double bareMedian = median(bare.times);
    std::printf("start_to_first_frame_saved_median: %.1f ms\n", shopMedian);
    std::printf("start_to_first_frame_saved_min: %.1f ms\n",
                *std::min_element(shop.times.begin(), shop.times.end()));
    std::printf("start_to_first_frame_saved_max: %.1f ms\n",
                *std::max_element(shop.times.begin(), shop.times.end()));
    std::printf("bare_window_start_to_first_frame_saved_median: %.1f ms\n", bareMedian);
    std::printf("startup_ratio_vs_bare_window: %.2f x\n", shopMedian / bareMedian);
    std::printf("peak_resident_memory: %.1f MB\n", shop.peakMb);
    std::printf("bare_window_peak_resident_memory: %.1f MB\n", bare.peakMb);
    return 0;
}
