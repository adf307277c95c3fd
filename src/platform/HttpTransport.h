#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>
#include <utility>

// One HTTP request as the program sends it.
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int timeoutMs = 0;        // no time limit of our own when 0
    qint64 maxBodyBytes = -1; // a longer answer is given up as Error::Other; any length when -1
    bool followRedirects = false;
    bool sessionCookies = false; // sends and keeps the transport's cookies
};

// How an exchange ended. error is None when a whole HTTP answer arrived, whatever its status;
// a status may come with an error too (an answer cut short).
struct HttpResponse {
    enum class Error { None, Timeout, Canceled, Tls, Other };
    Error error = Error::None;
    int status = 0;
    QByteArray mimeType; // lower case, without parameters
    QByteArray body;
    QString errorString;

    // A whole answer with a 2xx status.
    bool isWholeSuccess() const { return error == Error::None && status >= 200 && status <= 299; }
};

// A request in flight. finished() is emitted once, also after abort(); response() is complete
// from then on.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void abort() = 0;
    virtual const HttpResponse& response() const = 0;

signals:
    void finished();
};

// What the network module offers once loaded (see Network.h): HTTP over one connection pool and
// one cookie store for the process. Cookies travel in their full Set-Cookie form.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // The exchange is a child of parent.
    virtual HttpExchange* send(const HttpRequest& request, QObject* parent) = 0;

    virtual QList<QByteArray> cookies() const = 0;
    // Cookies without a domain or path take them from origin (when it is given).
    virtual void insertCookies(const QList<QByteArray>& cookies, const QUrl& origin) = 0;
    virtual void clearCookies() = 0;

    // Calls done with the address of every exchange that ends, while context lives.
    virtual void watchExchanges(QObject* context, std::function<void(const QUrl&)> done) = 0;
};

#define HttpTransport_iid "shopowner.HttpTransport/1"
Q_DECLARE_INTERFACE(HttpTransport, HttpTransport_iid)
