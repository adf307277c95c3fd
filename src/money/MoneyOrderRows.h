#pragma once

#include "money/KQSMoneyOrderModel.h"
#include "platform/TableView.h"

#include <functional>

class KQBaseTableView;

// The trading-record cards of a list, as the records list and the record search show them: one
// section per record with its one card, a 12-point grey band between sections and none above the
// first; the bands scroll away with the cards.
class MoneyOrderRows : public TableDataSource {
public:
    static constexpr int kGapHeight = 12;

    // Makes this the table's data source for records (owned by the caller, outliving the table's
    // use of it). stripTouched, when given, runs with the record whose top strip was touched.
    void attach(KQBaseTableView* table, const QList<KQSMoneyOrderModel>& records,
                std::function<void(const KQSMoneyOrderModel&)> stripTouched = {});

    int numberOfSections(TableView* table) override;
    int numberOfRows(TableView* table, int section) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    int heightForRow(TableView* table, IndexPath indexPath) override;
    int heightForHeader(TableView* table, int section) override;

private:
    const QList<KQSMoneyOrderModel>* records_ = nullptr;
    std::function<void(const KQSMoneyOrderModel&)> stripTouched_;
};
