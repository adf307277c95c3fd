/*
 * My goods screen: three tabs (for sale, sold out, in stock) in a paging scroll view under a tab
 * strip, plus a batch mode in which a toolbar acts on the ticked goods of the shown tab. Tapping
 * the strip and swiping both end in tabChanged, which sets up the toolbar for that tab. A toolbar
 * action asks for confirmation; batchProcessingWithContentView then copies the ids into a shared
 * Batch and sends one request per item. Deletes drop rows as replies come back, and once every
 * request has finished all tabs reload.
 */
#include "goods/KQSGoodsVC.h"

#include "app/RCNavigationbar.h"
#include "goods/KQSGoodsCategoryView.h"
#include "goods/KQSSearchVC.h"
#include "platform/Alert.h"
#include "platform/PagingScrollView.h"
#include "platform/PopoverMenu.h"
#include "service/KQHttpClientList.h"
#include "ui/KQSBottumsView.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

constexpr int kMargin = 12;

struct TabInfo {
    const char* title;
    const char* status;
};

// Array order fixes the tab indexes that Sold and Stop are compared with; the status string
// becomes each tab's query.
const TabInfo kTabs[] = {{"销售中", "sale"}, {"已售罄", "sold"}, {"仓库中", "stop"}};

enum class Action { Sync, Stop, Start, Delete };

KQRequest* send(Action action, const KQProject& bag, ReplyBlock block) {
    switch (action) {
    case Action::Sync:
        return KQHttpClientList::synchronousFacebookWithProject(bag, std::move(block));
    case Action::Stop:
        return KQHttpClientList::soldOutGoodsWithProject(bag, std::move(block));
    case Action::Start:
        return KQHttpClientList::shelvesGoodsWithProject(bag, std::move(block));
    case Action::Delete:
        break;
    }
    // Reached for Delete and for any value the switch does not list.
    return KQHttpClientList::deleteGoodsListWithProject(bag, std::move(block));
}

} // namespace

// A confirmed batch, taken when the owner confirmed: later ticks, swipes or reloads do not
// change what it acts on.
struct KQSGoodsVC::Batch {
    // Tab index as it was at confirmation.
    int tab = 0;
    Action action = Action::Sync;
    QStringList itemIds;
    // Requests not yet finished; the one that brings it to zero triggers batchFinished.
    qsizetype open = 0;
};

KQSGoodsVC::KQSGoodsVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSGoodsVC"));
}

void KQSGoodsVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    topBarView_ = new KQSBottumsView(this);
    QStringList titles;
    // Titles come from kTabs, so a strip index is also a page index.
    for (const TabInfo& info : kTabs) {
        titles.append(QString::fromUtf8(info.title));
    }
    topBarView_->setTitles(titles);
    topBarView_->setAttribute(Qt::WA_StyledBackground);
    topBarView_->setStyleSheet(QStringLiteral("KQSBottumsView { background: white; }"));
    topBarView_->indexBlock = [this](int index) { showTab(index); };

    tabScrollView_ = new PagingScrollView(this);
    tabScrollView_->setObjectName(QStringLiteral("tabScrollView"));
    connect(tabScrollView_, &PagingScrollView::pageSettled, this, &KQSGoodsVC::tabChanged);
    for (const TabInfo& info : kTabs) {
        auto* tab = new KQSGoodsCategoryView;
        tabScrollView_->addPage(tab);
        tab->setStatus(QString::fromLatin1(info.status));
        tabs_.append(tab);
    }

    toolBar_ = new KQSGoodsManagerToolBar(this);
    toolBar_->delegate = this;
    toolBar_->hide();
    // Lays out at once, since every child now exists.
    layoutContent();
    loadShopCategories();
}

void KQSGoodsVC::viewWillAppear() {
    setUpBar();
}

void KQSGoodsVC::setUpBar() {
    RCNavigationbar* bar = setUpNaviBar(QStringLiteral("我的商品"));
    RCNavigationbar::setImageAction(bar->right1, QStringLiteral("Goods_search"),
                                    QStringLiteral("搜索商品"), [this] { search(); });
    RCNavigationbar::setImageAction(bar->right0, QStringLiteral("GoodsManager_gengduo"),
                                    QStringLiteral("更多"), [this] { managergoods(); });
    RCNavigationbar::setImageAction(bar->left0, QStringLiteral("iconfont-back"),
                                    QStringLiteral("返回"), [this] { back(); });
    // In batch mode only the left button stays, reading 取消; it still calls back(), which leaves
    // batch mode.
    if (batchMode_) {
        bar->right0->hide();
        bar->right1->hide();
        bar->left0->setIcon(QIcon());
        bar->left0->setText(QStringLiteral("取消"));
        bar->left0->setAccessibleName(QStringLiteral("取消"));
    }
}

void KQSGoodsVC::loadShopCategories() {
    KQProject& bag = KQProject::project();
    bag.start = 0;
    // Asks for the first 10 groups only.
    bag.size = 10;
    KQHttpClientList::getGoodsGroupWithProject(
        bag, onReply([](const QJsonObject& reply) { GoodsPayload::storeShopCategories(reply); }))
        ->guardedBy(this);
}

void KQSGoodsVC::managergoods() {
    if (RCNavigationbar* bar = naviBar()) {
        PopoverMenu::showFrom(bar->right0, {QStringLiteral("批量管理")},
                              [this](int, const QString&) { enterBatchMode(); });
    }
}

void KQSGoodsVC::search() {
    push(new KQSSearchVC);
}

void KQSGoodsVC::enterBatchMode() {
    batchMode_ = true;
    // Every tab enters editing, not only the one on screen.
    for (KQSGoodsCategoryView* tab : std::as_const(tabs_)) {
        tab->setIsendting(true);
    }
    toolBar_->allSelectBtn->setChecked(false);
    toolBar_->show();
    toolBar_->raise();
    setUpBar();
    layoutContent();
}

void KQSGoodsVC::back() {
    // While batching, back and 取消 leave batch mode instead of closing the screen.
    if (batchMode_) {
        leaveBatchMode();
        return;
    }
    KQSBaesVC::back();
}

void KQSGoodsVC::leaveBatchMode() {
    batchMode_ = false;
    for (KQSGoodsCategoryView* tab : std::as_const(tabs_)) {
        // The selection is cleared before editing ends, so no ticks carry over to the next batch.
        tab->deselectAll();
        tab->setIsendting(false);
    }
    toolBar_->hide();
    setUpBar();
    layoutContent();
}

int KQSGoodsVC::getSelectContentView() const {
    return tabScrollView_ ? tabScrollView_->currentPage() : 0;
}

const QList<KQSGoodsModel>& KQSGoodsVC::dataArray() const {
    // The selection of the tab on screen.
    return tabs_.at(getSelectContentView())->selectArray();
}

void KQSGoodsVC::showTab(int index) {
    // The toolbar is set for the new tab before the page scrolls.
    tabChanged(index);
    tabScrollView_->scrollToPage(index, true);
}

void KQSGoodsVC::tabChanged(int index) {
    toolBar_->setIsFalg(index != Stop);
    // Actions are hidden on the sold-out tab; the flag is false only on the in-stock tab.
    toolBar_->setActionsShown(index != Sold);
    topBarView_->scrollBtnChangeWithIndex(index);
    if (KQSGoodsCategoryView* shown = tabs_.value(index)) {
        // Each tab keeps its own select-all flag, and the button shows the flag of the tab on
        // screen.
        toolBar_->allSelectBtn->setChecked(shown->isAllSelect);
    }
}

void KQSGoodsVC::goodsManagerToolBar(KQSGoodsManagerToolBar*, QPushButton* btn, int index) {
    KQSGoodsCategoryView* shown = tabs_.value(getSelectContentView());
    if (index == KQSGoodsManagerToolBar::AllSelect) {
        if (btn->isChecked()) {
            shown->selectAll();
        } else {
            shown->deselectAll();
        }
        return;
    }
    confirm(index);
}

void KQSGoodsVC::confirm(int tag) {
    // Stored so the confirmation handler can read the chosen action later.
    selectIndex_ = tag;
    QString message;
    switch (tag) {
    case KQSGoodsManagerToolBar::Sync:
        message = QStringLiteral("是否同步Facebook");
        break;
    case KQSGoodsManagerToolBar::OnOffSale:
        // The same button lists goods on the in-stock tab and delists them everywhere else, and
        // the message follows.
        message = getSelectContentView() == Stop ? QStringLiteral("是否上架选中的商品")
                                                 : QStringLiteral("是否下架选中的商品");
        break;
    default:
        message = QStringLiteral("是否删除选中的商品");
        break;
    }
    auto* alert = new Alert(QStringLiteral("提示"), message);
    // The QPointer makes the tap do nothing once the screen is gone; the tab is read when 确定 is
    // tapped, not when the alert opened.
    alert->addAction(QStringLiteral("确定"), Alert::Style::Default, [self = QPointer(this)] {
        if (self) {
            self->batchProcessingWithContentView(self->getSelectContentView(), self->selectIndex_);
        }
    });
    alert->addAction(QStringLiteral("取消"), Alert::Style::Cancel);
    alert->present();
}

void KQSGoodsVC::batchProcessingWithContentView(int tab, int index) {
    KQSGoodsCategoryView* view = tabs_.value(tab);
    // With nothing ticked, no request is sent.
    if (!view || view->selectArray().isEmpty()) {
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->tab = tab;
    switch (index) {
    case KQSGoodsManagerToolBar::Sync:
        batch->action = Action::Sync;
        break;
    case KQSGoodsManagerToolBar::OnOffSale:
        batch->action = tab == Stop ? Action::Start : Action::Stop;
        break;
    default:
        batch->action = Action::Delete;
        break;
    }
    // The ids are copied now, so later ticks or reloads do not change what this batch acts on.
    for (const KQSGoodsModel& goods : view->selectArray()) {
        batch->itemIds.append(goods.item_id);
    }
    batch->open = batch->itemIds.size();
    for (const QString& itemId : std::as_const(batch->itemIds)) {
        // The bag is filled and handed to send before the next item overwrites item_id.
        KQProject& bag = KQProject::project();
        bag.item_id = itemId;
        KQRequest* request =
            send(batch->action, bag,
                 onReply([this, batch, itemId](const QJsonObject&) { itemDone(*batch, itemId); }));
        request->guardedBy(this);
        // Every outcome counts, a refusal and a lost connection too, so the last one to come
        // back reloads whichever it is.
        connect(request, &KQRequest::finished, this, [this, batch] {
            // e.g. 3 items count down 3, 2, 1, 0, and the third to finish reloads.
            if (--batch->open == 0) {
                batchFinished();
            }
        });
    }
}

void KQSGoodsVC::itemDone(const Batch& batch, const QString& itemId) {
    // Only deletes remove rows right away; the other actions show up with the reload.
    if (batch.action == Action::Delete) {
        tabs_.at(batch.tab)->removeGoods(itemId);
    }
}

void KQSGoodsVC::batchFinished() {
    for (KQSGoodsCategoryView* tab : std::as_const(tabs_)) {
        // The flag is reset here; shuaXin clears the selection and reloads.
        tab->isAllSelect = false;
        tab->shuaXin();
    }
    toolBar_->allSelectBtn->setChecked(false);
}

void KQSGoodsVC::layoutContent() {
    if (!tabScrollView_) {
        return;
    }
    const int w = width();
    const int h = height();
    topBarView_->setGeometry(0, kNaviBarHeight, w, KQSBottumsView::kHeight);
    // In batch mode the strip is hidden and the pages move up into its space.
    topBarView_->setVisible(!batchMode_);
    toolBar_->setGeometry(0, h - KQSGoodsManagerToolBar::kHeight, w,
                          KQSGoodsManagerToolBar::kHeight);
    // The top is the navigation bar plus the strip (left out in batch mode) plus 12; in batch mode
    // the bottom also leaves room for the toolbar.
    const int top = kNaviBarHeight + (batchMode_ ? 0 : KQSBottumsView::kHeight) + kMargin;
    const int bottom = batchMode_ ? h - KQSGoodsManagerToolBar::kHeight - kMargin : h - kMargin;
    tabScrollView_->setGeometry(kMargin, top, w - 2 * kMargin, qMax(0, bottom - top));
}
