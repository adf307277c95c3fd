/*
 * Sends the service's POST requests through the process's HTTP transport and turns each reply into
 * an envelope object or a ServiceError. The post methods build an HttpRequest with postTo, encode
 * the body as a URL-encoded form or as multipart parts, and pass it to send with a callback from
 * completion, which runs readReply and calls success or failure. When the network module cannot be
 * loaded, send returns a request made by refuse instead. Cookie access goes through the same
 * transport.
 */
#include "service/KQHttpClient.h"

#include "platform/HttpTransport.h"
#include "platform/Network.h"
#include "platform/Toast.h"
#include "service/Envelope.h"
#include "service/KQCookies.h"
#include "service/KQRequest.h"
#include "service/ServiceConfig.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <variant>

namespace {

const QString networkFailureText = QStringLiteral("请检查网络连接");

HttpRequest postTo(const QString& url, QByteArray contentType, QByteArray body) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = QUrl(url);
    request.timeoutMs = ServiceConfig::timeoutMs();
    // A redirect is an unexpected answer from the service, not a place to send the form to.
    request.followRedirects = false;
    request.sessionCookies = true;
    request.headers.append({"Content-Type", std::move(contentType)});
    request.body = std::move(body);
    return request;
}

ServiceError transportError(const HttpResponse& response) {
    switch (response.error) {
    case HttpResponse::Error::None:
        break;
    case HttpResponse::Error::Canceled:
    case HttpResponse::Error::Timeout:
        // A cancelled exchange is reported as a timeout.
        return {ServiceError::Kind::Timeout, 0, response.errorString};
    case HttpResponse::Error::Tls:
        return {ServiceError::Kind::Tls, 0, response.errorString};
    case HttpResponse::Error::Other:
        if (response.status == 0) {
            return {ServiceError::Kind::Network, 0, response.errorString};
        }
    }
    // No transport error, or Other with a status, falls through here: a 404 reply with error None
    // gives HttpStatus, 404, "HTTP status 404".
    return {ServiceError::Kind::HttpStatus, response.status,
            QStringLiteral("HTTP status %1").arg(response.status)};
}

// Turns a finished exchange into the parsed envelope, or says why it is not one.
std::variant<QJsonObject, ServiceError> readReply(const HttpResponse& response,
                                                  const QStringList& acceptedTypes) {
    // A reply isWholeSuccess rejects never reaches the envelope parser.
    if (!response.isWholeSuccess()) {
        return transportError(response);
    }
    return Envelope::read(response.status, QString::fromLatin1(response.mimeType), acceptedTypes,
                          response.body);
}

KQRequest::Completion completion(const QString& url, const QStringList& acceptedTypes,
                                 bool toastOnFailure, KQHttpClient::Success success,
                                 KQHttpClient::Failure failure) {
    // Only the URL's path is kept for the warning, so its host and query are not logged; an empty
    // success or failure is skipped.
    return [path = QUrl(url).path(), acceptedTypes, toastOnFailure, success = std::move(success),
            failure = std::move(failure)](const HttpResponse* response) {
        auto outcome = readReply(*response, acceptedTypes);
        if (auto* envelope = std::get_if<QJsonObject>(&outcome)) {
            if (success) {
                success(*envelope);
            }
            return;
        }
        const auto& error = std::get<ServiceError>(outcome);
        qWarning("request to %s failed: %s", qPrintable(path), qPrintable(error.detail));
        if (toastOnFailure) {
            Toast::showError(networkFailureText);
        }
        if (failure) {
            failure(error);
        }
    };
}

// Keeps quotes and line breaks out of a Content-Disposition header.
QByteArray headerSafe(QString text) {
    // For example my "cat".png becomes my %22cat%22.png.
    return text.replace('"', "%22").replace('\r', ' ').replace('\n', ' ').toUtf8();
}

struct Part {
    QByteArray disposition;
    QByteArray contentType; // none when empty
    QByteArray body;
};

// A boundary that no part's bytes contain.
QByteArray boundaryFor(const QList<Part>& parts) {
    QByteArray boundary;
    do {
        // "shopowner-" followed by two random 64-bit values in hex, drawn again while any part's
        // body contains it; the disposition and type lines are not searched.
        boundary = "shopowner-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
                   QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    } while (std::any_of(parts.begin(), parts.end(),
                         [&boundary](const Part& part) { return part.body.contains(boundary); }));
    return boundary;
}

QByteArray multipartBody(const QList<Part>& parts, const QByteArray& boundary) {
    QByteArray body;
    for (const Part& part : parts) {
        // Each part is --boundary, its headers, a blank line, the body and CRLF; the closing
        // --boundary-- follows the last part.
        body += "--" + boundary + "\r\nContent-Disposition: " + part.disposition + "\r\n";
        if (!part.contentType.isEmpty()) {
            body += "Content-Type: " + part.contentType + "\r\n";
        }
        body += "\r\n" + part.body + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

} // namespace

KQRequest* KQHttpClient::send(const HttpRequest& request, bool showsOverlay,
                              std::function<void(const HttpResponse*)> done, Failure failure) {
    HttpTransport* transport = Network::transport();
    // Without a transport the caller still gets a request object, so failure is reached through
    // refuse the same way as through a reply.
    if (!transport) {
        Toast::showError(Network::kModuleMissingMessage);
        return refuse(
            {ServiceError::Kind::Network, 0, QStringLiteral("the network module is missing")},
            std::move(failure));
    }
    // The request is parented to the application object; showsOverlay and done go to it unchanged.
    return new KQRequest(QCoreApplication::instance(), transport->send(request, nullptr),
                         showsOverlay, std::move(done));
}

QList<QByteArray> KQHttpClient::cookies() {
    // Reading never loads the module; before it is loaded the list is empty.
    HttpTransport* transport = Network::loadedTransport();
    return transport ? transport->cookies() : QList<QByteArray>{};
}

void KQHttpClient::insertCookies(const QList<QByteArray>& cookies, const QUrl& origin) {
    // Unlike reading and clearing, inserting loads the module so the cookies are in place for the
    // request that follows.
    if (HttpTransport* transport = Network::transport()) {
        transport->insertCookies(cookies, origin);
    }
}

void KQHttpClient::clearCookies() {
    if (HttpTransport* transport = Network::loadedTransport()) {
        transport->clearCookies();
    }
}

KQParams KQHttpClient::dealWithURL(const QString&, const KQParams& params) {
    // The URL is ignored and the parameters pass through unchanged.
    return params;
}

const QStringList& KQHttpClient::acceptedContentTypes() {
    static const QStringList types{"application/json", "text/plain", "text/javascript", "text/json",
                                   "text/html"};
    return types;
}

QByteArray KQHttpClient::encodeForm(const KQParams& params) {
    QByteArray body;
    for (const auto& [name, value] : params) {
        if (!body.isEmpty()) {
            body += '&';
        }
        // For example {"a b": "x&y"} becomes a%20b=x%26y; pairs follow the order params iterates
        // in.
        body += name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding();
    }
    return body;
}

KQRequest* KQHttpClient::postWithURL(const QString& url, const KQParams& params, Success success,
                                     Failure failure) {
    const KQParams fields = dealWithURL(url, params);
    // The saved cookie copy is put back into the transport before every form post.
    KQCookies::setCookie();
    // failure goes both into the completion and to send, which needs it when the module is
    // missing.
    return send(postTo(url, "application/x-www-form-urlencoded", encodeForm(fields)), true,
                completion(url, acceptedContentTypes(), true, std::move(success), failure),
                failure);
}

KQRequest* KQHttpClient::postWithURL(const QString& url, const KQParams& params,
                                     const QList<FormData>& formDataArray, Success success,
                                     Failure failure) {
    QList<Part> parts;
    for (const auto& [name, value] : dealWithURL(url, params)) {
        // Field parts carry no Content-Type; file parts follow them in the list's order.
        parts.append({"form-data; name=\"" + headerSafe(name) + '"', {}, value.toUtf8()});
    }
    for (const FormData& file : formDataArray) {
        parts.append({"form-data; name=\"" + headerSafe(file.name) + "\"; filename=\"" +
                          headerSafe(file.filename) + '"',
                      headerSafe(file.mimeType), file.data});
    }
    const QByteArray boundary = boundaryFor(parts);
    return send(
        postTo(url, "multipart/form-data; boundary=" + boundary, multipartBody(parts, boundary)),
        false, completion(url, acceptedContentTypes(), true, std::move(success), failure), failure);
}

KQRequest* KQHttpClient::refuse(const ServiceError& error, Failure failure) {
    // The request has no exchange; its callback ignores the response and hands the stored error to
    // failure.
    return new KQRequest(QCoreApplication::instance(), nullptr, false,
                         [error, failure = std::move(failure)](const HttpResponse*) {
                             if (failure) {
                                 failure(error);
                             }
                         });
}

KQRequest* KQHttpClient::postQuietly(const QString& url, const KQParams& params,
                                     const QStringList& acceptedTypes, Success success,
                                     Failure failure) {
    // Skips dealWithURL and the cookie restore, shows no overlay and no toast, and accepts the
    // caller's content types instead of the default list.
    return send(postTo(url, "application/x-www-form-urlencoded", encodeForm(params)), false,
                completion(url, acceptedTypes, false, std::move(success), failure), failure);
}
