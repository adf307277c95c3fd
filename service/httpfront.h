#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>
#include <functional>
#include <memory>

// One uploaded file part of a multipart request.
struct UploadedFile {
    QString fieldName;
    QString fileName;
    QByteArray contentType;
    QByteArray data;
};

// A request as the endpoints see it: the body is already decoded into fields.
struct HttpRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QHash<QString, QString> fields;
    QList<UploadedFile> files;
    QByteArray cookieHeader;
    bool bodyMalformed = false;

    QString field(const QString& name) const { return fields.value(name); }
    bool hasField(const QString& name) const { return fields.contains(name); }
    QString cookie(const QByteArray& name) const;
};

struct HttpReply {
    int status = 200;
    QByteArray contentType = "application/json;charset=UTF-8";
    QByteArray body;
    QList<QByteArray> setCookies;
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

// What one client may hold of the service: the size of a request body, how long a request
// head may take to arrive (also a new connection's first one, and the gap between the pieces
// of a body), how long a kept-alive connection may sit idle, and how many connections may be
// open at once.
struct ConnectionLimits {
    qint64 bodyLimit = 10 * 1024 * 1024;
    int headTimeoutMs = 10 * 1000;
    int idleTimeoutMs = 60 * 1000;
    int maxConnections = 512;
};

// Refuses a request whose declared body is larger than the limit before the HTTP layer
// buffers it, so that one huge upload cannot exhaust the service's memory; closes slow and
// idle connections and turns new ones away beyond the cap, so that slow or idle clients
// cannot exhaust its descriptors.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    GuardedTcpServer(const ConnectionLimits& limits, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    ConnectionLimits m_limits;
    std::shared_ptr<int> m_open = std::make_shared<int>(0);
};

class HttpFront : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit HttpFront(QObject* parent = nullptr);

    // Routes are exact paths ("/login.do"); `post` routes refuse other methods.
    void addRoute(const QString& path, bool post, HttpHandler handler);
    // Serves every path that starts with `prefix` ("/img/").
    void addPrefixRoute(const QString& prefix, bool post, HttpHandler handler);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        bool post = true;
        HttpHandler handler;
    };
    const Route* findRoute(const QString& path) const;

    QHash<QString, Route> m_routes;
    QList<QPair<QString, Route>> m_prefixRoutes;
};

HttpRequest decodeRequest(const QHttpServerRequest& request);
QByteArray headerValue(const QHttpServerRequest& request, const QByteArray& name);
