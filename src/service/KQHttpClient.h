#pragma once

#include "service/FormData.h"
#include "service/ServiceError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class KQRequest;
struct HttpRequest;
struct HttpResponse;

// Form fields in the order they are sent; numbers go as their decimal text.
using KQParams = QList<QPair<QString, QString>>;

// The request layer: one shared HTTP client, the form POST and the multipart POST. A reply is
// accepted only with a status of 200-299, an accepted content type and a JSON object as body;
// everything else (no connection, time-out, TLS errors, redirects, bad bodies) is a transport
// failure, shown as the toast "请检查网络连接" before the failure callback runs. Completions
// arrive on the main thread. Requests go out through the network module (platform/Network.h);
// while it cannot be loaded, every request fails without being sent and the owner is told why.
class KQHttpClient {
public:
    using Success = std::function<void(const QJsonObject& reply)>;
    using Failure = std::function<void(const ServiceError& error)>;

    // The process-wide cookie store that every request reads and writes, each cookie in its full
    // Set-Cookie form. Cookies without a domain or path take them from origin.
    static QList<QByteArray> cookies();
    static void insertCookies(const QList<QByteArray>& cookies, const QUrl& origin = {});
    static void clearCookies();

    // The parameters as they will be sent (an unchanged copy; url is not looked at).
    static KQParams dealWithURL(const QString& url, const KQParams& params);

    // Form POST with the activity overlay, after re-installing the saved cookies.
    static KQRequest* postWithURL(const QString& url, const KQParams& params, Success success,
                                  Failure failure);
    // Multipart POST: the params as text parts, then one file part per FormData, in order.
    // No overlay, no cookie re-install.
    static KQRequest* postWithURL(const QString& url, const KQParams& params,
                                  const QList<FormData>& formDataArray, Success success,
                                  Failure failure);

    // A form POST without overlay, cookie re-install or toast, accepting only the given content
    // types: the password reset, which the recovery screen handles in its own way.
    static KQRequest* postQuietly(const QString& url, const KQParams& params,
                                  const QStringList& acceptedTypes, Success success,
                                  Failure failure);

    // A request that could not be built: nothing is sent, failure runs on the next turn of the
    // event loop with error.
    static KQRequest* refuse(const ServiceError& error, Failure failure);

    // x-www-form-urlencoded, every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded (UTF-8).
    static QByteArray encodeForm(const KQParams& params);

    static const QStringList& acceptedContentTypes();

private:
    // Sends the request through the network module, or, while it cannot be loaded, fails it
    // without sending anything and tells the owner why.
    static KQRequest* send(const HttpRequest& request, bool showsOverlay,
                           std::function<void(const HttpResponse*)> done, Failure failure);
};
