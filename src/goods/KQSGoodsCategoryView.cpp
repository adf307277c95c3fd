/*
 * One goods tab: a paged goods list for one status, plus the owner's batch selection. fetchGoods
 * requests the pages, GoodsRows draws them, and the tick circles go through isTicked and
 * setTicked. selectArray_ holds copies of the ticked models, matched by item_id. Selection changes
 * only redraw the table; shuaXin clears the selection and reloads.
 */
#include "goods/KQSGoodsCategoryView.h"

#include "ui/KQBaseTableView.h"

namespace {

KQRequest* fetchGoods(const QString& status, int start, int size, ReplyBlock done) {
    KQProject& bag = KQProject::project();
    // Filters an earlier request may have set in the bag are cleared, so only status, start and
    // size narrow this one.
    bag.category_id = QString();
    bag.item_name = QString();
    bag.start_time = QString();
    bag.end_time = QString();
    bag.orderby = QString();
    bag.status = status;
    bag.start = start;
    bag.size = size;
    return KQHttpClientList::getGoodsListWithProject(bag, std::move(done));
}

auto sameItem(const QString& itemId) {
    // The predicate holds a reference to itemId, so it must be used while the caller's string
    // lives, as it is in every call here.
    return [&itemId](const KQSGoodsModel& goods) { return goods.item_id == itemId; };
}

} // namespace

KQSGoodsCategoryView::KQSGoodsCategoryView(QWidget* parent)
    : QWidget(parent), tableView_(new KQBaseTableView(TableView::Style::Plain, this)),
      list_(new Goods(tableView_, fetchGoods, &GoodsPayload::goodsPage)) {
    tableView_->setObjectName(QStringLiteral("tableView"));
    rows_.attach(tableView_, list_->records());
    rows_.ticked = [this](const KQSGoodsModel& goods) { return isTicked(goods.item_id); };
    rows_.tick = [this](const KQSGoodsModel& goods, bool ticked) {
        setTicked(goods.item_id, ticked);
    };
}

void KQSGoodsCategoryView::setStatus(const QString& status) {
    // e.g. status "sale" gives the object name "goodsTab_sale".
    setObjectName(QStringLiteral("goodsTab_") + status);
    list_->setQuery(status);
}

QString KQSGoodsCategoryView::status() const {
    return list_->query().value_or(QString());
}

void KQSGoodsCategoryView::shuaXin() {
    selectArray_.clear();
    list_->reload();
}

void KQSGoodsCategoryView::selectAll() {
    isAllSelect = true;
    // Copies only the records loaded so far; pages loaded later are not added.
    selectArray_ = dataArray();
    redraw();
}

void KQSGoodsCategoryView::deselectAll() {
    isAllSelect = false;
    selectArray_.clear();
    redraw();
}

void KQSGoodsCategoryView::setTicked(const QString& itemId, bool ticked) {
    // A request for the current state does nothing, which also keeps duplicates out of
    // selectArray_.
    if (ticked == isTicked(itemId)) {
        return;
    }
    if (ticked) {
        const auto found = std::find_if(dataArray().cbegin(), dataArray().cend(), sameItem(itemId));
        // An id that is not among the loaded records is not added.
        if (found == dataArray().cend()) {
            return;
        }
        selectArray_.append(*found);
    } else {
        selectArray_.removeIf(sameItem(itemId));
    }
    redraw();
}

bool KQSGoodsCategoryView::isTicked(const QString& itemId) const {
    return std::any_of(selectArray_.cbegin(), selectArray_.cend(), sameItem(itemId));
}

void KQSGoodsCategoryView::removeGoods(const QString& itemId) {
    selectArray_.removeIf(sameItem(itemId));
    const auto found = std::find_if(dataArray().cbegin(), dataArray().cend(), sameItem(itemId));
    if (found != dataArray().cend()) {
        list_->removeAt(found - dataArray().cbegin());
    } else {
        // Only the selection may have changed, so a redraw is enough to show it.
        redraw();
    }
    // The empty view appears once the last goods item is gone.
    tableView_->nullView()->setVisible(dataArray().isEmpty());
}

void KQSGoodsCategoryView::setIsendting(bool isendting) {
    isendting_ = isendting;
    list_->setPaused(isendting);
    tableView_->setEditing(isendting);
    redraw();
}

void KQSGoodsCategoryView::redraw() {
    tableView_->reloadData();
}

void KQSGoodsCategoryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tableView_->setGeometry(rect());
}
