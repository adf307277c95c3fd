/*
 * Carries the program's HTTP through one QNetworkAccessManager, made on first use and given its
 * own cookie jar. send turns an HttpRequest into a Qt request, starts a GET or POST and wraps the
 * reply in an Exchange. The Exchange fills an HttpResponse when the reply finishes and then emits
 * finished. The cookie methods read, add to and clear the shared jar through a subclass that
 * exposes the jar's protected members. watchExchanges reports the URL of each reply the manager
 * finishes.
 */
#include "net/NetworkModule.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPointer>

namespace {

// The process's cookies; the base class keeps its whole list to subclasses.
class CookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::allCookies;
    using QNetworkCookieJar::insertCookie;
    using QNetworkCookieJar::QNetworkCookieJar;
    using QNetworkCookieJar::setAllCookies;
};

// The manager's jar is always ours: the manager is given it when it is made.
CookieJar* jarOf(QNetworkAccessManager* manager) {
    // The cast holds only because manager() sets a CookieJar as soon as it creates the manager.
    return static_cast<CookieJar*>(manager->cookieJar());
}

// Only four Qt errors keep their own meaning; every other failure, HTTP and proxy errors included,
// becomes Other.
HttpResponse::Error errorOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::NoError:
        return HttpResponse::Error::None;
    case QNetworkReply::OperationCanceledError:
        return HttpResponse::Error::Canceled;
    case QNetworkReply::TimeoutError:
        return HttpResponse::Error::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpResponse::Error::Tls;
    default:
        return HttpResponse::Error::Other;
    }
}

class Exchange : public HttpExchange {
public:
    // The reply stays the manager's child: a reply must not outlive its manager (it reports to
    // it), so when the application takes the manager down first, the reply goes with it.
    Exchange(QNetworkReply* reply, qint64 maxBodyBytes, QObject* parent)
        : HttpExchange(parent), reply_(reply) {
        // A negative limit means no limit.
        if (maxBodyBytes >= 0) {
            // A body far larger than asked for is refused rather than held in memory.
            connect(reply_, &QNetworkReply::downloadProgress, this,
                    [this, maxBodyBytes](qint64 received, qint64) {
                        // Checks the bytes received so far, so a body is cut off once it passes
                        // the limit, even when the server sent no length.
                        if (received > maxBodyBytes) {
                            tooLong_ = true;
                            reply_->abort();
                        }
                    });
        }
        connect(reply_, &QNetworkReply::finished, this, &Exchange::end);
    }

    // Deleting the exchange deletes the reply; if the manager's teardown already deleted it, the
    // QPointer is null and nothing is deleted.
    ~Exchange() override { delete reply_; }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    void abort() override {
        // Null once the reply went down with the manager.
        if (reply_) {
            reply_->abort();
        }
    }
    const HttpResponse& response() const override { return response_; }

private:
    void end() {
        // 0 when no HTTP status arrived, for example after a connection failure.
        response_.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The size limit takes precedence over the reply's own error, which after abort() would
        // read as a cancel.
        response_.error = tooLong_ ? HttpResponse::Error::Other : errorOf(reply_->error());
        response_.errorString =
            tooLong_ ? QStringLiteral("answer too long") : reply_->errorString();
        // Keeps only the lower-case media type: "Text/HTML; charset=utf-8" becomes "text/html".
        response_.mimeType = reply_->header(QNetworkRequest::ContentTypeHeader)
                                 .toByteArray()
                                 .split(';')
                                 .constFirst()
                                 .trimmed()
                                 .toLower();
        // An aborted reply is closed: there is no body to read then.
        if (!tooLong_ && reply_->isOpen()) {
            response_.body = reply_->readAll();
        }
        emit finished();
    }

    QPointer<QNetworkReply> reply_;
    HttpResponse response_;
    bool tooLong_ = false;
};

QNetworkRequest networkRequestFor(const HttpRequest& request) {
    QNetworkRequest out(request.url);
    // Zero or less keeps Qt's default transfer timeout.
    if (request.timeoutMs > 0) {
        out.setTransferTimeout(request.timeoutMs);
    }
    // Redirects are followed only to an equally or more secure scheme; without followRedirects, a
    // 3xx reply comes back as it is.
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                             : QNetworkRequest::ManualRedirectPolicy);
    // Manual control keeps the jar out of this request in both directions: no cookies are sent and
    // none are stored.
    if (!request.sessionCookies) {
        out.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        out.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    }
    for (const auto& [name, value] : request.headers) {
        // A repeated header name keeps the last value set.
        out.setRawHeader(name, value);
    }
    return out;
}

} // namespace

QNetworkAccessManager* NetworkModule::manager() const {
    // A child of the application, so that it goes with it rather than when the module unloads.
    if (!manager_) {
        manager_ = new QNetworkAccessManager(QCoreApplication::instance());
        // Set before any request, so every cookie the manager stores goes into this jar.
        manager_->setCookieJar(new CookieJar);
    }
    return manager_;
}

HttpExchange* NetworkModule::send(const HttpRequest& request, QObject* parent) {
    const QNetworkRequest networkRequest = networkRequestFor(request);
    // Any method other than Post is sent as GET.
    QNetworkReply* reply = request.method == HttpRequest::Method::Post
                               ? manager()->post(networkRequest, request.body)
                               : manager()->get(networkRequest);
    // The exchange connects to finished before control returns to the event loop, so it cannot
    // miss the reply's end.
    return new Exchange(reply, request.maxBodyBytes, parent);
}

QList<QByteArray> NetworkModule::cookies() const {
    QList<QByteArray> raw;
    for (const QNetworkCookie& cookie : jarOf(manager())->allCookies()) {
        // The full form keeps domain, path and expiry, so insertCookies can restore each cookie
        // whole.
        raw.append(cookie.toRawForm(QNetworkCookie::Full));
    }
    return raw;
}

void NetworkModule::insertCookies(const QList<QByteArray>& cookies, const QUrl& origin) {
    for (const QByteArray& raw : cookies) {
        for (QNetworkCookie cookie : QNetworkCookie::parseCookies(raw)) {
            if (origin.isValid()) {
                // Fills an empty domain or path from origin, so a bare "a=b" cookie is bound to
                // that site.
                cookie.normalize(origin);
            }
            // A cookie with the same name, domain and path replaces the stored one.
            jarOf(manager())->insertCookie(cookie);
        }
    }
}

void NetworkModule::clearCookies() {
    jarOf(manager())->setAllCookies({});
}

void NetworkModule::watchExchanges(QObject* context, std::function<void(const QUrl&)> done) {
    // The connection lasts only as long as context, so done is not called once context is
    // destroyed.
    connect(manager(), &QNetworkAccessManager::finished, context,
            [done = std::move(done)](QNetworkReply* reply) { done(reply->url()); });
}
