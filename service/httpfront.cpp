#include "httpfront.h"

#include "formparser.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr int kRefusedDrainMs = 10000;
constexpr int kCloseGraceMs = 5000;

QByteArray refusalBody(const QString& message) {
    return QJsonDocument(QJsonObject{{"status", "error"}, {"message", message}})
        .toJson(QJsonDocument::Compact);
}

QByteArray refusalAnswer(int status, const QByteArray& reason, const QString& message) {
    const QByteArray body = refusalBody(message);
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
           "\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// What the client asked of the connection after an answer: HTTP/1.1 keeps it unless the
// request says "Connection: close"; HTTP/1.0 closes it unless the request asks to keep it,
// and then the answer must say that it is kept.
enum class Persistence { Keep, KeepAnnounced, Close };

// Follows the request stream of one connection (heads, then the declared bodies): answers
// 413 itself when a request announces a body over the limit, notes for each request whether
// the connection stays open after its answer, and closes the connection when a request head
// is too slow to arrive or when it has been idle too long. It sees every byte before the HTTP
// layer does, because it connects to readyRead first.
class ConnectionGuard : public QObject {
public:
    ConnectionGuard(QTcpSocket* socket, const ConnectionLimits& limits,
                    std::shared_ptr<int> openCount)
        : QObject(socket), m_socket(socket), m_limits(limits), m_openCount(std::move(openCount)) {
        ++*m_openCount;
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::inspect);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ConnectionGuard::timeOut);
        m_timer.start(m_limits.headTimeoutMs);
    }
    ~ConnectionGuard() override { --*m_openCount; }

    static ConnectionGuard* of(QTcpSocket* socket) {
        for (QObject* child : socket->children()) {
            if (auto* guard = dynamic_cast<ConnectionGuard*>(child)) {
                return guard;
            }
        }
        return nullptr;
    }

    // Called once the HTTP layer follows the socket: what it leaves unread after each
    // delivery has been inspected already and must not be counted again.
    void followReader() {
        connect(m_socket, &QTcpSocket::readyRead, this,
                [this] { m_inspected = m_socket->bytesAvailable(); });
    }

    // How the connection goes on after the answer to the oldest unanswered request.
    Persistence takePersistence() {
        return m_persistence.isEmpty() ? Persistence::Keep : m_persistence.takeFirst();
    }

private:
    enum class Phase { Waiting, Head, Body, Closing };

    // Nothing more of this connection is for the HTTP layer.
    bool finished() const {
        return m_phase == Phase::Closing || (m_lastRequestSeen && m_phase == Phase::Waiting);
    }

    void inspect() {
        if (finished()) {
            return;
        }
        const qint64 available = m_socket->bytesAvailable();
        qint64 offset = m_inspected;
        m_inspected = available;
        while (offset < available && !finished()) {
            if (m_phase == Phase::Body) {
                const qint64 skip = qMin(m_bodyLeft, available - offset);
                m_bodyLeft -= skip;
                offset += skip;
                if (m_bodyLeft == 0) {
                    requestComplete();
                } else {
                    m_timer.start(m_limits.headTimeoutMs);
                }
                continue;
            }
            const QByteArray window =
                m_socket->peek(qMin(available, offset + kMaxHeaderBytes)).mid(offset);
            const qsizetype taken = takeHeader(window);
            if (taken < 0) {
                return;
            }
            offset += taken;
        }
    }

    // Consumes header bytes; returns how many, or -1 after refusing the request.
    qsizetype takeHeader(const QByteArray& data) {
        if (m_phase == Phase::Waiting) {
            // Blank lines between requests are allowed and start nothing.
            qsizetype blank = 0;
            while (blank < data.size() && (data[blank] == '\r' || data[blank] == '\n')) {
                ++blank;
            }
            if (blank > 0) {
                return blank;
            }
            // A kept-alive connection's next head has as long as the first one had.
            if (m_served > 0) {
                m_timer.start(m_limits.headTimeoutMs);
            }
            m_phase = Phase::Head;
        }
        const qsizetype before = m_header.size();
        m_header.append(data);
        const qsizetype end = m_header.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_header.size() > kMaxHeaderBytes) {
                refuse(431, "Request Header Fields Too Large", "请求头过大");
                return -1;
            }
            return data.size();
        }
        const QByteArray head = m_header.left(end);
        m_header.clear();
        if (!acceptHead(head)) {
            return -1;
        }
        return end + 4 - before;
    }

    bool acceptHead(const QByteArray& head) {
        static const QRegularExpression requestLine("^[A-Za-z]+ \\S+ HTTP/1\\.([0-9])$");
        const qsizetype lineEnd = head.indexOf("\r\n");
        const QRegularExpressionMatch line =
            requestLine.match(QString::fromLatin1(head.left(lineEnd < 0 ? head.size() : lineEnd)));
        if (!line.hasMatch()) {
            refuse(400, "Bad Request", "请求格式不正确");
            return false;
        }
        const qint64 length = declaredLength(head);
        if (length < 0) {
            refuse(411, "Length Required", "请求须注明正文长度");
            return false;
        }
        if (length > m_limits.bodyLimit) {
            refuse(413, "Payload Too Large", "请求内容过大");
            return false;
        }
        const Persistence persistence = askedPersistence(line.captured(1) == "0", head);
        m_persistence.append(persistence);
        // Whatever follows a request that closes the connection goes unanswered.
        m_lastRequestSeen = persistence == Persistence::Close;
        m_bodyLeft = length;
        if (length == 0) {
            requestComplete();
        } else {
            m_phase = Phase::Body;
            m_timer.start(m_limits.headTimeoutMs);
        }
        return true;
    }

    void requestComplete() {
        ++m_served;
        m_phase = Phase::Waiting;
        m_timer.start(m_lastRequestSeen ? kCloseGraceMs + m_limits.idleTimeoutMs
                                        : m_limits.idleTimeoutMs);
    }

    static QList<QByteArray> headerLines(const QByteArray& head) {
        QList<QByteArray> lines = head.split('\n');
        lines.removeFirst();
        return lines;
    }

    static qint64 declaredLength(const QByteArray& head) {
        qint64 length = 0;
        for (const QByteArray& line : headerLines(head)) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                continue;
            }
            const QByteArray key = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (key == "transfer-encoding" && value.toLower() != "identity") {
                return -1;
            }
            if (key == "content-length") {
                bool ok = false;
                length = value.toLongLong(&ok);
                if (!ok || length < 0) {
                    return -1;
                }
            }
        }
        return length;
    }

    static Persistence askedPersistence(bool http10, const QByteArray& head) {
        bool close = false;
        bool keepAlive = false;
        for (const QByteArray& line : headerLines(head)) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0 || line.left(colon).trimmed().toLower() != "connection") {
                continue;
            }
            for (const QByteArray& option : line.mid(colon + 1).split(',')) {
                const QByteArray token = option.trimmed().toLower();
                close = close || token == "close";
                keepAlive = keepAlive || token == "keep-alive";
            }
        }
        if (close || (http10 && !keepAlive)) {
            return Persistence::Close;
        }
        return http10 ? Persistence::KeepAnnounced : Persistence::Keep;
    }

    // A waiting connection that never sent a request, or sat idle after its answers, is
    // closed without a word; one whose request stalled is told so.
    void timeOut() {
        if (m_phase == Phase::Closing) {
            m_socket->abort();
            m_socket->deleteLater();
            return;
        }
        if (m_socket->bytesAvailable() > m_inspected) {
            // Bytes arrived that the service was too busy to look at: the client was not slow.
            inspect();
            if (m_timer.isActive()) {
                return;
            }
        }
        if (m_phase == Phase::Waiting) {
            close({});
        } else {
            close(refusalAnswer(408, "Request Timeout", "请求超时"));
        }
    }

    void stopReading() {
        // The HTTP layer must not see the rest of this connection.
        disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        connect(m_socket, &QTcpSocket::readyRead, this, [this] { m_socket->readAll(); });
        m_socket->readAll();
        m_phase = Phase::Closing;
    }

    void close(const QByteArray& answer) {
        stopReading();
        m_socket->write(answer);
        m_socket->disconnectFromHost();
        m_timer.start(kCloseGraceMs);
    }

    void refuse(int status, const QByteArray& reason, const QString& message) {
        stopReading();
        m_socket->write(refusalAnswer(status, reason, message));
        m_socket->flush();
        // Keep reading what the client still sends for a while, so that it can read the
        // answer before the connection goes away.
        m_timer.start(kRefusedDrainMs);
    }

    QTcpSocket* m_socket;
    ConnectionLimits m_limits;
    std::shared_ptr<int> m_openCount;
    QTimer m_timer;
    Phase m_phase = Phase::Waiting;
    QByteArray m_header;
    qint64 m_bodyLeft = 0;
    // Bytes at the front of the socket's buffer that were inspected but not yet read.
    qint64 m_inspected = 0;
    int m_served = 0;
    bool m_lastRequestSeen = false;
    QList<Persistence> m_persistence;
};

// Beyond the cap a connection gets a short refusal instead of a descriptor held for long.
void turnAway(QTcpSocket* socket) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kCloseGraceMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->write(refusalAnswer(503, "Service Unavailable", "服务繁忙，请稍后再试"));
    socket->disconnectFromHost();
}

QByteArray statusReason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    default:
        return "Error";
    }
}

// Answers the oldest unanswered request of the connection and closes it afterwards when the
// request asked so. A connection already closing answers nothing more.
void writeReply(QTcpSocket* socket, const HttpReply& reply) {
    ConnectionGuard* guard = ConnectionGuard::of(socket);
    const Persistence persistence = guard ? guard->takePersistence() : Persistence::Keep;
    if (socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    // One write: head and body written apart leave the socket two blocks, and a small head
    // waiting for its acknowledgement holds the body back by the client's delayed ACK.
    QByteArray answer =
        "HTTP/1.1 " + QByteArray::number(reply.status) + " " + statusReason(reply.status) + "\r\n";
    answer += "Content-Type: " + reply.contentType + "\r\n";
    answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    answer += "Cache-Control: no-store\r\n";
    for (const QByteArray& cookie : reply.setCookies) {
        answer += "Set-Cookie: " + cookie + "\r\n";
    }
    if (persistence == Persistence::Close) {
        answer += "Connection: close\r\n";
    } else if (persistence == Persistence::KeepAnnounced) {
        answer += "Connection: keep-alive\r\n";
    }
    answer += "\r\n";
    answer += reply.body;
    socket->write(answer);
    // Sent now, not when the event loop next turns: the requests handled after this one (a
    // sign-in's password hashing) would otherwise hold this answer back.
    socket->flush();
    if (persistence == Persistence::Close) {
        socket->disconnectFromHost();
    }
}

} // namespace

QString HttpRequest::cookie(const QByteArray& name) const {
    for (const QByteArray& piece : cookieHeader.split(';')) {
        const QByteArray trimmed = piece.trimmed();
        const qsizetype eq = trimmed.indexOf('=');
        if (eq > 0 && trimmed.left(eq) == name) {
            return QString::fromLatin1(trimmed.mid(eq + 1));
        }
    }
    return {};
}

QByteArray headerValue(const QHttpServerRequest& request, const QByteArray& name) {
    const auto headers = request.headers();
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

HttpRequest decodeRequest(const QHttpServerRequest& request) {
    HttpRequest decoded;
    decoded.method = request.method() == QHttpServerRequest::Method::Post  ? "POST"
                     : request.method() == QHttpServerRequest::Method::Get ? "GET"
                                                                           : "OTHER";
    decoded.path = request.url().path();
    decoded.query = request.query();
    decoded.cookieHeader = headerValue(request, "cookie");
    const QByteArray contentType = headerValue(request, "content-type");
    const QByteArray body = request.body();
    if (contentType.toLower().startsWith("multipart/form-data")) {
        decoded.bodyMalformed = !parseMultipart(contentType, body, decoded.fields, decoded.files);
    } else if (!body.trimmed().isEmpty()) {
        decoded.bodyMalformed = !parseUrlEncoded(body, decoded.fields);
    }
    return decoded;
}

GuardedTcpServer::GuardedTcpServer(const ConnectionLimits& limits, QObject* parent)
    : QTcpServer(parent), m_limits(limits) {}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Answers are whole when written; holding a tail back for an acknowledgement only adds
    // the peer's delayed-ACK time to every answer larger than one write.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (*m_open >= m_limits.maxConnections) {
        turnAway(socket);
        return;
    }
    auto* guard = new ConnectionGuard(socket, m_limits, m_open);
    // The HTTP layer starts following the socket as the connection is handed over.
    addPendingConnection(socket);
    guard->followReader();
}

HttpFront::HttpFront(QObject* parent) : QAbstractHttpServer(parent) {}

void HttpFront::addRoute(const QString& path, bool post, HttpHandler handler) {
    m_routes.insert(path, Route{post, std::move(handler)});
}

void HttpFront::addPrefixRoute(const QString& prefix, bool post, HttpHandler handler) {
    m_prefixRoutes.append({prefix, Route{post, std::move(handler)}});
}

const HttpFront::Route* HttpFront::findRoute(const QString& path) const {
    const auto exact = m_routes.constFind(path);
    if (exact != m_routes.constEnd()) {
        return &exact.value();
    }
    for (const auto& [prefix, route] : m_prefixRoutes) {
        if (path.startsWith(prefix)) {
            return &route;
        }
    }
    return nullptr;
}

bool HttpFront::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const Route* route = findRoute(request.url().path());
    if (!route) {
        return false;
    }
    const HttpRequest decoded = decodeRequest(request);
    if (route->post && decoded.method != "POST") {
        writeReply(
            socket,
            HttpReply{405, "application/json;charset=UTF-8", refusalBody("请使用 POST 请求"), {}});
        return true;
    }
    writeReply(socket, route->handler(decoded));
    return true;
}

void HttpFront::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    writeReply(socket,
               HttpReply{404, "application/json;charset=UTF-8", refusalBody("接口不存在"), {}});
}
