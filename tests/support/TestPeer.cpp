#include "support/TestPeer.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

namespace {

// Paths are compared with a leading slash, so "api/x" and "/api/x" reach the same script entry and
// the same recorded path.
QByteArray normalisedPath(const QByteArray& path) {
    return path.startsWith('/') ? path : '/' + path;
}

// A certificate and its key, made once per test program with the openssl tool.
struct Identity {
    QSslCertificate certificate;
    QSslKey key;
};

// A failed start, a run over 30 seconds or a nonzero exit ends the program with qFatal, since no
// HTTPS peer can run without these files.
void runOpenssl(const QStringList& arguments) {
    QProcess openssl;
    openssl.start("openssl", arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        qFatal("TestPeer: openssl could not make a certificate: %s",
               openssl.readAllStandardError().constData());
    }
}

// A missing file is fatal instead of yielding empty bytes and so a null certificate or key.
QByteArray fileContents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("TestPeer: the certificate file %s is missing", qPrintable(path));
    }
    return file.readAll();
}

// The key is read as an elliptic-curve PEM key, which is the key type kNewKey asks openssl for.
Identity readIdentity(const QString& certPath, const QString& keyPath) {
    return Identity{QSslCertificate(fileContents(certPath), QSsl::Pem),
                    QSslKey(fileContents(keyPath), QSsl::Ec, QSsl::Pem)};
}

// Shared openssl arguments: a new EC key on a named curve, written without a pass phrase (-nodes)
// so readIdentity can load it directly.
const QStringList kNewKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// Self-signed for 127.0.0.1.
const Identity& selfSignedIdentity() {
    // The static is built on the first call only; the temporary folder and its files are removed
    // when the lambda returns, after the PEM contents were read into memory.
    static const Identity identity = [] {
        QTemporaryDir dir;
        // The subjectAltName entry names the IP address, so a client checking the host name
        // against the certificate can match 127.0.0.1.
        runOpenssl(QStringList{"req", "-x509"} + kNewKey +
                   QStringList{"-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem"),
                               "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                               "subjectAltName=IP:127.0.0.1"});
        return readIdentity(dir.filePath("cert.pem"), dir.filePath("key.pem"));
    }();
    return identity;
}

// The test authority and what it signed.
struct SignedIdentities {
    QSslCertificate authority;
    Identity valid, expired, otherHost;
};

// Requires authority.pem and authority.key already in dir, so the authority must be made before
// any leaf; the leaf gets its own key, a request with CN set to name, and the given validity in
// days.
Identity signLeaf(const QTemporaryDir& dir, const QString& name, const QString& subjectAltName,
                  const QString& days) {
    const QString key = dir.filePath(name + ".key");
    const QString request = dir.filePath(name + ".csr");
    const QString extensions = dir.filePath(name + ".ext");
    const QString certificate = dir.filePath(name + ".pem");
    runOpenssl(QStringList{"req"} + kNewKey +
               QStringList{"-keyout", key, "-out", request, "-subj", "/CN=" + name});
    // x509 -req takes subjectAltName only from an extension file, so it is written first; a failed
    // write is fatal.
    QFile extensionFile(extensions);
    if (!extensionFile.open(QIODevice::WriteOnly) ||
        extensionFile.write(("subjectAltName=" + subjectAltName + "\n").toLatin1()) < 0) {
        qFatal("TestPeer: cannot write %s", qPrintable(extensions));
    }
    extensionFile.close();
    // A negative number of days makes a certificate that ended before it began: expired.
    runOpenssl({"x509", "-req", "-in", request, "-CA", dir.filePath("authority.pem"), "-CAkey",
                dir.filePath("authority.key"), "-CAcreateserial", "-out", certificate, "-days",
                days, "-extfile", extensions});
    return readIdentity(certificate, key);
}

const SignedIdentities& signedIdentities() {
    static const SignedIdentities identities = [] {
        QTemporaryDir dir;
        runOpenssl(QStringList{"req", "-x509"} + kNewKey +
                   QStringList{"-keyout", dir.filePath("authority.key"), "-out",
                               dir.filePath("authority.pem"), "-days", "2", "-subj",
                               "/CN=Shop Test Authority"});
        // A braced initialiser runs its elements left to right, so the authority is read first and
        // the leaves are signed in the listed order.
        return SignedIdentities{
            QSslCertificate(fileContents(dir.filePath("authority.pem")), QSsl::Pem),
            signLeaf(dir, "127.0.0.1", "IP:127.0.0.1", "2"),
            signLeaf(dir, "expired", "IP:127.0.0.1", "-1"),
            signLeaf(dir, "other.example", "DNS:other.example", "2")};
    }();
    return identities;
}

// Any transport without its own case gets the self-signed identity; the constructor only asks for
// transports other than Http.
const Identity& identityFor(TestPeer::Transport transport) {
    switch (transport) {
    case TestPeer::Transport::HttpsSigned:
        return signedIdentities().valid;
    case TestPeer::Transport::HttpsExpired:
        return signedIdentities().expired;
    case TestPeer::Transport::HttpsOtherHost:
        return signedIdentities().otherHost;
    default:
        return selfSignedIdentity();
    }
}

// Unlisted codes still get the phrase "Status", so the status line keeps its three parts.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Reads "key=value; key2="value 2"" header parameters (the first element is skipped).
QHash<QByteArray, QByteArray> headerParameters(const QByteArray& value) {
    QHash<QByteArray, QByteArray> result;
    const QList<QByteArray> items = value.split(';');
    // Index 0 is the value before the parameters, such as "form-data"; `form-data; name="photo";
    // filename="a.jpg"` gives {name: photo, filename: a.jpg}, with keys lowercased and quotes
    // removed only when both ends have one.
    for (qsizetype i = 1; i < items.size(); ++i) {
        const QByteArray item = items[i].trimmed();
        const qsizetype eq = item.indexOf('=');
        // Items without '=' carry no value and are skipped.
        if (eq < 0) {
            continue;
        }
        QByteArray v = item.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) {
            v = v.mid(1, v.size() - 2);
        }
        result.insert(item.left(eq).trimmed().toLower(), v);
    }
    return result;
}

// Walks the body from delimiter to delimiter; a part's header lines up to the blank line give its
// name, filename and content type, and the rest is its data, so "--b\r\nX: y\r\n\r\nabc\r\n--b--"
// gives one part with data "abc".
QList<PeerRequest::Part> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
    QList<PeerRequest::Part> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the closing one, ending the parts.
        if (body.mid(pos, 2) == "--") {
            break;
        }
        pos += 2; // the CRLF after the delimiter
        // The CRLF before the next delimiter belongs to that delimiter, so part data ends at next;
        // without a further delimiter the loop stops and only complete parts are returned.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0) {
            break;
        }
        const QByteArray raw = body.mid(pos, next - pos);
        const qsizetype split = raw.indexOf("\r\n\r\n");
        PeerRequest::Part part;
        // A part without a blank line is still appended with empty fields, so the list keeps the
        // order the parts were sent in.
        if (split >= 0) {
            // Splitting on '\n' leaves a trailing '\r' on each line, which trimmed removes.
            for (const QByteArray& line : raw.left(split).split('\n')) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-disposition") {
                    const auto params = headerParameters(value);
                    part.name = params.value("name");
                    part.filename = params.value("filename");
                } else if (name == "content-type") {
                    part.contentType = value;
                }
            }
            part.data = raw.mid(split + 4);
        }
        parts.append(part);
        // Lands on the start of the next delimiter, which the next round steps over.
        pos = next + 2;
    }
    return parts;
}

// Splits a Cookie header into name and value; items without '=' or with an empty name are dropped,
// and a repeated name keeps its last value because insert replaces.
QHash<QByteArray, QByteArray> parseCookies(const QByteArray& header) {
    QHash<QByteArray, QByteArray> cookies;
    for (const QByteArray& item : header.split(';')) {
        const QByteArray pair = item.trimmed();
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0) {
            cookies.insert(pair.left(eq), pair.mid(eq + 1));
        }
    }
    return cookies;
}

// Decodes a chunked body starting at `from`; nullopt while more bytes are needed.
std::optional<QByteArray> dechunk(const QByteArray& buffer, qsizetype from, qsizetype* end) {
    QByteArray body;
    qsizetype pos = from;
    // Each round reads a hex size line, ignoring extensions after ';', then that many bytes and
    // their CRLF; "5\r\nhello\r\n0\r\n\r\n" gives "hello" with end just past the last CRLF.
    for (;;) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
        if (lineEnd < 0) {
            return std::nullopt;
        }
        bool ok = false;
        const qsizetype size =
            buffer.mid(pos, lineEnd - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        // An unreadable size line is handled like missing bytes, so the data stays buffered.
        if (!ok) {
            return std::nullopt;
        }
        pos = lineEnd + 2;
        if (size == 0) {
            // The first CRLF after the zero-size line is taken as the end of the request.
            const qsizetype trailerEnd = buffer.indexOf("\r\n", pos);
            if (trailerEnd < 0) {
                return std::nullopt;
            }
            *end = trailerEnd + 2;
            return body;
        }
        // The extra 2 waits for the CRLF that closes the chunk data as well.
        if (buffer.size() < pos + size + 2) {
            return std::nullopt;
        }
        body += buffer.mid(pos, size);
        pos += size + 2;
    }
}

// Parses one complete request from the front of `buffer`; nullopt while it is incomplete.
std::optional<PeerRequest> takeRequest(QByteArray& buffer) {
    // Without the blank line the headers are not all here yet.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    PeerRequest request;
    // "POST /upload?x=1 HTTP/1.1" gives method POST, path /upload and query x=1; value() yields
    // empty bytes for missing items.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    if (question >= 0) {
        request.query = QUrlQuery(QString::fromUtf8(target.mid(question + 1)));
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // A colon at 0 or none means no header name, so such lines are skipped.
        if (colon <= 0) {
            continue;
        }
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        // Repeated headers merge into one value; Cookie lines join with "; " so parseCookies reads
        // them as one header, the others with ", ".
        const QByteArray separator = name == "cookie" ? "; " : ", ";
        request.headers[name] =
            request.headers.contains(name) ? request.headers[name] + separator + value : value;
    }
    const qsizetype bodyStart = headerEnd + 4;
    qsizetype end = bodyStart;
    // Chunked encoding takes precedence over Content-Length.
    if (request.headers.value("transfer-encoding").toLower() == "chunked") {
        const auto body = dechunk(buffer, bodyStart, &end);
        if (!body) {
            return std::nullopt;
        }
        request.body = *body;
    } else {
        // A missing or non-numeric Content-Length reads as 0, giving an empty body.
        const qsizetype length = request.headers.value("content-length").toLongLong();
        if (buffer.size() < bodyStart + length) {
            return std::nullopt;
        }
        request.body = buffer.mid(bodyStart, length);
        end = bodyStart + length;
    }
    // Bytes leave the buffer only once the whole request is present, so a nullopt return leaves it
    // untouched; anything after end is the next pipelined request.
    buffer.remove(0, end);

    const QByteArray contentType = request.headers.value("content-type");
    const QByteArray mime = contentType.split(';').first().trimmed().toLower();
    // Parameters such as charset or boundary are cut off before choosing how to read the body;
    // other types keep only the raw body.
    if (mime == "application/x-www-form-urlencoded") {
        request.form = TestPeer::decodeForm(request.body);
    } else if (mime == "multipart/form-data") {
        request.parts =
            parseMultipart(request.body, headerParameters(contentType).value("boundary"));
    }
    request.cookies = parseCookies(request.headers.value("cookie"));
    return request;
}

} // namespace

// Returns the first match in form order and an empty string when absent; hasField tells an absent
// field from an empty one.
QString PeerRequest::field(const QString& name) const {
    for (const auto& [key, value] : form) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

bool PeerRequest::hasField(const QString& name) const {
    for (const auto& pair : form) {
        if (pair.first == name) {
            return true;
        }
    }
    return false;
}

// Sets only the body; status, content type and the other members keep their defaults.
PeerReply PeerReply::json(const QByteArray& body) {
    PeerReply reply;
    reply.body = body;
    return reply;
}

// Held through a shared pointer in connections_, keyed by socket, and removed when the socket
// disconnects.
struct TestPeer::Connection {
    QTcpSocket* socket = nullptr;
    QByteArray buffer;
    bool answering = false; // a reply is pending; later requests wait in the buffer
};

// Every transport other than Http listens with TLS using identityFor's certificate; VerifyNone
// keeps the peer from asking the client for a certificate. Port 0 lets the system pick a free
// port, which baseUrl reads back.
TestPeer::TestPeer(Transport transport, QObject* parent) : QObject(parent), transport_(transport) {
    if (transport_ != Transport::Http) {
        auto* sslServer = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identityFor(transport_).certificate);
        configuration.setPrivateKey(identityFor(transport_).key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        sslServer->setSslConfiguration(configuration);
        server_ = sslServer;
    } else {
        server_ = new QTcpServer(this);
    }
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &TestPeer::accept);
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        qFatal("TestPeer: cannot listen on 127.0.0.1: %s", qPrintable(server_->errorString()));
    }
}

QSslCertificate TestPeer::testAuthority() {
    return signedIdentities().authority;
}

// Cuts each socket's signal connections to this peer, so a disconnected or readyRead sent while
// the sockets are torn down cannot reach lambdas that capture this.
TestPeer::~TestPeer() {
    for (const auto& connection : std::as_const(connections_)) {
        connection->socket->disconnect(this);
    }
}

QUrl TestPeer::baseUrl() const {
    const QString scheme = transport_ == Transport::Http ? "http" : "https";
    return QUrl(QString("%1://127.0.0.1:%2/").arg(scheme).arg(server_->serverPort()));
}

// Used for every request to path once its queued replies are used up; a later call replaces it.
void TestPeer::reply(const QByteArray& path, const PeerReply& reply) {
    replies_.insert(normalisedPath(path), reply);
}

// Queued replies are used once each, in order, ahead of the fixed reply.
void TestPeer::enqueue(const QByteArray& path, const PeerReply& reply) {
    queued_[normalisedPath(path)].append(reply);
}

// Sends the held reply at index for path; an index out of range returns false and changes nothing.
bool TestPeer::release(const QByteArray& path, int index) {
    QList<Held>& waiting = held_[normalisedPath(path)];
    if (index < 0 || index >= waiting.size()) {
        return false;
    }
    const Held held = waiting.takeAt(index);
    // A held entry whose socket tests false is removed without sending, yet still counts as
    // released.
    if (held.socket) {
        deliver(held.socket, held.reply);
    }
    return true;
}

// A handler takes precedence over every queued and fixed reply.
void TestPeer::setHandler(std::function<PeerReply(const PeerRequest&)> handler) {
    handler_ = std::move(handler);
}

QList<PeerRequest> TestPeer::requests() const {
    return requests_;
}

int TestPeer::count(const QByteArray& path) const {
    const QByteArray wanted = normalisedPath(path);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const PeerRequest& r) { return r.path == wanted; }));
}

// Returns the next request to path not yet returned by an earlier call, waiting on requestReceived
// up to timeoutMs; with two requests to /a recorded, the first two calls return them in arrival
// order and a third waits. Only a found request advances taken_, so after a timeout the next call
// looks for the same one.
std::optional<PeerRequest> TestPeer::waitForRequest(const QByteArray& path, int timeoutMs) {
    const QByteArray wanted = normalisedPath(path);
    const auto next = [&]() -> std::optional<PeerRequest> {
        int seen = 0;
        for (const PeerRequest& request : std::as_const(requests_)) {
            // seen++ compares before counting, and taken_.value gives 0 for a path never taken.
            if (request.path == wanted && seen++ == taken_.value(wanted)) {
                return request;
            }
        }
        return std::nullopt;
    };
    std::optional<PeerRequest> found = next();
    if (!found) {
        QEventLoop loop;
        connect(this, &TestPeer::requestReceived, &loop, [&] {
            if ((found = next())) {
                loop.quit();
            }
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (found) {
        ++taken_[wanted];
    }
    return found;
}

// Keeps order and duplicates; "a=1+2&b&c=x%2By" gives (a, "1 2"), (b, null string) and (c, "x+y"),
// because '+' becomes a space before percent decoding.
QList<QPair<QString, QString>> TestPeer::decodeForm(const QByteArray& body) {
    QList<QPair<QString, QString>> fields;
    if (body.isEmpty()) {
        return fields;
    }
    const auto decode = [](QByteArray text) {
        text.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
    };
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        fields.append(
            {decode(eq < 0 ? pair : pair.left(eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1))});
    }
    return fields;
}

void TestPeer::accept() {
    // Drains every pending connection, not just one per signal.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Small writes go out at once: loopback tests should not wait on delayed acknowledgements.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connections_.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // The lookup skips sockets already dropped by the disconnected handler.
            if (auto it = connections_.find(socket); it != connections_.end()) {
                readFrom(**it);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // deleteLater frees the socket only when the event loop next handles deferred deletes,
            // which ServiceFixture forces with sendPostedEvents.
            connections_.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would otherwise wait for the next
        // readyRead.
        if (socket->bytesAvailable() > 0) {
            readFrom(*connection);
        }
    }
}

// New bytes are always appended, but only one request is parsed per call and none while a reply is
// pending; deliver calls back in to parse the next one.
void TestPeer::readFrom(Connection& connection) {
    connection.buffer += connection.socket->readAll();
    if (connection.answering) {
        return;
    }
    std::optional<PeerRequest> request = takeRequest(connection.buffer);
    if (!request) {
        return;
    }
    // The request is recorded before answering, and requestReceived fires after the reply was
    // chosen and possibly sent.
    requests_.append(*request);
    connection.answering = true;
    answer(connection.socket, *request);
    emit requestReceived();
}

// Precedence: handler, then the path's queue, then its fixed reply, then a 404 whose body names
// the unscripted path.
PeerReply TestPeer::scriptedReply(const PeerRequest& request) {
    if (handler_) {
        return handler_(request);
    }
    if (auto queue = queued_.find(request.path); queue != queued_.end() && !queue->isEmpty()) {
        return queue->takeFirst();
    }
    if (const auto it = replies_.find(request.path); it != replies_.end()) {
        return *it;
    }
    PeerReply notFound;
    notFound.status = 404;
    notFound.contentType = "text/plain";
    notFound.body = "not scripted: " + request.path;
    return notFound;
}

// With neverAnswer the connection keeps answering set, so no later request on it is parsed; a
// delayed reply uses the socket as timer context, so it is dropped if the socket is destroyed
// first.
void TestPeer::answer(QTcpSocket* socket, const PeerRequest& request) {
    const PeerReply reply = scriptedReply(request);
    if (reply.neverAnswer) {
        return;
    }
    if (reply.held) {
        held_[request.path].append({socket, reply});
    } else if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, socket,
                           [this, socket, reply] { deliver(socket, reply); });
    } else {
        deliver(socket, reply);
    }
}

// dropConnection aborts without writing; the disconnected handler then removes the connection.
void TestPeer::deliver(QTcpSocket* socket, const PeerReply& reply) {
    if (reply.dropConnection) {
        socket->abort();
        return;
    }
    write(socket, reply);
    // Clears answering after the reply is written and parses any request that arrived meanwhile.
    if (auto it = connections_.find(socket); it != connections_.end()) {
        (*it)->answering = false;
        if (!(*it)->buffer.isEmpty()) {
            readFrom(**it);
        }
    }
}

// Content-Length is always sent, so the client finds the end of the body without the connection
// closing; an empty 404 becomes "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n".
void TestPeer::write(QTcpSocket* socket, const PeerReply& reply) {
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) {
        head += "Content-Type: " + reply.contentType + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const QByteArray& cookie : reply.setCookies) {
        head += "Set-Cookie: " + cookie + "\r\n";
    }
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "\r\n";
    socket->write(head + reply.body);
}
