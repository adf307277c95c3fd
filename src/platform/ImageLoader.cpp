/*
 * Loads pictures from URLs over the process's HTTP transport and keeps decoded images in a memory
 * cache limited by byte cost. load() answers from the cache at once when it can. Otherwise it
 * joins or starts one request per URL and queues the caller's callback under a ticket. finish()
 * decodes each answer once, caches a non-null image and calls every queued callback that is still
 * wanted. cancel() removes a queued callback by ticket, and the destructor aborts whatever is
 * still in flight.
 */
#include "platform/ImageLoader.h"

#include "platform/HttpTransport.h"
#include "platform/Network.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <limits>

namespace {
constexpr int transferTimeoutMs = 15000;

qint64 costOf(const QImage& image) {
    // Cost is the image's byte size, at least 1, so every cached entry counts against the limit.
    return std::max<qint64>(1, image.sizeInBytes());
}
} // namespace

ImageLoader::ImageLoader(qint64 cacheBytes, QObject* parent) : QObject(parent) {
    setCacheLimitBytes(cacheBytes);
}

ImageLoader::~ImageLoader() {
    for (const Pending& pending : std::as_const(m_pending)) {
        // Disconnected before abort() because finished is emitted after an abort too, and it would
        // otherwise reach finish() on a loader being destroyed.
        pending.exchange->disconnect(this);
        pending.exchange->abort();
        pending.exchange->deleteLater();
    }
}

ImageLoader* ImageLoader::shared() {
    // Held by QPointer, so a deleted instance is recreated on the next call; it is parented to the
    // application object.
    static QPointer<ImageLoader> instance;
    if (!instance) {
        instance = new ImageLoader(DefaultCacheBytes, QCoreApplication::instance());
    }
    return instance;
}

ImageLoader::Ticket ImageLoader::load(const QUrl& url, QObject* context, Done done) {
    if (const QImage* cached = m_cache.object(url)) {
        done(*cached);
        // Ticket 0 means the callback has already run; cancel() ignores it.
        return 0;
    }
    if (!url.isValid() || url.isRelative()) {
        done(QImage());
        return 0;
    }
    // A URL already in flight just gains another callback. Without a transport, load fails at once
    // with a null image.
    if (!m_pending.contains(url) && !startRequest(url)) {
        done(QImage());
        return 0;
    }
    const Ticket ticket = m_nextTicket++;
    // bound records whether a context was given. finish() skips a callback whose context has gone,
    // but always runs one that had no context.
    m_pending[url].wants.append(Want{ticket, context, context != nullptr, std::move(done)});
    return ticket;
}

void ImageLoader::cancel(Ticket ticket) {
    if (ticket == 0) {
        return;
    }
    for (Pending& pending : m_pending) {
        // Stops at the first pending URL that held the ticket.
        if (pending.wants.removeIf([ticket](const Want& want) { return want.ticket == ticket; })) {
            return;
        }
    }
}

QImage ImageLoader::cachedImage(const QUrl& url) const {
    const QImage* cached = m_cache.object(url);
    return cached ? *cached : QImage();
}

void ImageLoader::setCacheLimitBytes(qint64 bytes) {
    // The cache cost limit is an int, so a value such as 5 GB becomes INT_MAX and negatives become
    // 0.
    m_cache.setMaxCost(std::clamp<qint64>(bytes, 0, std::numeric_limits<int>::max()));
}

void ImageLoader::clearMemoryCache() {
    m_cache.clear();
}

bool ImageLoader::startRequest(const QUrl& url) {
    HttpTransport* transport = Network::transport();
    if (!transport) {
        return false;
    }
    HttpRequest request;
    request.url = url;
    request.timeoutMs = transferTimeoutMs;
    request.followRedirects = true;
    // A body far larger than any picture is refused rather than held in memory.
    request.maxBodyBytes = MaximumBodyBytes;
    HttpExchange* exchange = transport->send(request, this);
    m_pending[url].exchange = exchange;
    connect(exchange, &HttpExchange::finished, this,
            [this, url, exchange] { finish(url, exchange); });
    return true;
}

void ImageLoader::finish(const QUrl& url, HttpExchange* exchange) {
    // Deleted later even when the answer turns out to be stale.
    exchange->deleteLater();
    auto pending = m_pending.find(url);
    // Ignores an exchange that is no longer the pending one for this URL.
    if (pending == m_pending.end() || pending->exchange != exchange) {
        return;
    }
    // Callbacks are taken out and the entry erased before any runs, so a callback that loads the
    // same URL again starts a new request or hits the cache.
    const QList<Want> wants = std::move(pending->wants);
    m_pending.erase(pending);

    const QImage image = decode(*exchange);
    if (!image.isNull()) {
        // A failed decode is not cached, so a later load tries the network again.
        m_cache.insert(url, new QImage(image), costOf(image));
    }
    for (const Want& want : wants) {
        if (want.context || !want.bound) {
            want.done(image);
        }
    }
}

QImage ImageLoader::decode(const HttpExchange& exchange) {
    const HttpResponse& response = exchange.response();
    // Timeouts, errors, answers cut short and non-2xx statuses all give a null image.
    if (!response.isWholeSuccess()) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(response.body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the image file.
    reader.setAutoTransform(true);
    return reader.read();
}
