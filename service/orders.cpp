/*
 * Implements the order, shipping, express-company and buyer-comment endpoints of ShopService on
 * top of the SQL store. Each endpoint checks that the order or comment belongs to call.shopId and
 * validates its fields, answering with refuse() and a message on the first problem, and otherwise
 * builds JSON and returns it through done(). List endpoints build a Conditions value, count the
 * matching rows with it, then rerun the same clauses with LIMIT and OFFSET appended. Orders are
 * rendered by orderJson, which gathers the items, the history and the newest waybill step. Closing
 * or shipping an order runs its writes inside a StoreTransaction and appends an order_history row.
 */
#include "requestrules.h"
#include "shopservice.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Fifteen days in milliseconds, 1296000000; it is added to the ship time to form the expiry of the
// 'deliver' history row.
constexpr qint64 kRefundWindowMs = 15LL * 24 * 3600 * 1000;

// The list tabs filter by these groups of the order status vocabulary.
bool statusFilter(const QString& filter, QStringList& statuses) {
    // Tab names map to one or more statuses, and each raw status also maps to itself; for example
    // "succeed" yields balance and comment.
    static const QHash<QString, QStringList> groups{
        {"waitPay", {"payment"}},
        {"waitSend", {"payment-done"}},
        {"waitConfirm", {"deliver"}},
        {"waitRate", {"receive"}},
        {"succeed", {"balance", "comment"}},
        {"close", {"closed"}},
        {"payment", {"payment"}},
        {"payment-done", {"payment-done"}},
        {"deliver", {"deliver"}},
        {"receive", {"receive"}},
        {"balance", {"balance"}},
        {"comment", {"comment"}},
        {"closed", {"closed"}},
    };
    // An empty filter succeeds with statuses left empty, which adds no status condition; an
    // unknown name fails, and the caller refuses the request.
    if (filter.isEmpty()) {
        return true;
    }
    if (!groups.contains(filter)) {
        return false;
    }
    statuses = groups.value(filter);
    return true;
}

// A WHERE clause with its bound values, built one condition at a time.
struct Conditions {
    // clauses and values stay in step: each ? in a clause is matched by the values appended with
    // it, in the same order.
    QStringList clauses;
    QVariantList values;

    void add(const QString& clause, const QVariantList& bound) {
        clauses.append(clause);
        values.append(bound);
    }
    // With no clauses this is empty; both list endpoints add the shop condition first, so their
    // WHERE is never bare.
    QString sql() const { return clauses.join(" AND "); }
};

bool addTimeRange(Conditions& where, const QString& column, const QString& from,
                  const QString& to) {
    // A bound that is still below zero after reading adds no condition, so either end of the range
    // may be left open.
    qint64 lower = -1;
    qint64 upper = -1;
    if (!readTimeBound(from, false, lower) || !readTimeBound(to, true, upper)) {
        return false;
    }
    if (lower >= 0) {
        where.add(column + " >= ?", {lower});
    }
    if (upper >= 0) {
        where.add(column + " <= ?", {upper});
    }
    return true;
}

QJsonObject parseObject(const QString& json) {
    // Text that is not a JSON object, including an empty column, gives an empty object rather than
    // an error.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

bool ShopService::orderBelongs(const QString& orderId, qint64 shopId) {
    // An empty id is rejected without a query; otherwise the order must exist and carry this
    // shop's id.
    return !orderId.isEmpty() &&
           m_store.scalar("SELECT COUNT(*) FROM orders WHERE order_id = ? AND shop_id = ?",
                          {orderId, shopId})
                   .toInt() > 0;
}

QJsonArray ShopService::orderItemsJson(const QString& orderId) {
    // Items come in their stored pos order, which commentList relies on when it indexes this list
    // by item_pos.
    QSqlQuery items = m_store.run(
        "SELECT item_id, spec_key, name, img, price, original_price, quantity, discount_amount,"
        " amount, coupon_json FROM order_items WHERE order_id = ? ORDER BY pos",
        {orderId});
    QJsonArray list;
    while (items.next()) {
        // change_price repeats price, and the rights fields are always empty strings.
        list.append(QJsonObject{{"item_id", items.value(0).toString()},
                                {"spec_key", items.value(1).toString()},
                                {"name", items.value(2).toString()},
                                {"img", absoluteUrl(items.value(3).toString())},
                                {"price", items.value(4).toDouble()},
                                {"original_price", items.value(5).toDouble()},
                                {"change_price", items.value(4).toDouble()},
                                {"quantity", items.value(6).toInt()},
                                {"discount_amount", items.value(7).toDouble()},
                                {"amount", items.value(8).toDouble()},
                                {"coupon", parseObject(items.value(9).toString())},
                                {"rights_id", ""},
                                {"rights_status", ""}});
    }
    return list;
}

QJsonObject ShopService::latestWaybillNews(const QString& orderId) {
    // Joins every waybill with its steps and keeps one row: the highest waybill_id, then its
    // latest step. The LEFT JOIN keeps a waybill with no steps, whose time and content then come
    // back as empty strings; the inner JOIN drops a waybill whose company is not in express.
    QSqlQuery news =
        m_store.run("SELECT w.waybill_id, w.number, s.time, w.cost, w.company_id, e.name, s.content"
                    " FROM waybills w JOIN express e ON e.company_id = w.company_id"
                    " LEFT JOIN waybill_steps s ON s.waybill_id = w.waybill_id WHERE w.order_id = ?"
                    " ORDER BY w.waybill_id DESC, s.time DESC LIMIT 1",
                    {orderId});
    // An order with no waybill gets an empty object under its "waybill" key.
    if (!news.next()) {
        return {};
    }
    return QJsonObject{
        {"waybill_id", news.value(0).toString()}, {"waybill_number", news.value(1).toString()},
        {"posttime", news.value(2).toString()},   {"cost", news.value(3).toDouble()},
        {"company_id", news.value(4).toString()}, {"company_name", news.value(5).toString()},
        {"content", news.value(6).toString()}};
}

QJsonObject ShopService::orderJson(const QString& orderId) {
    QSqlQuery order = m_store.run(
        "SELECT order_id, status, rights_status, source, posttime, total_cost, original_cost,"
        " amount, original_amount, message, buyer_uid, buyer_nickname, address_json"
        " FROM orders WHERE order_id = ?",
        {orderId});
    // An unknown id gives an empty object; the endpoints check ownership before calling this.
    if (!order.next()) {
        return {};
    }
    QSqlQuery history = m_store.run(
        "SELECT status, posttime, expiry_time, operator, reason, refund_amount FROM order_history"
        " WHERE order_id = ? ORDER BY pos",
        {orderId});
    QJsonArray statusList;
    while (history.next()) {
        // An expiry of 0 means none, giving an empty expiry_time and a duration of 0. Otherwise
        // duration is the seconds from posttime to expiry, so a 'deliver' row written by
        // waybillSend gives 1296000.
        const qint64 expiry = history.value(2).toLongLong();
        statusList.append(QJsonObject{
            {"status", history.value(0).toString()},
            {"posttime", history.value(1).toString()},
            {"expiry_time", expiry > 0 ? QString::number(expiry) : QString()},
            {"duration", expiry > 0 ? int((expiry - history.value(1).toLongLong()) / 1000) : 0},
            {"operator", history.value(3).toString()},
            {"reason", history.value(4).toString()},
            {"refund_amount", history.value(5).toDouble()},
            {"message", ""},
            {"comment_id", ""}});
    }
    return QJsonObject{{"order_id", order.value(0).toString()},
                       {"item_list", orderItemsJson(orderId)},
                       {"total_cost", order.value(5).toDouble()},
                       {"original_cost", order.value(6).toDouble()},
                       {"amount", order.value(7).toDouble()},
                       {"status", order.value(1).toString()},
                       {"rights_status", order.value(2).toString()},
                       {"source", order.value(3).toString()},
                       {"posttime", order.value(4).toString()},
                       {"address", parseObject(order.value(12).toString())},
                       {"buyer", QJsonObject{{"uid", order.value(10).toString()},
                                             {"nickname", order.value(11).toString()}}},
                       {"original_amount", order.value(8).toDouble()},
                       {"message", order.value(9).toString()},
                       {"status_list", statusList},
                       {"waybill", latestWaybillNews(orderId)}};
}

Outcome ShopService::orderList(const Call& call) {
    Paging paging;
    if (!readPaging(call, paging)) {
        return refuse("分页参数不正确");
    }
    QStringList statuses;
    if (!statusFilter(call.field("status"), statuses)) {
        return refuse("订单状态不正确");
    }
    Conditions where;
    where.add("o.shop_id = ?", {call.shopId});
    if (!statuses.isEmpty()) {
        // One placeholder per status: "succeed" gives "o.status IN (?, ?)" bound to balance and
        // comment.
        QVariantList bound(statuses.begin(), statuses.end());
        where.add("o.status IN (" + QStringList(statuses.size(), "?").join(", ") + ")", bound);
    }
    // The payment range is read first; an unreadable bound in either range refuses the whole
    // request with the time-format message.
    if (!addTimeRange(where, "o.payment_time", call.field("payment_start_time"),
                      call.field("payment_end_time")) ||
        !addTimeRange(where, "o.posttime", call.field("order_start_time"),
                      call.field("order_end_time"))) {
        return refuse("时间格式不正确");
    }
    // Matches orders with at least one item whose name matches the pattern; the LIKE takes
    // backslash as its escape character.
    if (!call.field("item_name").isEmpty()) {
        where.add("EXISTS (SELECT 1 FROM order_items i WHERE i.order_id = o.order_id"
                  " AND i.name LIKE ? ESCAPE '\\')",
                  {containsPattern(call.field("item_name"))});
    }
    const QList<QPair<QString, QString>> textFilters{{"order_id", "o.order_id"},
                                                     {"name", "o.receiver_name"},
                                                     {"telephone", "o.receiver_telephone"}};
    // Each non-empty text field adds one LIKE on its column, and every condition must hold
    // together.
    for (const auto& [field, column] : textFilters) {
        if (!call.field(field).isEmpty()) {
            where.add(column + " LIKE ? ESCAPE '\\'", {containsPattern(call.field(field))});
        }
    }
    // The total counts every matching order before paging, so it can be larger than the returned
    // list.
    const qint64 total =
        m_store.scalar("SELECT COUNT(*) FROM orders o WHERE " + where.sql(), where.values)
            .toLongLong();
    QVariantList values = where.values;
    // Appended after the filter values because LIMIT ? OFFSET ? come last in the SQL; ties in
    // posttime fall back to order_id so that pages do not overlap.
    values << paging.size << paging.start;
    QSqlQuery ids = m_store.run("SELECT o.order_id FROM orders o WHERE " + where.sql() +
                                    " ORDER BY o.posttime DESC, o.order_id DESC LIMIT ? OFFSET ?",
                                values);
    QJsonArray list;
    // Each id is rendered by orderJson, which runs four more queries: order, history, items and
    // waybill.
    while (ids.next()) {
        list.append(orderJson(ids.value(0).toString()));
    }
    return done(QJsonObject{{"list", list}, {"total", total}});
}

Outcome ShopService::orderGet(const Call& call) {
    const QString orderId = call.field("order_id");
    if (!orderBelongs(orderId, call.shopId)) {
        return refuse("订单不存在");
    }
    return done(orderJson(orderId));
}

Outcome ShopService::orderClose(const Call& call) {
    const QString orderId = call.field("order_id");
    const QString reason = call.field("reason");
    if (!orderBelongs(orderId, call.shopId)) {
        return refuse("订单不存在");
    }
    // reason must be 1 to 100 QString units long.
    if (reason.isEmpty() || reason.size() > 100) {
        return refuse("请选择关闭订单的理由");
    }
    QSqlQuery order = m_store.run(
        "SELECT status, amount, buyer_nickname, source FROM orders WHERE order_id = ?", {orderId});
    // The row exists because orderBelongs has just found it.
    order.next();
    const QString status = order.value(0).toString();
    // Only orders in 'payment' or 'payment-done' may be closed; any other status, 'closed'
    // included, is refused, so an order is closed at most once.
    if (status != "payment" && status != "payment-done") {
        return refuse("该订单当前状态不能关闭");
    }
    // Only a 'payment-done' order is refunded, for its full amount; a 'payment' one closes with a
    // refund of 0 and gets no trade row.
    const double refund = status == "payment-done" ? order.value(1).toDouble() : 0.0;
    const qint64 now = nowMs();
    StoreTransaction transaction(m_store);
    m_store.run("UPDATE orders SET status = 'closed' WHERE order_id = ?", {orderId});
    // The aggregate always yields one row, so pos is 0 for an order with no history and otherwise
    // one past the last; the order id is bound twice, once for the new row and once for the
    // lookup.
    m_store.run("INSERT INTO order_history (order_id, pos, status, posttime, expiry_time, operator,"
                " reason, refund_amount) SELECT ?, COALESCE(MAX(pos), -1) + 1, 'closed', ?, 0,"
                " 'seller', ?, ? FROM order_history WHERE order_id = ?",
                {orderId, now, reason, refund, orderId});
    if (refund > 0) {
        // The refund trade has id "R" plus the order id, amount and income both set to minus the
        // refund, and the shop's bound paypal account, which is NULL when the shop has none.
        m_store.run("INSERT INTO trades (trade_id, shop_id, order_id, trader, posttime, type,"
                    " source, amount, withhold, payment_charge, platform_charge, commission,"
                    " point, point_amount, income, paypal) VALUES (?, ?, ?, ?, ?, '退款', ?, ?,"
                    " 0, 0, 0, 0, 0, 0, ?, (SELECT account FROM paypal_bindings WHERE shop_id"
                    " = ?))",
                    {"R" + orderId, call.shopId, orderId, order.value(2), now, order.value(3),
                     -refund, -refund, call.shopId});
    }
    // A failed commit answers with a busy message instead of the order.
    if (!transaction.commit()) {
        return refuse("服务繁忙，请稍后再试");
    }
    // Read after the commit, so the reply shows the closed status and the new history row.
    return done(orderJson(orderId));
}

Outcome ShopService::waybillSend(const Call& call) {
    const QString orderId = call.field("order_id");
    const QString companyId = call.field("company_id");
    const QString number = call.field("waybill_number");
    if (!orderBelongs(orderId, call.shopId)) {
        return refuse("订单不存在");
    }
    // An unknown company id yields an empty name, which is refused the same way as no company at
    // all.
    const QString companyName =
        m_store.scalar("SELECT name FROM express WHERE company_id = ?", {companyId}).toString();
    if (companyName.isEmpty()) {
        return refuse("请选择快递公司");
    }
    // 6 to 30 letters, digits or hyphens: "SF-1234567" passes, while "12345" is too short.
    if (!QRegularExpression("^[A-Za-z0-9-]{6,30}$").match(number).hasMatch()) {
        return refuse("请输入正确的快递单号");
    }
    QSqlQuery order =
        m_store.run("SELECT status, total_cost FROM orders WHERE order_id = ?", {orderId});
    order.next();
    // Only a 'payment-done' order can ship; shipping moves it to 'deliver', so it cannot ship
    // twice.
    if (order.value(0).toString() != "payment-done") {
        return refuse("该订单当前状态不能发货");
    }
    const qint64 now = nowMs();
    StoreTransaction transaction(m_store);
    // The waybill's cost is the order's total_cost; its generated id links the first tracking step
    // below.
    const qint64 waybillId =
        m_store.insert("INSERT INTO waybills (order_id, company_id, number, posttime, cost)"
                       " VALUES (?, ?, ?, ?, ?)",
                       {orderId, companyId, number, now, order.value(1).toDouble()});
    // The first step is written at the ship time, with fixed text naming the company and the
    // number.
    m_store.run("INSERT INTO waybill_steps (waybill_id, time, content) VALUES (?, ?, ?)",
                {waybillId, now, "【深圳市】" + companyName + " 已揽收，运单号 " + number});
    m_store.run("UPDATE orders SET status = 'deliver' WHERE order_id = ?", {orderId});
    // This 'deliver' row carries an expiry of now plus the refund window, which orderJson reports
    // as expiry_time and duration.
    m_store.run("INSERT INTO order_history (order_id, pos, status, posttime, expiry_time, operator,"
                " reason, refund_amount) SELECT ?, COALESCE(MAX(pos), -1) + 1, 'deliver', ?, ?,"
                " 'seller', '', 0 FROM order_history WHERE order_id = ?",
                {orderId, now, now + kRefundWindowMs, orderId});
    if (!transaction.commit()) {
        return refuse("服务繁忙，请稍后再试");
    }
    return done(orderJson(orderId));
}

Outcome ShopService::waybillGet(const Call& call) {
    const QString orderId = call.field("order_id");
    if (!orderBelongs(orderId, call.shopId)) {
        return refuse("订单不存在");
    }
    // The order's address is parsed once and repeated in every waybill of the answer.
    const QJsonObject address = parseObject(
        m_store.scalar("SELECT address_json FROM orders WHERE order_id = ?", {orderId}).toString());
    // Newest waybill first, each with its steps newest first; a waybill whose company is not in
    // express is left out by the inner JOIN.
    QSqlQuery waybills =
        m_store.run("SELECT w.waybill_id, w.number, w.company_id, e.name FROM waybills w"
                    " JOIN express e ON e.company_id = w.company_id WHERE w.order_id = ?"
                    " ORDER BY w.waybill_id DESC",
                    {orderId});
    QJsonArray data;
    while (waybills.next()) {
        QSqlQuery steps = m_store.run(
            "SELECT time, content FROM waybill_steps WHERE waybill_id = ? ORDER BY time DESC",
            {waybills.value(0)});
        QJsonArray process;
        while (steps.next()) {
            process.append(QJsonObject{{"time", steps.value(0).toString()},
                                       {"content", steps.value(1).toString()}});
        }
        data.append(
            QJsonObject{{"waybill_id", waybills.value(0).toString()},
                        {"number", waybills.value(1).toString()},
                        {"address", address},
                        {"from_country", "中国"},
                        {"company", QJsonObject{{"company_id", waybills.value(2).toString()},
                                                {"name", waybills.value(3).toString()}}},
                        {"process_list", process}});
    }
    // The data is a bare array, empty when the order has no waybill.
    return done(data);
}

Outcome ShopService::expressList(const Call& call) {
    Paging paging;
    if (!readPaging(call, paging)) {
        return refuse("分页参数不正确");
    }
    // Companies come in their pos order; the total below counts all of them, whatever the page.
    QSqlQuery companies =
        m_store.run("SELECT company_id, name FROM express ORDER BY pos LIMIT ? OFFSET ?",
                    {paging.size, paging.start});
    QJsonArray list;
    while (companies.next()) {
        list.append(QJsonObject{{"company_id", companies.value(0).toString()},
                                {"name", companies.value(1).toString()}});
    }
    return done(QJsonObject{{"list", list},
                            {"total", m_store.scalar("SELECT COUNT(*) FROM express").toInt()}});
}

Outcome ShopService::commentList(const Call& call) {
    Paging paging;
    if (!readPaging(call, paging)) {
        return refuse("分页参数不正确");
    }
    Conditions where;
    where.add("c.shop_id = ?", {call.shopId});
    // An empty replied field applies no reply filter; otherwise readFlag must accept it, and a
    // reply is marked by a non-NULL reply_id.
    const QString replied = call.field("replied");
    bool repliedFlag = false;
    if (!replied.isEmpty()) {
        if (!readFlag(replied, repliedFlag)) {
            return refuse("回复状态不正确");
        }
        where.add(repliedFlag ? "c.reply_id IS NOT NULL" : "c.reply_id IS NULL", {});
    }
    if (!addTimeRange(where, "c.posttime", call.field("start_time"), call.field("end_time"))) {
        return refuse("时间格式不正确");
    }
    if (!call.field("item_name").isEmpty()) {
        where.add("i.name LIKE ? ESCAPE '\\'", {containsPattern(call.field("item_name"))});
    }
    if (!call.field("order_id").isEmpty()) {
        where.add("c.order_id LIKE ? ESCAPE '\\'", {containsPattern(call.field("order_id"))});
    }
    // The inner join on order_id and item_pos drops comments whose item row is missing, from both
    // the total and the list.
    const QString from = " FROM comments c JOIN order_items i ON i.order_id = c.order_id"
                         " AND i.pos = c.item_pos WHERE ";
    const qint64 total =
        m_store.scalar("SELECT COUNT(*)" + from + where.sql(), where.values).toLongLong();
    QVariantList values = where.values;
    values << paging.size << paging.start;
    QSqlQuery comments = m_store.run(
        "SELECT c.comment_id, c.content, c.score, c.posttime, c.order_id, c.reply_id,"
        " c.buyer_uid, c.buyer_nickname, c.reply_content, c.reply_time, c.item_pos" +
            from + where.sql() + " ORDER BY c.posttime DESC, c.comment_id DESC LIMIT ? OFFSET ?",
        values);
    QJsonArray list;
    while (comments.next()) {
        // A non-NULL reply_id marks a replied comment, and its reply fields are reported only
        // then.
        const bool isReplied = !comments.value(5).isNull();
        const QJsonArray items = orderItemsJson(comments.value(4).toString());
        const int itemPos = comments.value(10).toInt();
        // item_pos is used as an index into the items list; an index past its end gives an empty
        // item, whose coupon is then left alone.
        QJsonObject item = itemPos < items.size() ? items.at(itemPos).toObject() : QJsonObject();
        if (!item.isEmpty()) {
            // A comment's coupon names the goods it was used on.
            QJsonObject coupon = item.value("coupon").toObject();
            coupon.insert("item_id", item.value("item_id"));
            item.insert("coupon", coupon);
        }
        list.append(QJsonObject{
            {"comment_id", comments.value(0).toString()},
            {"content", comments.value(1).toString()},
            {"score", comments.value(2).toInt()},
            {"posttime", comments.value(3).toLongLong()},
            {"order_id", comments.value(4).toString()},
            {"replied", isReplied},
            {"buyer", QJsonObject{{"uid", comments.value(6).toLongLong()},
                                  {"nickname", comments.value(7).toString()}}},
            {"item", item},
            {"reply", isReplied ? QJsonObject{{"reply_id", comments.value(5).toString()},
                                              {"content", comments.value(8).toString()},
                                              {"Date", comments.value(9).toLongLong()}}
                                : QJsonObject()}});
    }
    return done(QJsonObject{{"list", list}, {"total", total}});
}

Outcome ShopService::commentReply(const Call& call) {
    const QString commentId = call.field("comment_id");
    const QString content = call.field("content");
    // The lookup runs even for an empty id; the check below refuses either case with the same
    // message.
    QSqlQuery comment =
        m_store.run("SELECT reply_id FROM comments WHERE comment_id = ? AND shop_id = ?",
                    {commentId, call.shopId});
    if (commentId.isEmpty() || !comment.next()) {
        return refuse("评论不存在");
    }
    // A comment takes one reply only, and a second attempt is refused.
    if (!comment.value(0).isNull()) {
        return refuse("该评论已回复");
    }
    // content must be 1 to 500 QString units long.
    if (content.isEmpty() || content.size() > 500) {
        return refuse("回复内容不能为空，且不超过500个字");
    }
    // The reply id is "R" plus the comment id, so each comment has one fixed reply id; reply_time
    // is taken from nowMs().
    m_store.run("UPDATE comments SET reply_id = ?, reply_content = ?, reply_time = ?"
                " WHERE comment_id = ?",
                {"R" + commentId, content, nowMs(), commentId});
    return done(QJsonObject{{"comment_id", commentId}, {"reply_id", "R" + commentId}});
}
