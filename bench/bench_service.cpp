// Mapping throughput of order replies into records (timed by Google Benchmark), and the request
// layer's round trip against a bare QNetworkAccessManager post of the same body to the same
// loopback peer, which runs through the event loop and is timed here.
// Prints "name: value unit" lines; --benchmark_filter=<regex> picks mapping figures.
#include "platform/Documents.h"
#include "service/KQHttpClientList.h"
#include "service/KQProject.h"
#include "service/Record.h"
#include "service/SecureFile.h"
#include "service/ServiceConfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// The order records as the order screens declare them.
struct Coupon {
    QString name;
    double over = 0, money = 0;
    // Key-to-member table, built once on first call and shared by every mapping of a Coupon. Each
    // JSON key names the member it fills.
    static const RecordFields<Coupon>& fields() {
        static const RecordFields<Coupon> t{
            {"name", &Coupon::name}, {"over", &Coupon::over}, {"money", &Coupon::money}};
        return t;
    }
};

// Order line. Its coupon member is a nested record, mapped through Coupon's own table.
struct Item {
    QString item_id, spec_key, name, img;
    double price = 0, original_price = 0, change_price = 0;
    int quantity = 0;
    double discount_amount = 0, amount = 0;
    Coupon coupon;
    QString rights_id, rights_status;
    static const RecordFields<Item>& fields() {
        static const RecordFields<Item> t{{"item_id", &Item::item_id},
                                          {"spec_key", &Item::spec_key},
                                          {"name", &Item::name},
                                          {"img", &Item::img},
                                          {"price", &Item::price},
                                          {"original_price", &Item::original_price},
                                          {"change_price", &Item::change_price},
                                          {"quantity", &Item::quantity},
                                          {"discount_amount", &Item::discount_amount},
                                          {"amount", &Item::amount},
                                          {"coupon", &Item::coupon},
                                          {"rights_id", &Item::rights_id},
                                          {"rights_status", &Item::rights_status}};
        return t;
    }
};

// Buyer fields, nested under the order's 'buyer' key.
struct Buyer {
    QString uid, nickname;
    static const RecordFields<Buyer>& fields() {
        static const RecordFields<Buyer> t{{"uid", &Buyer::uid}, {"nickname", &Buyer::nickname}};
        return t;
    }
};

// Address fields are all text, default_address included, although sampleOrder sends that one as a
// number.
struct Address {
    QString address_id, name, country_id, country_name, province_name, city, postcode, telephone,
        detail_address, detail_address2, default_address;
    static const RecordFields<Address>& fields() {
        static const RecordFields<Address> t{{"address_id", &Address::address_id},
                                             {"name", &Address::name},
                                             {"country_id", &Address::country_id},
                                             {"country_name", &Address::country_name},
                                             {"province_name", &Address::province_name},
                                             {"city", &Address::city},
                                             {"postcode", &Address::postcode},
                                             {"telephone", &Address::telephone},
                                             {"detail_address", &Address::detail_address},
                                             {"detail_address2", &Address::detail_address2},
                                             {"default_address", &Address::default_address}};
        return t;
    }
};

// Waybill fields: cost is the only number, and the rest are text.
struct Waybill {
    QString waybill_id, waybill_number, posttime;
    double cost = 0;
    QString company_id, company_name, content;
    static const RecordFields<Waybill>& fields() {
        static const RecordFields<Waybill> t{
            {"waybill_id", &Waybill::waybill_id}, {"waybill_number", &Waybill::waybill_number},
            {"posttime", &Waybill::posttime},     {"cost", &Waybill::cost},
            {"company_id", &Waybill::company_id}, {"company_name", &Waybill::company_name},
            {"content", &Waybill::content}};
        return t;
    }
};

struct StatusEntry {
    QString status, posttime, expiry_time;
    int duration = 0;
    // operator is a C++ keyword, so the member is named operator_ while the table below still maps
    // it from the 'operator' key.
    QString operator_, reason;
    double refund_amount = 0;
    QString message, comment_id;
    static const RecordFields<StatusEntry>& fields() {
        static const RecordFields<StatusEntry> t{{"status", &StatusEntry::status},
                                                 {"posttime", &StatusEntry::posttime},
                                                 {"expiry_time", &StatusEntry::expiry_time},
                                                 {"duration", &StatusEntry::duration},
                                                 {"operator", &StatusEntry::operator_},
                                                 {"reason", &StatusEntry::reason},
                                                 {"refund_amount", &StatusEntry::refund_amount},
                                                 {"message", &StatusEntry::message},
                                                 {"comment_id", &StatusEntry::comment_id}};
        return t;
    }
};

// Top record of a reply's list. item_list and status_list are lists of records, while address,
// buyer and waybill are single nested records.
struct Order {
    QString order_id;
    QList<Item> item_list;
    double total_cost = 0, original_cost = 0, amount = 0;
    QString status, rights_status, source, posttime;
    Address address;
    Buyer buyer;
    double original_amount = 0;
    QString message;
    QList<StatusEntry> status_list;
    Waybill waybill;
    static const RecordFields<Order>& fields() {
        static const RecordFields<Order> t{{"order_id", &Order::order_id},
                                           {"item_list", &Order::item_list},
                                           {"total_cost", &Order::total_cost},
                                           {"original_cost", &Order::original_cost},
                                           {"amount", &Order::amount},
                                           {"status", &Order::status},
                                           {"rights_status", &Order::rights_status},
                                           {"source", &Order::source},
                                           {"posttime", &Order::posttime},
                                           {"address", &Order::address},
                                           {"buyer", &Order::buyer},
                                           {"original_amount", &Order::original_amount},
                                           {"message", &Order::message},
                                           {"status_list", &Order::status_list},
                                           {"waybill", &Order::waybill}};
        return t;
    }
};

// One order whose id is made distinct by n. It also carries a price as text where Item holds a
// double, a null rights_id and a key, unused_key, that no record declares, so every mapped order
// meets these cases.
QJsonObject sampleOrder(int n) {
    const QString id = QString::number(2016051800000 + n);
    QJsonArray items;
    // Two items per order, differing in item_id, image, price and quantity.
    for (int i = 0; i < 2; ++i) {
        items.append(
            QJsonObject{{"item_id", QString::number(90000 + i)},
                        {"spec_key", "颜色=红色,尺码=XL"},
                        {"name", "夏季新款纯棉短袖T恤 男女同款"},
                        {"img", "https://img.shop.example/item/9000" + QString::number(i) + ".jpg"},
                        {"price", 12.5 + i},
                        {"original_price", "15.00"},
                        {"change_price", 0},
                        {"quantity", 1 + i},
                        {"discount_amount", 0.5},
                        {"amount", 12},
                        {"coupon", QJsonObject{{"name", "满10减1"}, {"over", 10}, {"money", 1}}},
                        {"rights_id", QJsonValue::Null},
                        {"rights_status", ""}});
    }
    QJsonArray history;
    // Three status entries that differ only in their status.
    for (const char* status : {"payment", "payment-done", "deliver"}) {
        history.append(QJsonObject{{"status", status},
                                   {"posttime", "1463533200000"},
                                   {"expiry_time", "1463619600000"},
                                   {"duration", 86400},
                                   {"operator", "system"},
                                   {"reason", ""},
                                   {"refund_amount", 0},
                                   {"message", ""},
                                   {"comment_id", ""}});
    }
    return QJsonObject{{"order_id", id},
                       {"item_list", items},
                       {"total_cost", 0},
                       {"original_cost", 25},
                       {"amount", 37.5},
                       {"status", "deliver"},
                       {"rights_status", ""},
                       {"source", "facebook"},
                       {"posttime", "1463533200000"},
                       {"address", QJsonObject{{"address_id", "a1"},
                                               {"name", "John Smith"},
                                               {"country_id", "US"},
                                               {"country_name", "United States"},
                                               {"province_name", "California"},
                                               {"city", "San Jose"},
                                               {"postcode", "95110"},
                                               {"telephone", "+1 408 555 0100"},
                                               {"detail_address", "100 Market Street"},
                                               {"detail_address2", "Suite 5"},
                                               {"default_address", 1}}},
                       {"buyer", QJsonObject{{"uid", "u77"}, {"nickname", "john"}}},
                       {"original_amount", 40},
                       {"message", "请尽快发货，谢谢！"},
                       {"status_list", history},
                       {"waybill", QJsonObject{{"waybill_id", "w1"},
                                               {"waybill_number", "LP00012345678"},
                                               {"posttime", "1463619600000"},
                                               {"cost", 3.2},
                                               {"company_id", "c1"},
                                               {"company_name", "USPS"},
                                               {"content", "Departed from facility"}}},
                       {"unused_key", "ignored"}};
}

// Reply envelope around a list of sample orders: at least minimumOrders, with more added until the
// estimated list size reaches targetBytes.
QByteArray orderListReply(qsizetype targetBytes, int minimumOrders) {
    QJsonArray list;
    qsizetype size = 0;
    // Every order is counted at the compact size of order 0, so the total is an estimate. The
    // envelope adds bytes on top, making the reply a little larger than targetBytes.
    const qsizetype perOrder = QJsonDocument(sampleOrder(0)).toJson(QJsonDocument::Compact).size();
    // Ends once both bounds are met. (0, 10) gives exactly 10 orders; (1 MiB, 1) with a 2 000-byte
    // order gives 525, since 524 × 2 000 = 1 048 000 is still under 1 048 576.
    for (int n = 0; n < minimumOrders || size < targetBytes; ++n) {
        list.append(sampleOrder(n));
        size += perOrder;
    }
    // total is the list's own length, matching the number of orders built.
    const QJsonObject envelope{{"status", "success"},
                               {"data", QJsonObject{{"list", list}, {"total", list.size()}}}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Parsing and mapping together: the work the parse-and-map figures time, and the count addMapping
// checks.
QList<Order> mapOrders(const QByteArray& reply) {
    const QJsonObject envelope = QJsonDocument::fromJson(reply).object();
    return RecordMapper::listFromJson<Order>(envelope.value("data").toObject().value("list"));
}

// Flushes after every line so the figures appear in order even when stdout is a pipe.
void print(const char* name, double value, const char* unit) {
    std::printf("%s: %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// Prints the median repetition's rate of reply text of each mapping benchmark, so that a busy
// machine's spikes do not decide the figure; a benchmark that failed ends the program with 1.
class RateReporter : public benchmark::BenchmarkReporter {
public:
    // Nothing is printed for the context; returning true lets the runs go ahead.
    bool ReportContext(const Context&) override { return true; }
    // Receives each benchmark's runs. With ReportAggregatesOnly set these are aggregates, and of
    // those only the median is printed.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
                failed = true;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // bytes_per_second comes from SetBytesProcessed in addRate. Divided by 1e6 it
                // prints as MB/s, so 250 000 000 prints 250.000.
                const auto rate = run.counters.find("bytes_per_second");
                if (rate != run.counters.end()) {
                    print(run.run_name.function_name.c_str(), rate->second.value / 1e6, "MB/s");
                }
            }
        }
    }
    // Set by any failed benchmark and read by main for the exit status.
    bool failed = false;
};

// Times work, which maps or parses reply and returns how many orders or objects it got.
void addRate(const char* name, const QByteArray& reply, std::function<qsizetype()> work) {
    // Each benchmark runs 9 repetitions of at least 0.2 s each and reports only their aggregates,
    // whose median RateReporter prints.
    benchmark::RegisterBenchmark(name,
                                 [bytes = reply.size(), work](benchmark::State& state) {
                                     // Sum of work's counts. It keeps each result in use and lets
                                     // a benchmark that mapped nothing report an error instead of
                                     // a rate.
                                     qsizetype sink = 0;
                                     for (auto _ : state) {
                                         sink += work();
                                     }
                                     if (sink == 0) {
                                         state.SkipWithError("nothing was mapped");
                                     }
                                     // The rate counts the reply's full size per iteration,
                                     // whatever part of it work touches. For example, 1 000
                                     // iterations of a 20 000-byte reply make 20 000 000 bytes, so
                                     // the three figures of one reply share a denominator.
                                     state.SetBytesProcessed(state.iterations() * bytes);
                                 })
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->MinTime(0.2);
}

// Registers three figures for one reply: parse and map, mapping of an already parsed list, and
// parsing alone, so the two parts can be set against the whole.
void addMapping(const QByteArray& reply, int expectedOrders, const char* parseAndMap,
                const char* mapOnly, const char* parseOnly) {
    // Checked once before any timing; a count other than expectedOrders ends the program with 1.
    if (mapOrders(reply).size() != expectedOrders) {
        std::fprintf(stderr, "mapping lost orders\n");
        std::exit(1);
    }
    // Parsed once here so the map-only figure leaves parsing out. The lambda keeps its own copy of
    // the value.
    const QJsonValue list =
        QJsonDocument::fromJson(reply).object().value("data").toObject().value("list");
    addRate(parseAndMap, reply, [reply] { return mapOrders(reply).size(); });
    addRate(mapOnly, reply, [list] { return RecordMapper::listFromJson<Order>(list).size(); });
    // Returns 1 for a parsed object so the sink stays nonzero. A reply that does not parse to an
    // object gives 0 and so an error.
    addRate(parseOnly, reply,
            [reply] { return qsizetype(QJsonDocument::fromJson(reply).isObject()); });
}

// A keep-alive HTTP peer on 127.0.0.1 that answers every request with one JSON reply.
class LoopbackPeer : public QObject {
public:
    // The whole response, with status line, headers and body, is built once and written unchanged
    // for every request.
    explicit LoopbackPeer(const QByteArray& body) {
        reply_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body;
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Turns off Nagle batching so the small request and reply exchanges are not held
                // back on loopback.
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                // Each socket is freed once its client disconnects.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system pick a free port, which url reads back.
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QString("http://127.0.0.1:%1/").arg(server_.serverPort()); }

private:
    // Appends what arrived to this socket's buffer and answers every complete request in it.
    // Requests split across reads, or several arriving at once on a kept-alive connection, are
    // each answered exactly once.
    void serve(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            // Searched case-insensitively over the whole buffer. A header found past the end of
            // the head (lengthAt > end), or none at all, means no body; 15 is the length of
            // 'content-length:'.
            const qsizetype lengthAt = buffer.toLower().indexOf("content-length:");
            const qsizetype length =
                lengthAt < 0 || lengthAt > end
                    ? 0
                    : buffer.mid(lengthAt + 15, buffer.indexOf("\r\n", lengthAt) - lengthAt - 15)
                          .trimmed()
                          .toLongLong();
            // For example, a head ending at end = 200 with Content-Length: 120 needs 200 + 4 + 120
            // = 324 bytes buffered before the request is dropped from the buffer and answered.
            if (buffer.size() < end + 4 + length) {
                return;
            }
            buffer.remove(0, end + 4 + length);
            socket->write(reply_);
        }
    }

    QTcpServer server_;
    QByteArray reply_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// Calls start with a callback that quits a local event loop, and returns the nanoseconds from just
// before start until that loop ends. Network waits and signal delivery are therefore inside the
// figure.
qint64 roundTrip(const std::function<void(std::function<void()>)>& start) {
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    start([&loop] { loop.quit(); });
    loop.exec();
    return timer.nsecsElapsed();
}

// Upper middle of the sorted values. benchOverhead passes 500 values, so this reads index 250.
double median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void benchOverhead() {
    // Ten orders: the page the peer answers to both clients.
    const QByteArray page = orderListReply(0, 10);
    LoopbackPeer peer(page);
    // Points the request layer at the peer, so the catalogue request and the bare post go to the
    // same loopback address.
    ServiceConfig::setServiceUrl(peer.url());
    // Sets the project's status, start and size before every catalogue call, so each request is
    // built from the same values whatever the last one left behind.
    const auto fillBag = []() -> KQProject& {
        KQProject& bag = KQProject::project();
        bag.status = "waitSend";
        bag.start = 0;
        bag.size = 10;
        return bag;
    };
    KQProject& sample = fillBag();
    // The form the bare post sends, built from the same status, start and size values that fillBag
    // sets.
    const KQParams params{{"payment_start_time", ""},
                          {"payment_end_time", ""},
                          {"order_start_time", ""},
                          {"order_end_time", ""},
                          {"status", *sample.status},
                          {"item_name", ""},
                          {"order_id", ""},
                          {"name", ""},
                          {"telephone", ""},
                          {"start", "0"},
                          {"size", "10"}};
    const QByteArray body = KQHttpClient::encodeForm(params);
    QNetworkAccessManager bare;
    const QUrl url(KQHttpClientList::urlFor("order/list.do"));

    // Issues one order list request through the request layer, and done runs on its finished
    // signal. A null reply ends the program with 2, so no failed request is ever timed.
    const auto catalogueCall = [&](std::function<void()> done) {
        KQRequest* request = KQHttpClientList::request_OrderListWith(
            fillBag(), [](const QJsonObject* reply, const ServiceError*) {
                if (!reply) {
                    std::exit(2);
                }
            });
        QObject::connect(request, &KQRequest::finished, done);
    };
    // Posts the body with the bare manager and parses the reply, so both sides pay for a JSON
    // parse. The reply is handed to deleteLater before done quits the loop.
    const auto bareCall = [&](std::function<void()> done) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = bare.post(request, body);
        QObject::connect(reply, &QNetworkReply::finished, [reply, done] {
            QJsonDocument::fromJson(reply->readAll());
            reply->deleteLater();
            done();
        });
    };
    // Fifty untimed rounds come first, so connection setup and first-call costs stay out of the
    // figures.
    for (int i = 0; i < 50; ++i) {
        roundTrip(catalogueCall);
        roundTrip(bareCall);
    }
    std::vector<qint64> catalogue, plain;
    // Alternating the two calls makes slow spells of the machine fall on both series alike.
    for (int i = 0; i < 500; ++i) {
        catalogue.push_back(roundTrip(catalogueCall));
        plain.push_back(roundTrip(bareCall));
    }
    print("catalogue_round_trip_median", median(catalogue) / 1000.0, "us");
    print("bare_post_round_trip_median", median(plain) / 1000.0, "us");
    // For example, a 400 us catalogue median against a 250 us bare one prints 1.600 x.
    print("overhead_ratio", median(catalogue) / median(plain), "x");
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The cookie keeper's console lines would drown the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Documents is pointed at a temporary folder, which QTemporaryDir removes when main returns.
    QTemporaryDir documents;
    Documents::redirectTo(documents.path());
    // Signed in: one saved cookie is re-installed before every catalogue post.
    SecureFile::write(Documents::filePath("cookie.data"),
                      R"({"cookies":["sid=abc; domain=127.0.0.1; path=/"]})");

    const QByteArray page = orderListReply(0, 10);
    // At least 1 MiB of reply text. Its order count is taken from one mapping of it and passed on
    // to addMapping.
    const QByteArray megabyte = orderListReply(1024 * 1024, 1);
    const int megabyteOrders = static_cast<int>(mapOrders(megabyte).size());
    print("page10_reply_size", page.size() / 1024.0, "KiB");
    print("list_reply_size", megabyte.size() / 1024.0, "KiB");
    addMapping(page, 10, "mapping_page10", "mapping_page10_from_parsed_json", "json_parse_page10");
    addMapping(megabyte, megabyteOrders, "mapping_1mb_list", "mapping_1mb_list_from_parsed_json",
               "json_parse_1mb_list");
    // Called after the registrations above. It also takes the --benchmark_ flags, such as
    // --benchmark_filter, from the command line.
    benchmark::Initialize(&argc, argv);
    RateReporter rates;
    // Only registered benchmarks that match the filter run, and their results go to RateReporter
    // instead of the default console output.
    benchmark::RunSpecifiedBenchmarks(&rates);
    benchmark::Shutdown();
    // Runs after the mapping figures, whatever the filter, and prints its three lines through the
    // same print.
    benchOverhead();
    return rates.failed ? 1 : 0;
}
