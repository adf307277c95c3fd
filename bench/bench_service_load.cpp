// The shop service under a bounded load on 127.0.0.1: a fixed number of requests from concurrent
// clients, each with its own connection, mixing order lists, order details and address writes.
// Prints "name: value unit" lines; ends with status 1 when a request failed, an acknowledged
// write is missing afterwards, the run overran its time or the service's memory stayed well
// above where it started.
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRequests = 2000;
constexpr int kClients = 50;
constexpr int kDeadlineMs = 180 * 1000;
// The service may keep some more than at the start (SQLite's page cache, the grown tables);
// far more than this means something is kept per request.
constexpr double kMemoryGrowthAllowedMb = 16;

void print(const char* name, double value, const char* unit) {
    std::printf("%s: %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// Joins the fields as percent-encoded name=value pairs separated by '&'; for example
// {{"a","1"},{"b","x y"}} gives "a=1&b=x%20y", and an empty list gives an empty body.
QByteArray formBody(const QList<QPair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' +
                QUrl::toPercentEncoding(value);
    }
    return body;
}

struct Answer {
    bool ok = false;
    QJsonObject envelope;
};

// Blocks while spinning the event loop for up to 30 s. The answer counts as ok only when the reply
// finished, had no network error and its JSON envelope says "success".
Answer post(QNetworkAccessManager& network, const QString& url,
            const QList<QPair<QString, QString>>& fields) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = network.post(request, formBody(fields));
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, 30000);
    Answer answer;
    answer.envelope = QJsonDocument::fromJson(reply->readAll()).object();
    answer.ok = finished && reply->error() == QNetworkReply::NoError &&
                answer.envelope.value("status").toString() == "success";
    reply->deleteLater();
    return answer;
}

// The detail address carries n, so each write in the run has its own detail text, and lostWrites
// can match it against the stored list.
QList<QPair<QString, QString>> addressFields(int n) {
    return {{"address_id", ""},
            {"name", "负载" + QString::number(n)},
            {"province_id", "440000"},
            {"province_name", "广东省"},
            {"city_id", "440100"},
            {"city_name", "广州市"},
            {"county", ""},
            {"postcode", "510000"},
            {"telephone", "13800138000"},
            {"detail_address", QString("负载测试路%1号").arg(n)},
            {"default_receive", "false"},
            {"default_send", "false"}};
}

// The n-th request of the run: half lists, three in ten details, two in ten writes.
QPair<QString, QList<QPair<QString, QString>>> request(int n) {
    static const QStringList statuses{"", "waitPay", "waitSend", "waitConfirm", "succeed"};
    // For example, n=17 gives 7, so order/get.do with order_id 100001+17%60=100018. n=23 gives 3,
    // so order/list.do with statuses[23%5]="waitConfirm" and start 23%3*10=20.
    switch (n % 10) {
    case 5:
    case 6:
    case 7:
        return {"order/get.do", {{"order_id", QString::number(100001 + n % 60)}}};
    case 8:
    case 9:
        return {"address/save.do", addressFields(n)};
    default:
        return {"order/list.do",
                {{"status", statuses[n % statuses.size()]},
                 {"start", QString::number(n % 3 * 10)},
                 {"size", "10"}}};
    }
}

// Concurrent clients, each with its own connection and one request under way at a time,
// taking the next request number until all are sent.
class Load {
public:
    // Each client gets its own manager and cookie jar, seeded with the signed-in session's
    // cookies, so every client acts as the same owner over a separate connection.
    Load(QString baseUrl, const QList<QNetworkCookie>& session) : m_baseUrl(std::move(baseUrl)) {
        for (int i = 0; i < kClients; ++i) {
            auto network = std::make_unique<QNetworkAccessManager>();
            network->setCookieJar(new QNetworkCookieJar(network.get()));
            network->cookieJar()->setCookiesFromUrl(session, QUrl(m_baseUrl));
            m_clients.push_back(std::move(network));
        }
    }

    // Starts one request per client; after that, each finished reply starts that client's next
    // one. Returns false if kRequests answers have not arrived within kDeadlineMs.
    bool run() {
        for (auto& client : m_clients) {
            sendNext(*client);
        }
        return QTest::qWaitFor([this] { return m_finished == kRequests; }, kDeadlineMs);
    }

    // Latencies are recorded for failed requests too, so the vector's size equals the number of
    // answered requests.
    std::vector<double> latenciesMs;
    QSet<QString> acknowledged;
    int failed = 0;

private:
    // m_next is shared by all clients. Once every number has been handed out, the client that asks
    // simply goes idle.
    void sendNext(QNetworkAccessManager& network) {
        if (m_next == kRequests) {
            return;
        }
        const int n = m_next++;
        const auto [path, fields] = request(n);
        QNetworkRequest httpRequest{QUrl(m_baseUrl + path)};
        httpRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                              "application/x-www-form-urlencoded");
        // Shared so the timer outlives this call inside the copied lambda. It starts before post,
        // so the latency includes any queueing inside the manager.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        QNetworkReply* reply = network.post(httpRequest, formBody(fields));
        QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [this, reply, clock, &network, write = path == "address/save.do"] {
                // Runs on the finished signal. Failures are counted here, and successful address
                // writes are remembered by the detail_address the service echoed back.
                latenciesMs.push_back(double(clock->nsecsElapsed()) / 1e6);
                const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
                const bool ok = reply->error() == QNetworkReply::NoError &&
                                envelope.value("status").toString() == "success";
                failed += ok ? 0 : 1;
                if (ok && write) {
                    acknowledged.insert(
                        envelope.value("data").toObject().value("detail_address").toString());
                }
                reply->deleteLater();
                ++m_finished;
                // Chaining from the finished handler keeps exactly one request in flight per
                // client until the numbers run out.
                sendNext(network);
            });
    }

    QString m_baseUrl;
    std::vector<std::unique_ptr<QNetworkAccessManager>> m_clients;
    // m_next counts requests handed out and m_finished counts answers. run() succeeds only when
    // m_finished reaches kRequests.
    int m_next = 0;
    int m_finished = 0;
};

// Every acknowledged address is stored; the count of those that are not.
int lostWrites(QNetworkAccessManager& network, const QString& baseUrl,
               const QSet<QString>& acknowledged) {
    // If the list request itself fails, every acknowledged write is reported as lost, since none
    // can be confirmed.
    const Answer list = post(network, baseUrl + "address/list.do", {});
    QSet<QString> stored;
    for (const QJsonValue& address : list.envelope.value("data").toArray()) {
        stored.insert(address["detail_address"].toString());
    }
    int lost = 0;
    for (const QString& detail : acknowledged) {
        lost += stored.contains(detail) ? 0 : 1;
    }
    return list.ok ? lost : int(acknowledged.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the service choose its port. The first line it prints carries the base URL that
    // the code below reads.
    service.start(SHOP_SERVICE_BIN, {"--port", "0", "--data", data.path()});
    if (!service.waitForStarted(10000) || !service.waitForReadyRead(30000)) {
        std::fprintf(stderr, "bench_service_load: the shop service did not start\n");
        return 1;
    }
    // Drops the first 13 characters of that line, leaving the base URL to which request paths are
    // appended.
    const QString baseUrl = QString::fromUtf8(service.readLine()).trimmed().mid(13);

    QNetworkAccessManager owner;
    owner.setCookieJar(new QNetworkCookieJar(&owner));
    if (!post(owner, baseUrl + "login.do", {{"mobile", "13800138000"}, {"password", "shop1234"}})
             .ok) {
        std::fprintf(stderr, "bench_service_load: cannot sign in at %s\n", qPrintable(baseUrl));
        return 1;
    }
    // The owner's session cookies are handed to every load client.
    const QList<QNetworkCookie> session = owner.cookieJar()->cookiesForUrl(QUrl(baseUrl));
    // One request of each kind first, so that the figures start from a service that has
    // opened its tables.
    for (int n = 0; n < 10; ++n) {
        // Numbers from kRequests up cover all ten cases of request(), since (n + kRequests) % 10
        // equals n. Their address details also differ from those written during the run.
        const auto [path, fields] = request(n + kRequests);
        post(owner, baseUrl + path, fields);
    }
    // Resident memory is taken after the warm-up, so table opening is not counted as growth.
    const double memoryBefore = BenchFigures::processMemoryMb(service.processId(), "VmRSS");

    Load load(baseUrl, session);
    QElapsedTimer elapsed;
    elapsed.start();
    // The wall time covers the whole run, including a run cut short by the deadline.
    const bool finished = load.run();
    const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
    // The lost-write check runs before memoryAfter is read, so its list request is included in the
    // final figure.
    const int lost = lostWrites(owner, baseUrl, load.acknowledged);
    const double memoryAfter = BenchFigures::processMemoryMb(service.processId(), "VmRSS");
    if (load.latenciesMs.empty()) {
        std::fprintf(stderr, "bench_service_load: no request was answered\n");
        return 1;
    }

    print("requests", double(load.latenciesMs.size()), "count");
    print("clients", kClients, "count");
    // Throughput uses only answered requests over the full wall time. A run stopped by the
    // deadline therefore reports the rate it actually achieved.
    print("requests_per_second", double(load.latenciesMs.size()) / seconds, "rps");
    print("latency_median", BenchFigures::percentile(load.latenciesMs, 0.5), "ms");
    print("latency_p99", BenchFigures::percentile(load.latenciesMs, 0.99), "ms");
    print("failed_requests", load.failed, "count");
    print("acknowledged_writes", double(load.acknowledged.size()), "count");
    print("lost_writes", lost, "count");
    print("service_memory_before", memoryBefore, "MB");
    print("service_memory_after", memoryAfter, "MB");

    service.terminate();
    service.waitForFinished(10000);
    // Any one of these conditions alone makes the exit status 1.
    const bool sound = finished && load.failed == 0 && lost == 0 &&
                       memoryAfter - memoryBefore <= kMemoryGrowthAllowedMb;
    if (!sound) {
        // Names only the first cause in this order: the deadline, then failures or lost writes,
        // then memory growth.
        std::fprintf(stderr, "bench_service_load: %s\n",
                     !finished                ? "the run did not finish in time"
                     : load.failed + lost > 0 ? "requests failed or writes were lost"
                                              : "the service kept its memory");
    }
    return sound ? 0 : 1;
}
