/*
 * Serves a table one single-card section per trading record. It reads the caller's list through a
 * stored pointer, so each reload shows whatever that list holds at that moment.
 */
#include "money/MoneyOrderRows.h"

#include "money/KQSMoneyOrderCell.h"
#include "ui/KQBaseTableView.h"
#include "ui/Style.h"

void MoneyOrderRows::attach(KQBaseTableView* table, const QList<KQSMoneyOrderModel>& records,
                            std::function<void(const KQSMoneyOrderModel&)> stripTouched) {
    records_ = &records;
    stripTouched_ = std::move(stripTouched);
    table->setBackgroundColor(Style::background());
    table->setSeparatorsShown(false);
    table->setShowsVerticalScrollIndicator(false);
    table->setRowHeight(KQSMoneyOrderCell::kHeight);
    table->setDataSource(this);
}

int MoneyOrderRows::numberOfSections(TableView*) {
    // Zero before attach, so a table that asks early shows nothing.
    return records_ ? int(records_->size()) : 0;
}

int MoneyOrderRows::numberOfRows(TableView*, int) {
    return 1;
}

TableCell* MoneyOrderRows::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = table->dequeue<KQSMoneyOrderCell>();
    cell->setModel(records_->at(indexPath.section));
    // Each dequeued cell is given the callback from attach again, so a reused cell carries the
    // current action.
    cell->setStripAction(stripTouched_);
    return cell;
}

int MoneyOrderRows::heightForRow(TableView*, IndexPath) {
    return KQSMoneyOrderCell::kHeight;
}

int MoneyOrderRows::heightForHeader(TableView*, int section) {
    return section == 0 ? 0 : kGapHeight;
}
