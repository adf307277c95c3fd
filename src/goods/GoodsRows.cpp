/*
 * Table data source for goods lists: each record is its own section holding one KQSGoodsCell row,
 * and tick state is taken from the owner's ticked and tick callbacks.
 */
#include "goods/GoodsRows.h"

#include "goods/KQSGoodsCell.h"
#include "ui/KQBaseTableView.h"
#include "ui/Style.h"

void GoodsRows::attach(KQBaseTableView* table, const QList<KQSGoodsModel>& records) {
    // Keeps a pointer and not a copy, so the next reload shows changes to the owner's list.
    records_ = &records;
    table->setBackgroundColor(Style::background());
    table->setShowsVerticalScrollIndicator(false);
    table->setRowHeight(KQSGoodsCell::kHeight);
    table->setDataSource(this);
}

int GoodsRows::numberOfSections(TableView*) {
    // Before attach there are no sections.
    return records_ ? int(records_->size()) : 0;
}

int GoodsRows::numberOfRows(TableView*, int) {
    return 1;
}

TableCell* GoodsRows::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = static_cast<KQSGoodsCell*>(
        table->dequeueReusableCell(QString::fromLatin1(KQSGoodsCell::kIdentifier)));
    if (!cell) {
        cell = new KQSGoodsCell;
    }
    // The section picks the record; the row within it is always 0.
    cell->setModel(records_->at(indexPath.section));
    return cell;
}

int GoodsRows::heightForRow(TableView*, IndexPath) {
    return KQSGoodsCell::kHeight;
}

int GoodsRows::heightForHeader(TableView*, int section) {
    // e.g. section 0 has no header, section 3 gets a 12-point gap.
    return section == 0 ? 0 : kGapHeight;
}

bool GoodsRows::isRowTicked(TableView*, IndexPath indexPath) {
    // A missing callback or an out-of-range section reads as unticked.
    return ticked && records_ && indexPath.section < records_->size() &&
           ticked(records_->at(indexPath.section));
}

void GoodsRows::setRowTicked(TableView*, IndexPath indexPath, bool isTicked) {
    if (tick && records_ && indexPath.section < records_->size()) {
        tick(records_->at(indexPath.section), isTicked);
    }
}
