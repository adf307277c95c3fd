#pragma once

#include "service/Record.h"

#include <QString>

// One payout binding of the shop, an element of "payaccount/binding/list.do"'s "data". An empty
// account means nothing is bound.
struct KQPaypalModel {
    QString channel_id;
    QString channel_name;
    QString account;
    QString posttime;

    static const RecordFields<KQPaypalModel>& fields() {
        static const RecordFields<KQPaypalModel> table{
            {"channel_id", &KQPaypalModel::channel_id},
            {"channel_name", &KQPaypalModel::channel_name},
            {"account", &KQPaypalModel::account},
            {"posttime", &KQPaypalModel::posttime}};
        return table;
    }
};
