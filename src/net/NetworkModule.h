#pragma once

#include "platform/HttpTransport.h"

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;

// The network module's entry, found by the program when it loads the module: HTTP through one
// Qt network access manager, created on the first request.
class NetworkModule : public QObject, public HttpTransport {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HttpTransport_iid)
    Q_INTERFACES(HttpTransport)
public:
    HttpExchange* send(const HttpRequest& request, QObject* parent) override;
    QList<QByteArray> cookies() const override;
    void insertCookies(const QList<QByteArray>& cookies, const QUrl& origin) override;
    void clearCookies() override;
    void watchExchanges(QObject* context, std::function<void(const QUrl&)> done) override;

private:
    QNetworkAccessManager* manager() const;

    mutable QPointer<QNetworkAccessManager> manager_;
};
