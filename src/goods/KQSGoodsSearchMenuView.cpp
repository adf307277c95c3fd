/*
 * Category drop-down for the goods search: a table laid over the super view at y kTop, zero-high
 * while hidden and half the super view's height while shown, and placed again on every resize
 * through an event filter. Categories load once from the server; each row is a top-level category
 * that can open and close, and category taps go to the delegate.
 */
#include "goods/KQSGoodsSearchMenuView.h"

#include "service/KQHttpClientList.h"

#include <QEvent>

KQSGoodsSearchMenuView::KQSGoodsSearchMenuView(QWidget* superView)
    : QObject(superView), superView_(superView),
      tableView_(new TableView(TableView::Style::Plain, superView)) {
    setObjectName(QStringLiteral("menuView"));
    tableView_->setObjectName(QStringLiteral("menuTable"));
    tableView_->setSeparatorsShown(false);
    tableView_->setDataSource(this);
    tableView_->hide();
    superView_->installEventFilter(this);
    place();
    loadCategories();
}

KQSGoodsSearchMenuView::~KQSGoodsSearchMenuView() {
    delete tableView_;
}

void KQSGoodsSearchMenuView::loadCategories() {
    KQHttpClientList::getGoodsCatrListBlock(onReply([this](const QJsonObject& reply) {
        // Appended rather than replaced; the only call comes from the constructor.
        dataArray_.append(GoodsPayload::categoryTree(reply));
        tableView_->reloadData();
    }))->guardedBy(this);
}

void KQSGoodsSearchMenuView::showMenuSuperView() {
    shown_ = true;
    place();
    tableView_->show();
    tableView_->raise();
}

void KQSGoodsSearchMenuView::hiddenMenu() {
    shown_ = false;
    place();
    tableView_->hide();
}

void KQSGoodsSearchMenuView::place() {
    // e.g. a 600-high super view gives a 300-high menu.
    const int height = shown_ ? superView_->height() / 2 : 0;
    tableView_->setGeometry(0, kTop, superView_->width(), height);
}

bool KQSGoodsSearchMenuView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == superView_ && event->type() == QEvent::Resize) {
        place();
    }
    // Resize events are only observed and still reach the super view.
    return QObject::eventFilter(watched, event);
}

int KQSGoodsSearchMenuView::numberOfRows(TableView*, int) {
    return int(dataArray_.size());
}

TableCell* KQSGoodsSearchMenuView::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = static_cast<KQSMenuCell*>(
        table->dequeueReusableCell(QString::fromLatin1(KQSMenuCell::kIdentifier)));
    if (!cell) {
        cell = new KQSMenuCell;
        // Handlers are set only on new cells and stay with a cell when it is reused; the row path
        // comes from setModel on each use.
        cell->delegate = this;
        cell->moreButtonClickedBlock = [this](IndexPath path) { toggleRow(path); };
    }
    cell->setModel(dataArray_.at(indexPath.row), indexPath);
    return cell;
}

int KQSGoodsSearchMenuView::heightForRow(TableView*, IndexPath indexPath) {
    // Row height depends on the model, so an open category can take more room.
    return KQSMenuCell::heightFor(dataArray_.at(indexPath.row));
}

void KQSGoodsSearchMenuView::toggleRow(IndexPath indexPath) {
    // The path comes from a cell, so it is checked against the current rows before use.
    if (indexPath.row < 0 || indexPath.row >= dataArray_.size()) {
        return;
    }
    KQSOneGoodsCategoryModel& model = dataArray_[indexPath.row];
    // Every row is reloaded so the heights are worked out again for the new open state.
    model.isOpening = !model.isOpening;
    tableView_->reloadData();
}

void KQSGoodsSearchMenuView::KQSMenuCellDidClickCatrBtn(
    QPushButton*, const KQSOneGoodsCategoryModel& oneModel,
    const std::optional<KQSGoodsCategoryModel>& twoModel) {
    if (delegate) {
        delegate->goodsSearchMenuView(this, oneModel, twoModel);
    }
}
