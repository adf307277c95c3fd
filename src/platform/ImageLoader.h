#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class HttpExchange;

// Fetches pictures by URL, decodes them once and keeps them in a memory cache bounded
// in bytes. Many wants of the same URL at the same time share one request.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    using Ticket = quint64;
    using Done = std::function<void(const QImage&)>;
    static constexpr qint64 DefaultCacheBytes = 48 * 1024 * 1024;
    static constexpr qint64 MaximumBodyBytes = 16 * 1024 * 1024;

    // Pictures go through the process's HTTP transport (Network.h), without its cookies.
    explicit ImageLoader(qint64 cacheBytes = DefaultCacheBytes, QObject* parent = nullptr);
    ~ImageLoader() override;

    // The process's loader; it lives as long as the application object.
    static ImageLoader* shared();
    // Calls done with the picture, or with a null image when the URL is empty or broken,
    // the answer is not 2xx, its body is no picture or the network module is missing. A cached
    // picture, or a URL that can never load, is answered at once and the result is 0; otherwise
    // done runs later, unless the context is gone or the returned ticket was cancelled. Without a
    // context, done always runs.
    Ticket load(const QUrl& url, QObject* context, Done done);
    void cancel(Ticket ticket);

    QImage cachedImage(const QUrl& url) const;
    qint64 cacheLimitBytes() const { return m_cache.maxCost(); }
    void setCacheLimitBytes(qint64 bytes);
    qint64 cachedBytes() const { return m_cache.totalCost(); }
    void clearMemoryCache();
    int requestsInFlight() const { return int(m_pending.size()); }

private:
    struct Want {
        Ticket ticket;
        QPointer<QObject> context;
        bool bound;
        Done done;
    };
    struct Pending {
        HttpExchange* exchange = nullptr;
        QList<Want> wants;
    };

    bool startRequest(const QUrl& url);
    void finish(const QUrl& url, HttpExchange* exchange);
    static QImage decode(const HttpExchange& exchange);

    QCache<QUrl, QImage> m_cache;
    QHash<QUrl, Pending> m_pending;
    Ticket m_nextTicket = 1;
};
