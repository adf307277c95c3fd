/*
 * Starts the shop service: it reads and checks the command-line options, creates the data folder,
 * opens the SQLite store and seeds it, then listens on the loopback address through
 * GuardedTcpServer with the chosen limits. The bound HttpFront is handed to ShopService, which
 * installs its endpoints. Every time given in seconds on the command line is turned into
 * milliseconds in Options. The listener must be listening before front.bind and before the base
 * URL is built, because port 0 is only resolved by listen(). The event loop then runs until
 * SIGTERM or SIGINT makes it quit.
 */
#include "httpfront.h"
#include "requestrules.h"
#include "seed.h"
#include "shopservice.h"
#include "store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Both ends of the socket pair: the signal handler writes to index 0 and the notifier reads from
// index 1; -1 means the pair was never created.
int g_signalPipe[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    // write() may be called from a signal handler; its result is dropped because nothing useful
    // can be done about a failed write here.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

// SIGTERM (how a parent stops the service) and SIGINT end the event loop, so the store
// is closed properly; the handler itself only writes one byte.
void quitOnTermination(QCoreApplication& app) {
    // If the pair cannot be made, no handlers are installed and both signals keep their default
    // action of ending the process at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);
}

struct Options {
    quint16 port = 0;
    QString dataDir;
    qint64 codeLifetimeMs = 0;
    qint64 signInWindowMs = 0;
    ConnectionLimits limits;
};

// A whole number of at least 1 (seconds or a count), or an error that names the option.
bool readPositive(const QCommandLineParser& parser, const QString& name, int& value,
                  QString& error) {
    bool ok = false;
    // toInt fails on text such as "1.5", "ten", an empty value or a number too large for int, so
    // ok is false and the error names the option.
    value = parser.value(name).toInt(&ok);
    if (!ok || value < 1) {
        error = "--" + name + " takes a whole number, at least 1";
        return false;
    }
    return true;
}

// Reads the four limit options in order; the first bad one stops the chain with its error, and the
// later ones are not read.
bool readLimits(const QCommandLineParser& parser, Options& options, QString& error) {
    int signInWindow = 0;
    int headTimeout = 0;
    int idleTimeout = 0;
    if (!readPositive(parser, "sign-in-window", signInWindow, error) ||
        !readPositive(parser, "head-timeout", headTimeout, error) ||
        !readPositive(parser, "idle-timeout", idleTimeout, error) ||
        !readPositive(parser, "max-connections", options.limits.maxConnections, error)) {
        return false;
    }
    // Seconds become milliseconds, so the default 900 gives 900000; the 1000LL keeps this product
    // in 64 bits.
    options.signInWindowMs = signInWindow * 1000LL;
    options.limits.headTimeoutMs = headTimeout * 1000;
    options.limits.idleTimeoutMs = idleTimeout * 1000;
    // The body limit has no option of its own and always comes from kBodyLimit.
    options.limits.bodyLimit = kBodyLimit;
    return true;
}

bool readOptions(const QCoreApplication& app, Options& options, QString& error) {
    QCommandLineParser parser;
    parser.setApplicationDescription("The shop service: every endpoint of the shop-owner app "
                                     "on a SQLite store, on 127.0.0.1.");
    parser.addHelpOption();
    parser.addOption({"port", "Port to listen on; 0 picks a free one.", "N", "0"});
    parser.addOption({"data",
                      "Folder for the database and uploads; a new one gets the demo "
                      "shop.",
                      "DIR"});
    parser.addOption({"code-lifetime",
                      "Seconds a password-recovery security code stays usable (default 600).",
                      "SECONDS", "600"});
    parser.addOption({"sign-in-window",
                      "Seconds over which five wrong passwords for a number stop its "
                      "sign-ins until they are older (default 900).",
                      "SECONDS", "900"});
    parser.addOption({"head-timeout",
                      "Seconds a connection may take to send a request head, or to send the "
                      "next piece of a body (default 10).",
                      "SECONDS", "10"});
    parser.addOption({"idle-timeout", "Seconds a kept-alive connection may sit idle (default 60).",
                      "SECONDS", "60"});
    parser.addOption({"max-connections",
                      "Connections open at once; more are refused (default 512).", "N", "512"});
    // process() handles --help and unknown options itself and ends the process there, so the
    // checks below only see accepted options.
    parser.process(app);
    bool ok = false;
    // toUInt rejects a sign or non-digits, so a negative port fails here; 0 passes and lets the
    // system pick a free port.
    const uint port = parser.value("port").toUInt(&ok);
    if (!ok || port > 65535) {
        error = "--port takes a number from 0 to 65535";
        return false;
    }
    if (parser.value("data").isEmpty()) {
        error = "--data DIR is required";
        return false;
    }
    const qint64 lifetime = parser.value("code-lifetime").toLongLong(&ok);
    if (!ok || lifetime < 1) {
        error = "--code-lifetime takes a number of seconds, at least 1";
        return false;
    }
    if (!readLimits(parser, options, error)) {
        return false;
    }
    options.port = quint16(port);
    options.codeLifetimeMs = lifetime * 1000;
    // Stored as an absolute path so the paths built from it do not depend on the working
    // directory.
    options.dataDir = QDir(parser.value("data")).absolutePath();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("shop-service");
    QTextStream out(stdout);
    QTextStream err(stderr);
    Options options;
    QString error;
    if (!readOptions(app, options, error)) {
        err << "shop-service: " << error << Qt::endl;
        // Exit code 2 marks bad options; every later failure returns 1.
        return 2;
    }
    if (!QDir().mkpath(options.dataDir)) {
        err << "shop-service: cannot create " << options.dataDir << Qt::endl;
        return 1;
    }
    Store store;
    if (!store.open(options.dataDir + "/shop.sqlite", &error)) {
        err << "shop-service: cannot open the store: " << error << Qt::endl;
        return 1;
    }
    // The demo shop is seeded only into an empty store; seedEmptyShop then runs on every start and
    // is skipped only when demo seeding failed.
    if ((store.isEmpty() && !seedDemoShop(store, nowMs())) || !seedEmptyShop(store)) {
        err << "shop-service: cannot seed the demo shops" << Qt::endl;
        return 1;
    }
    HttpFront front;
    // Parented to front, so it is deleted with it; the limits apply to every connection it
    // accepts.
    auto* listener = new GuardedTcpServer(options.limits, &front);
    if (!listener->listen(QHostAddress::LocalHost, options.port)) {
        err << "shop-service: cannot listen on port " << options.port << ": "
            << listener->errorString() << Qt::endl;
        return 1;
    }
    front.bind(listener);
    // serverPort() is read after listen(), so with --port 0 the URL carries the port the system
    // actually picked.
    const QString baseUrl = QString("http://127.0.0.1:%1/").arg(listener->serverPort());
    ShopService service(store, options.dataDir, out);
    service.setBaseUrl(baseUrl);
    service.setCodeLifetime(options.codeLifetimeMs);
    service.setSignInWindow(options.signInWindowMs);
    service.install(front);
    // Installed only once setup has succeeded; a signal arriving before this still ends the
    // process by default.
    quitOnTermination(app);
    out << "listening on " << baseUrl << Qt::endl;
    return app.exec();
}
