#pragma once

#include "service/Record.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One income or expense movement of the shop: an element of "data" -> "list" of "money/list.do".
struct KQSMoneyOrderModel {
    QString trade_id;
    QString order_id;
    QString trader;
    // The date-time text of the trade once the page was read; empty when the service sent no time.
    QString posttime;
    QString type;
    QString source;
    double amount = 0;
    double withhold = 0;
    double payment_charge = 0;
    double platform_charge = 0;
    double commission = 0;
    qint64 point = 0;
    double point_amount = 0;
    double income = 0;
    // Absent when the service sent no account name, which the card shows as "PayPal".
    std::optional<QString> PayPal;
    static const RecordFields<KQSMoneyOrderModel>& fields();
};

namespace MoneyPayload {
// The records of one successful "money/list.do" reply, in order. Shapes the records do not expect
// (a list that is no array, elements that are no objects) give no records.
QList<KQSMoneyOrderModel> tradePage(const QJsonObject& reply);
} // namespace MoneyPayload

// The texts a trading record shows. Signs follow the value rounded to cents, so a refund reads as
// money going out rather than as "+US$-120.99".
namespace TradeTexts {
QString source(const QString& source);
QString payPal(const std::optional<QString>& account);
// "+US$12.35"; below zero "-US$12.35".
QString amount(double amount);
// "-US$1.20"; below zero (money given back) "+US$1.20".
QString withhold(double withhold);
// "收入：US$9.80"; below zero "收入：-US$9.80".
QString income(double income);
} // namespace TradeTexts
