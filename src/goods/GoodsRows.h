#pragma once

#include "goods/KQSGoodsModel.h"
#include "platform/TableView.h"

#include <functional>

class KQBaseTableView;

// The goods rows of a list, as the goods tabs and the goods search show them: one section per
// goods item with its one row, a 12-point gap between sections and none above the first.
class GoodsRows : public TableDataSource {
public:
    static constexpr int kGapHeight = 12;

    // Makes this the table's data source for records (owned by the caller, outliving the table's
    // use of it): grey gaps, no scroll indicator.
    void attach(KQBaseTableView* table, const QList<KQSGoodsModel>& records);

    int numberOfSections(TableView* table) override;
    int numberOfRows(TableView* table, int section) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    int heightForRow(TableView* table, IndexPath indexPath) override;
    int heightForHeader(TableView* table, int section) override;

    // While the table edits (batch mode), the tick circles follow the owner's selection, which
    // lives with the list and not in the reused row widgets.
    std::function<bool(const KQSGoodsModel& goods)> ticked;
    std::function<void(const KQSGoodsModel& goods, bool ticked)> tick;
    bool isRowTicked(TableView* table, IndexPath indexPath) override;
    void setRowTicked(TableView* table, IndexPath indexPath, bool ticked) override;

private:
    const QList<KQSGoodsModel>* records_ = nullptr;
};
