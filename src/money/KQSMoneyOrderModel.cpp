/*
 * Maps a money list reply to trading records and formats their money texts. fields() gives
 * RecordMapper the JSON key for each member. tradePage walks data, then list, maps each object
 * through that table and then replaces posttime with a date-time text converted from the raw
 * value. TradeTexts turns values into signed US$ strings through cents(), which sets the sign only
 * after rounding to two decimals.
 */
#include "money/KQSMoneyOrderModel.h"

#include "ui/Timestamp_Time.h"

#include <QJsonArray>
#include <cmath>

// Keys match the member names one to one; the static table is built on the first call and reused
// after that.
const RecordFields<KQSMoneyOrderModel>& KQSMoneyOrderModel::fields() {
    static const RecordFields<KQSMoneyOrderModel> table{
        {"trade_id", &KQSMoneyOrderModel::trade_id},
        {"order_id", &KQSMoneyOrderModel::order_id},
        {"trader", &KQSMoneyOrderModel::trader},
        {"posttime", &KQSMoneyOrderModel::posttime},
        {"type", &KQSMoneyOrderModel::type},
        {"source", &KQSMoneyOrderModel::source},
        {"amount", &KQSMoneyOrderModel::amount},
        {"withhold", &KQSMoneyOrderModel::withhold},
        {"payment_charge", &KQSMoneyOrderModel::payment_charge},
        {"platform_charge", &KQSMoneyOrderModel::platform_charge},
        {"commission", &KQSMoneyOrderModel::commission},
        {"point", &KQSMoneyOrderModel::point},
        {"point_amount", &KQSMoneyOrderModel::point_amount},
        {"income", &KQSMoneyOrderModel::income},
        {"PayPal", &KQSMoneyOrderModel::PayPal}};
    return table;
}

namespace MoneyPayload {

namespace {

// A time the service did not send is no time at all, not the start of 1970.
QString timeText(const QJsonValue& posttime) {
    const std::optional<qint64> ms = RecordValue::integer(posttime);
    return ms ? Timestamp_Time::timestampConversionTimeWithTimeStr(double(*ms)) : QString();
}

} // namespace

QList<KQSMoneyOrderModel> tradePage(const QJsonObject& reply) {
    QList<KQSMoneyOrderModel> trades;
    const QJsonValue list =
        reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("list"));
    // In Qt, toArray on a missing or non-array value gives an empty array, so such replies yield
    // no records; elements that are not objects are skipped one at a time.
    for (const QJsonValue& element : list.toArray()) {
        if (!element.isObject()) {
            continue;
        }
        const QJsonObject object = element.toObject();
        KQSMoneyOrderModel trade = RecordMapper::fromJson<KQSMoneyOrderModel>(object);
        // Overwrites whatever the mapper stored under posttime with the converted text.
        trade.posttime = timeText(object.value(QStringLiteral("posttime")));
        trades.append(std::move(trade));
    }
    return trades;
}

} // namespace MoneyPayload

namespace TradeTexts {

namespace {

// The cents as "%.2f" prints them, without a sign, and whether the value is below zero once
// rounded so: -0.004 is no money at all and gets no minus.
struct Cents {
    QString digits;
    bool negative;
};

Cents cents(double value) {
    // For example, -120.986 prints as "120.99" with negative true, so amount() shows "-US$120.99".
    const QString digits = QString::asprintf("%.2f", std::fabs(value));
    return {digits, value < 0 && digits != QStringLiteral("0.00")};
}

} // namespace

QString source(const QString& source) {
    return source.isEmpty() ? QStringLiteral("集铺") : source;
}

QString payPal(const std::optional<QString>& account) {
    return account.value_or(QStringLiteral("PayPal"));
}

QString amount(double amount) {
    const Cents c = cents(amount);
    return (c.negative ? QStringLiteral("-US$") : QStringLiteral("+US$")) + c.digits;
}

QString withhold(double withhold) {
    const Cents c = cents(withhold);
    return (c.negative ? QStringLiteral("+US$") : QStringLiteral("-US$")) + c.digits;
}

QString income(double income) {
    const Cents c = cents(income);
    // Income gets no plus sign; zero, or a value that rounds to zero, reads "收入：US$0.00".
    return (c.negative ? QStringLiteral("收入：-US$") : QStringLiteral("收入：US$")) + c.digits;
}

} // namespace TradeTexts
