/*
 * Implements the helpers the service tests share. ServiceProcess launches the shop-service binary
 * on port 0 and learns its address from the first line it prints. It keeps collecting standard
 * output so that printed security codes can be taken one by one. ServiceClient sends form, raw and
 * multipart posts and gets through one QNetworkAccessManager with its own cookie jar, blocking in
 * a local event loop until each reply finishes and turning it into a ServiceReply. formBody,
 * readAnswers and rawPost build and read HTTP by hand for tests that talk to a raw socket.
 */
#include "servicefixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

// Stopping on destruction ends the service with the fixture that owns it.
ServiceProcess::~ServiceProcess() {
    stop();
}

bool ServiceProcess::start(const QString& dataDir, const QStringList& options) {
    // Each start replaces the previous QProcess; the fixture's restart calls stop first so the old
    // service has ended before this.
    m_process = std::make_unique<QProcess>();
    // Standard error goes straight to the test's own stderr, while standard output stays here for
    // the address line and the codes.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the service pick a free port, which it then reports in its first line.
    m_process->start(SHOP_SERVICE_BINARY, QStringList{"--port", "0", "--data", dataDir} + options);
    if (!m_process->waitForStarted(10000)) {
        return false;
    }
    // Waits until a whole line is buffered, since the first read may bring only part of it; each
    // wait allows thirty seconds.
    while (!m_process->canReadLine()) {
        if (!m_process->waitForReadyRead(30000)) {
            return false;
        }
    }
    const QString line = QString::fromUtf8(m_process->readLine()).trimmed();
    const QString prefix = "listening on ";
    if (!line.startsWith(prefix)) {
        return false;
    }
    m_baseUrl = line.mid(prefix.size());
    // The trailing slash is required because ServiceClient::url joins base and path with no
    // separator.
    return m_baseUrl.startsWith("http://127.0.0.1:") && m_baseUrl.endsWith('/');
}

void ServiceProcess::stop() {
    // Does nothing if start was never called or the process already ended; terminate comes first,
    // and kill only after ten seconds without exit.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(10000);
        }
    }
}

// Calls m_process directly, so start must have been called before.
void ServiceProcess::killNow() {
    m_process->kill();
    m_process->waitForFinished(10000);
}

QString ServiceProcess::output() {
    // A short wait picks up lines printed just before the call; text accumulates in m_output,
    // which nextCode also appends to and searches.
    m_process->waitForReadyRead(200);
    m_output += QString::fromUtf8(m_process->readAllStandardOutput());
    return m_output;
}

// Each search resumes at m_codesRead, the end of the last code taken, so a second call for the
// same number yields the next code printed rather than the first again. The pattern needs the
// closing newline, so a half-printed line never matches. Gives up and returns an empty string
// after ten seconds.
QString ServiceProcess::nextCode(const QString& mobile) {
    const QRegularExpression line("security code for " + QRegularExpression::escape(mobile) +
                                  ": ([0-9]{6})\\n");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        m_output += QString::fromUtf8(m_process->readAllStandardOutput());
        const QRegularExpressionMatch found = line.match(m_output, m_codesRead);
        if (found.hasMatch()) {
            m_codesRead = found.capturedEnd();
            return found.captured(1);
        }
        m_process->waitForReadyRead(1000);
    }
    return {};
}

// Joins percent-encoded name=value pairs with &; {{"a","x y"},{"b","&"}} gives a=x%20y&b=%26, and
// an empty list gives an empty body.
QByteArray formBody(const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) {
            body += '&';
        }
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

ServiceClient::ServiceClient(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {
    // The jar is a child of the manager, which frees it; each client therefore keeps its own
    // sessions.
    m_network.setCookieJar(new QNetworkCookieJar(&m_network));
}

QString ServiceClient::url(const QString& path) const {
    // Absolute links, such as a logo address the service returned, pass through unchanged;
    // anything else is appended to the base URL.
    return path.startsWith("http") ? path : m_baseUrl + path;
}

ServiceReply ServiceClient::wait(QNetworkReply* reply) {
    // A reply that has already finished is read at once; otherwise the loop runs until it finishes
    // or sixty seconds pass, and a timed-out reply is read as it stands.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ServiceReply result;
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    // An empty or non-JSON body gives an empty envelope, so ok() is false and message() empty.
    result.envelope = QJsonDocument::fromJson(result.body).object();
    // Only failures with no HTTP status, such as a dropped connection, count as transport errors;
    // a 413 or 404 keeps its status and is not flagged.
    result.transportError = reply->error() != QNetworkReply::NoError && result.httpStatus == 0;
    // deleteLater defers the delete to the next event loop pass, after this function has read
    // everything it needs.
    reply->deleteLater();
    return result;
}

ServiceReply ServiceClient::post(const QString& path,
                                 const QList<QPair<QString, QString>>& fields) {
    return postRaw(path, formBody(fields));
}

ServiceReply ServiceClient::postRaw(const QString& path, const QByteArray& body,
                                    const QByteArray& contentType) {
    QNetworkRequest request(QUrl(url(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return wait(m_network.post(request, body));
}

ServiceReply ServiceClient::postMultipart(const QString& path, QHttpMultiPart* parts) {
    QNetworkReply* reply = m_network.post(QNetworkRequest(QUrl(url(path))), parts);
    // Making the reply the parent frees the multipart together with the reply, after the upload
    // has used it.
    parts->setParent(reply);
    return wait(reply);
}

ServiceReply ServiceClient::get(const QString& urlOrPath) {
    return wait(m_network.get(QNetworkRequest(QUrl(url(urlOrPath)))));
}

bool ServiceClient::signIn(const QString& password, const QString& mobile) {
    // The session cookie from a successful answer lands in this client's jar; the result is only
    // whether the envelope said success.
    return post("login.do", {{"mobile", mobile},
                             {"password", password},
                             {"need_captcha", "false"},
                             {"return_token", "1"},
                             {"remember", "1"}})
        .ok();
}

QByteArray readAnswers(QTcpSocket& socket, int count) {
    QByteArray received;
    // Rescans the buffer from the start on each call. For each answer it finds the blank line,
    // reads Content-Length from that header (case-insensitive, 0 if absent) and steps over the
    // body. It is true once count answers fit wholly. A blank line found at offset 100 with
    // Content-Length 50 means 154 bytes must be buffered before the next answer starts.
    auto complete = [&received, count] {
        int found = 0;
        qsizetype pos = 0;
        while (found < count) {
            const qsizetype headerEnd = received.indexOf("\r\n\r\n", pos);
            if (headerEnd < 0) {
                return false;
            }
            const QRegularExpressionMatch length =
                QRegularExpression("Content-Length: ([0-9]+)",
                                   QRegularExpression::CaseInsensitiveOption)
                    .match(QString::fromLatin1(received.mid(pos, headerEnd - pos)));
            pos = headerEnd + 4 + (length.hasMatch() ? length.captured(1).toLongLong() : 0);
            if (pos > received.size()) {
                return false;
            }
            ++found;
        }
        return true;
    };
    received += socket.readAll();
    // Stops once the answers are complete or ten seconds pass with no new bytes; the buffer is
    // returned either way, possibly partial.
    while (!complete() && socket.waitForReadyRead(10000)) {
        received += socket.readAll();
    }
    return received;
}

QByteArray rawPost(const QByteArray& path, const QByteArray& body, const QByteArray& version,
                   const QByteArray& headers) {
    // Content-Length comes from body, and the blank line follows the extra headers, so each line
    // of headers must already end in \r\n.
    return "POST /" + path + " " + version +
           "\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body;
}
