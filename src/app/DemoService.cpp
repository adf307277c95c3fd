/*
 * Runs a local shop-service process for the demo shop. start prepares the data folder, launches
 * the service on port 0, and reads the service's first output line for the URL it listens on. It
 * then points ServiceConfig at that URL and its "store/" path. Output lines after the first are
 * appended to printed_ and echoed to stdout. start returns a reason as text and treats an empty
 * reason from setServiceUrl as success. The destructor terminates the process, waits up to 5 s,
 * and then kills it.
 */
#include "app/DemoService.h"

#include "service/ServiceConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {
// Used both for process start and for each wait for output.
constexpr int kStartMs = 20000;
constexpr int kStopMs = 5000;
} // namespace

DemoService::DemoService(QObject* parent) : QObject(parent) {
    // The service's own messages (security codes among them) go where ours go.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setReadChannel(QProcess::StandardOutput);
#ifdef Q_OS_LINUX
    // Should this program die without stopping the service (killed outright), the kernel ends
    // the service too, so that no orphan keeps holding the demo data.
    const pid_t app = ::getpid();
    // Runs in the child between fork and exec.
    process_.setChildProcessModifier([app] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != app) {
            ::_exit(1); // the parent was gone before the request took hold
        }
    });
#endif
}

DemoService::~DemoService() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // With terminate, kill and two waits, stopping takes at most about 10 s.
        if (!process_.waitForFinished(kStopMs)) {
            process_.kill();
            process_.waitForFinished(kStopMs);
        }
    }
}

QString DemoService::dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/shop-demo");
}

QString DemoService::program() {
    // SHOP_SERVICE_BIN wins, then an executable beside this program, then ../service. The bare
    // name is left for QProcess to find on PATH.
    const QString fromEnvironment = qEnvironmentVariable("SHOP_SERVICE_BIN");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral("shop-service")),
                                     here.filePath(QStringLiteral("../service/shop-service"))}) {
        if (QFileInfo(candidate).isExecutable()) {
            // canonicalFilePath resolves symbolic links and "..".
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return QStringLiteral("shop-service");
}

QString DemoService::start(const QString& folder, bool reset) {
    // Only clears a folder that exists; a failed removal stops the start.
    if (reset && QDir(folder).exists() && !QDir(folder).removeRecursively()) {
        return QStringLiteral("could not remove the old demo shop in %1").arg(folder);
    }
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("could not create the demo shop folder %1").arg(folder);
    }
    // Port 0 lets the service pick its port, and its first line reports the address.
    process_.start(program(), {QStringLiteral("--port"), QStringLiteral("0"),
                               QStringLiteral("--data"), folder});
    if (!process_.waitForStarted(kStartMs)) {
        return QStringLiteral("could not start %1: %2").arg(program(), process_.errorString());
    }
    // Waits for a complete line, with each wait limited to kStartMs.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(kStartMs)) {
            return QStringLiteral("the demo shop service did not start: %1")
                .arg(QString::fromLocal8Bit(process_.readAllStandardError()).trimmed());
        }
    }
    static const QRegularExpression firstLine(QStringLiteral("^listening on (http://\\S+/)\\s*$"));
    const QString line = QString::fromUtf8(process_.readLine());
    const QRegularExpressionMatch match = firstLine.match(line);
    if (!match.hasMatch()) {
        return QStringLiteral("the demo shop service said \"%1\"").arg(line.trimmed());
    }
    baseUrl_ = match.captured(1);
    // Later lines (security codes) are passed on to our own output.
    connect(&process_, &QProcess::readyReadStandardOutput, this, [this] {
        const QByteArray lines = process_.readAllStandardOutput();
        printed_ += QString::fromUtf8(lines);
        fputs(lines.constData(), stdout);
        fflush(stdout);
    });
    // A non-empty reason ends start here, and the storefront URL is left unset.
    if (QString reason = ServiceConfig::setServiceUrl(baseUrl_); !reason.isEmpty()) {
        return reason;
    }
    return ServiceConfig::setStorefrontUrl(baseUrl_ + QStringLiteral("store/"));
}
