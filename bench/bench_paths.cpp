// The owner's waiting paths, end to end: runs `shopowner --probe PATH` offscreen against a shop
// service on 127.0.0.1 (its demo shop topped up to 1 000 orders and 1 000 messages) and prints
// the median of several runs of each path, measured from the benchmark's own start of the
// process (or from the touch), with the first frame of the same runs beside them.
// Usage: bench_paths [runs]
#include "AppEnvironment.h"
#include "ShopServiceProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
// Orders and messages the shop should hold after topUp; copies are only ever added up to this
// count, and existing rows are never removed.
constexpr int kRows = 1000;
// The memory path is probed this many times, apart from the timed rounds, and the median of its
// figures is printed.
constexpr int kMemoryRuns = 3;
// Printed goal: each path's median should stay within this many ms over the median first frame.
// For example, a 400 ms first frame gives a goal of 460 ms.
constexpr double kGoalOverFirstFrameMs = 60;
constexpr double kGoalMemoryMb = 100;
// Name of the one SQLite connection topUp opens and removes again; no other code here uses it.
constexpr const char* kConnection = "bench_paths";

// Milliseconds on the monotonic clock. probe takes the process start from it and reads the child's
// marks against it.
double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Middle value after sorting; for an even count it takes the upper of the two middles (4 values
// give index 2). With no values it returns -1, which main would then print as the figure.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// Prepares sql, binds values to its ? placeholders in order and runs it. On failure it prints the
// driver's error and returns false, and the caller stops there.
bool run(QSqlQuery& query, const QString& sql, const QVariantList& values = {}) {
    query.prepare(sql);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        std::fprintf(stderr, "bench_paths: %s\n", qPrintable(query.lastError().text()));
        return false;
    }
    return true;
}

// First column of every row, as text. It is empty when the query fails, which topUp treats the
// same as a shop with no rows.
QStringList ids(QSqlQuery& query, const QString& sql) {
    QStringList found;
    if (run(query, sql)) {
        while (query.next()) {
            found.append(query.value(0).toString());
        }
    }
    return found;
}

// Copies the demo shop's orders (with items and history) and messages, each copy a minute older
// than the last, until the shop has kRows of each.
bool topUp(const QString& file) {
    bool ok = false;
    {
        // The database and query handles live in this block so that none is left when
        // removeDatabase drops the connection below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(file);
        QSqlQuery query(db);
        // Every copy goes into one transaction, and commit is called only when all of them
        // succeeded.
        ok = db.open() && db.transaction();
        const QStringList orders = ids(query, "SELECT order_id FROM orders WHERE shop_id = 10001");
        const QStringList messages =
            ids(query, "SELECT message_id FROM messages WHERE shop_id = 10001");
        // Copying needs at least one source row of each kind, so a shop with no orders or no
        // messages fails the top-up.
        ok = ok && !orders.isEmpty() && !messages.isEmpty();
        // Makes kRows minus the current count copies, taking sources round-robin. With 12 orders
        // that is 988 copies, copy k coming from orders[k % 12] and getting id 900000 + k. No
        // copies are made when the shop already has kRows or more.
        for (int k = 0; ok && k < kRows - orders.size(); ++k) {
            const QString id = QString::number(900000 + k);
            const QString from = orders[k % orders.size()];
            // Subtracted from the source's posttime, and it grows by 3 600 000 per copy (k = 0
            // gives 3 600 000, k = 1 gives 7 200 000). Each copy therefore has a lower posttime
            // than its source.
            const qint64 older = qint64(k + 1) * 60'000 * 60;
            // The order row, its items and its history are copied under the same new id. The &&
            // stops at the first failed insert, which also ends the loop with ok false.
            ok = run(query,
                     "INSERT INTO orders (order_id, shop_id, status, rights_status, source, "
                     "posttime, payment_time, total_cost, original_cost, amount, original_amount, "
                     "message, buyer_uid, buyer_nickname, receiver_name, receiver_telephone, "
                     "address_json) SELECT ?, shop_id, status, rights_status, source, posttime - "
                     "?, payment_time, total_cost, original_cost, amount, original_amount, "
                     "message, buyer_uid, buyer_nickname, receiver_name, receiver_telephone, "
                     "address_json FROM orders WHERE order_id = ?",
                     {id, older, from}) &&
                 run(query,
                     "INSERT INTO order_items (order_id, pos, item_id, name, img, spec_key, price, "
                     "original_price, quantity, discount_amount, amount, coupon_json) SELECT ?, "
                     "pos, item_id, name, img, spec_key, price, original_price, quantity, "
                     "discount_amount, amount, coupon_json FROM order_items WHERE order_id = ?",
                     {id, from}) &&
                 run(query,
                     "INSERT INTO order_history (order_id, pos, status, posttime, expiry_time, "
                     "operator, reason, refund_amount) SELECT ?, pos, status, posttime - ?, "
                     "expiry_time, operator, reason, refund_amount FROM order_history WHERE "
                     "order_id = ?",
                     {id, older, from});
        }
        // Messages are copied the same way, with their own ids counting from 900000 and the same
        // growing posttime offset.
        for (int k = 0; ok && k < kRows - messages.size(); ++k) {
            ok = run(query,
                     "INSERT INTO messages (message_id, shop_id, content, viewed, url, posttime, "
                     "type, order_id) SELECT ?, shop_id, content, viewed, url, posttime - ?, "
                     "type, order_id FROM messages WHERE message_id = ?",
                     {QString::number(900000 + k), qint64(k + 1) * 60'000 * 60,
                      messages[k % messages.size()]});
        }
        ok = ok && db.commit();
        db.close();
    }
    // Removed outside the block, after db and query are destroyed, because QSqlDatabase expects no
    // handle to a connection to remain when it is removed.
    QSqlDatabase::removeDatabase(kConnection);
    return ok;
}

// What one probe yields. memoryMb stays -1 when the child printed no memory line, and rows is the
// text after the 'probe-rows: ' prefix.
struct Run {
    double start = 0;
    QHash<QString, double> marks; // ms after start
    double memoryMb = -1;
    QString rows;
};

// One run of `shopowner --probe path`; false (with its error output printed) when it failed.
bool probe(const QProcessEnvironment& env, const QString& path, Run& result) {
    QProcess process;
    process.setProcessEnvironment(env);
    // Taken just before start, so every mark includes the process's own launch.
    result.start = monotonicMs();
    process.start(QStringLiteral(SHOPOWNER_BIN), {QStringLiteral("--probe"), path});
    // Waits up to two minutes. A timeout, a crash or a nonzero exit all count as failure.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "bench_paths: --probe %s failed\n%s", qPrintable(path),
                     process.readAllStandardError().constData());
        return false;
    }
    // Lines shaped 'probe: NAME TIME' are read with TIME on the same clock as monotonicMs, so
    // subtracting start gives ms since launch. Lines of any other shape are ignored.
    for (const QByteArray& raw : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = raw.split(' ');
        if (raw.startsWith("probe: ") && words.size() == 3) {
            result.marks.insert(QString::fromUtf8(words[1]), words[2].toDouble() - result.start);
        } else if (raw.startsWith("probe-memory: ")) {
            result.memoryMb = words.value(1).toDouble();
        } else if (raw.startsWith("probe-rows: ")) {
            // 12 is the length of 'probe-rows: ', so rows keeps the rest of the line as printed.
            result.rows = QString::fromUtf8(raw.mid(12));
        }
    }
    return true;
}

// Time from one mark to another within a run. A mark the run never printed counts as 0.
double between(const Run& run, const char* from, const char* to) {
    return run.marks.value(QString::fromLatin1(to)) - run.marks.value(QString::fromLatin1(from));
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Runs per path, 7 by default. Any argument that parses to less than 1, including text that is
    // not a number, becomes 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString home = dir.filePath(QStringLiteral("home"));
    if (!dir.isValid() || !QDir().mkpath(data) || !QDir().mkpath(home)) {
        std::fprintf(stderr, "bench_paths: no temporary folder\n");
        return 1;
    }
    {
        // This service is started and, at the end of the block, stopped again. The database under
        // data is then edited below while no service runs, and the service that follows starts on
        // the topped-up file.
        ShopServiceProcess seeding(data);
        if (seeding.start().isEmpty()) {
            std::fprintf(stderr, "bench_paths: %s did not start\n", SHOP_SERVICE_BIN);
            return 1;
        }
    }
    if (!topUp(QDir(data).filePath(QStringLiteral("shop.sqlite")))) {
        std::fprintf(stderr, "bench_paths: could not add the orders and messages\n");
        return 1;
    }
    ShopServiceProcess service(data);
    const QString url = service.start();
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_paths: %s did not start\n", SHOP_SERVICE_BIN);
        return 1;
    }

    const QProcessEnvironment env = appEnvironment(home, url);
    Run signIn;
    // One untimed sign-in probe runs first. The timed probes below use the same environment, and
    // so the same home folder.
    if (!probe(env, QStringLiteral("sign-in"), signIn)) {
        return 1;
    }

    std::vector<double> firstFrame, launch, detail, orders, goods, lists, memory;
    QString rows;
    // Each round runs launch, detail and lists in turn, one process each. Any failure ends the
    // benchmark with status 1.
    for (int i = 0; i < runs; ++i) {
        Run a, b, c;
        if (!probe(env, QStringLiteral("launch"), a) || !probe(env, QStringLiteral("detail"), b) ||
            !probe(env, QStringLiteral("lists"), c)) {
            return 1;
        }
        // All three processes report a first frame, so firstFrame gains three entries per round.
        for (const Run* each : {&a, &b, &c}) {
            firstFrame.push_back(each->marks.value(QStringLiteral("first_frame")));
        }
        launch.push_back(a.marks.value(QStringLiteral("dashboard_filled")));
        detail.push_back(between(b, "order_touched", "detail_filled"));
        orders.push_back(between(c, "orders_open", "orders_drawn"));
        goods.push_back(between(c, "goods_open", "goods_drawn"));
        // The slower of the two lists in this round, so list_first_page is the median of each
        // round's worst case.
        lists.push_back(std::max(orders.back(), goods.back()));
    }
    for (int i = 0; i < kMemoryRuns; ++i) {
        Run m;
        if (!probe(env, QStringLiteral("memory"), m) || m.memoryMb < 0) {
            return 1;
        }
        memory.push_back(m.memoryMb);
        // Only the last memory run's rows text is kept, and it is printed as is.
        rows = m.rows;
    }

    const double frame = median(firstFrame);
    std::printf("first_frame: %.1f ms\n", frame);
    std::printf("signed_in_launch_to_dashboard_filled: %.1f ms\n", median(launch));
    std::printf("order_detail_open_to_filled: %.1f ms\n", median(detail));
    std::printf("list_first_page: %.1f ms\n", median(lists));
    std::printf("list_first_page_orders: %.1f ms\n", median(orders));
    std::printf("list_first_page_goods: %.1f ms\n", median(goods));
    std::printf("peak_resident_memory: %.1f MB\n", median(memory));
    std::printf("goal_path_within: %.1f ms\n", frame + kGoalOverFirstFrameMs);
    std::printf("goal_peak_resident_memory: %.1f MB\n", kGoalMemoryMb);
    std::printf("loaded_rows: %s\n", qPrintable(rows));
    return 0;
}
