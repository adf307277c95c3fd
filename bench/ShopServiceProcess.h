#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// A shop service on 127.0.0.1 for the benchmarks that run the app against it; ended with this.
class ShopServiceProcess {
public:
    explicit ShopServiceProcess(QString dataDir) : dataDir_(std::move(dataDir)) {}
    ~ShopServiceProcess() { stop(); }

    // The service's base address, or an empty text when it did not start.
    QString start() {
        process_.start(
            QStringLiteral(SHOP_SERVICE_BIN),
            {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataDir_});
        if (!process_.waitForStarted() || !process_.waitForReadyRead(10'000)) {
            return {};
        }
        static const QRegularExpression line(QStringLiteral("^listening on (http://\\S+/)"));
        return line.match(QString::fromUtf8(process_.readLine())).captured(1);
    }
    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(10'000);
        }
    }

private:
    QString dataDir_;
    QProcess process_;
};
