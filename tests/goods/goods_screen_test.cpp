/*
 * Drives the goods screen, its batch-management mode, paging and search entry through widget
 * clicks and wheel events against a scripted peer that answers requests by path. GoodsScreenTest
 * installs its virtual answer() as the peer's handler in SetUp, so GoodsBatchTest and
 * GoodsPagingTest reshape replies (delays, refusals, held pages, start-dependent ids) just by
 * overriding it. Every test calls open() first, which pushes the screen and waits for its three
 * list requests, one per sale-state tab; enterBatchMode, swipeTo and act then build on that
 * screen. act keeps the last confirmation text in a member, and itemIds reads back the identifiers
 * that the batch actions sent.
 */
#include "GoodsFixture.h"
#include "app/RCNavigationbar.h"
#include "app/ScreenClasses.h"
#include "goods/GoodsScreens.h"
#include "goods/KQSGoodsCategoryView.h"
#include "goods/KQSGoodsVC.h"
#include "goods/KQSSearchVC.h"
#include "platform/Alert.h"
#include "platform/PagingScrollView.h"
#include "platform/PopoverMenu.h"
#include "platform/RefreshControl.h"
#include "ui/KQBaseTableView.h"
#include "ui/KQSBottumsView.h"

#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// The goods of each sale state, by id: "s1".."sN" on sale, "o1".. sold out, "w1".. stored.
QJsonArray goodsOf(const QString& status, int count) {
    // "sale" maps to "s" and "sold" to "o"; any other status, including the "stop" the third tab
    // sends, maps to "w", so goodsOf("stop", 3) gives w1, w2, w3.
    const QString prefix = status == "sale" ? "s" : status == "sold" ? "o" : "w";
    QJsonArray list;
    for (int i = 1; i <= count; ++i) {
        list.append(GoodsJson::goods(prefix + QString::number(i)));
    }
    return list;
}

class GoodsScreenTest : public GoodsScreenFixture {
protected:
    void SetUp() override {
        GoodsScreenFixture::SetUp();
        // Every list request answers with three goods of its state; every action succeeds.
        peer.setHandler([this](const PeerRequest& request) { return answer(request); });
    }

    // Dispatches by path: a list request gets three goods of the status it asked for, the category
    // list gets two categories, and every other path (start, stop, delete) succeeds and echoes its
    // item_id. Subclasses wrap this to delay or refuse single identifiers.
    virtual PeerReply answer(const PeerRequest& request) {
        if (request.path == "/item/list.do") {
            return PeerReply::json(Envelope::page(goodsOf(request.field("status"), 3)));
        }
        if (request.path == "/item/category/list.do") {
            return PeerReply::json(Envelope::page(
                {GoodsJson::category("11", "服装"), GoodsJson::category("12", "鞋包")}));
        }
        return PeerReply::json(
            Envelope::success(QJsonObject{{"item_id", request.field("item_id")}}));
    }

    // The screen loads all three tabs at once, so the three waits below can be met in any arrival
    // order; a missed wait streams the tab index and the rest of the test still runs.
    KQSGoodsVC* open() {
        screen = push(new KQSGoodsVC);
        for (int tab = 0; tab < 3; ++tab) {
            EXPECT_TRUE(peer.waitForRequest("/item/list.do")) << tab;
        }
        EXPECT_TRUE(settle());
        return screen;
    }
    KQSGoodsCategoryView* tab(int index) const { return screen->tab(index); }
    RCNavigationbar* bar() const { return screen->naviBar(); }
    KQSGoodsManagerToolBar* toolBar() const { return screen->toolBar(); }

    // The more button opens a popover that must hold exactly one entry, batch management, and
    // touching it must switch the screen into batch mode.
    void enterBatchMode() {
        QTest::mouseClick(bar()->right0, Qt::LeftButton);
        auto* menu = window->findChild<PopoverMenu*>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->entries(), QStringList{"批量管理"});
        QTest::mouseClick(menu->entryButton(0), Qt::LeftButton);
        ASSERT_TRUE(screen->isBatchMode());
    }
    // Turns the wheel over the pages, as a swipe would, until they rest on page.
    void swipeTo(int page) {
        PagingScrollView* pages = screen->tabScrollView();
        while (pages->currentPage() != page) {
            // A negative delta pages forward. Going from page 0 to page 2 takes two turns of the
            // loop, each sending one -120 notch and waiting until the scroller is idle on a page
            // other than the one it left.
            const int step = page > pages->currentPage() ? -120 : 120;
            QWheelEvent wheel(QPointF(10, 10), pages->mapToGlobal(QPointF(10, 10)), QPoint(),
                              QPoint(0, step), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            // The event goes to the viewport, where a scroll area receives its wheel events.
            QCoreApplication::sendEvent(pages->viewport(), &wheel);
            const int before = pages->currentPage();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return pages->scroller()->state() == QScroller::Inactive &&
                       pages->currentPage() != before;
            }));
        }
        // Flushes whatever the last page change posted, so callers check the toolbar and selection
        // as they stand on the new page.
        QCoreApplication::processEvents();
    }
    // Touches a toolbar action and answers its confirmation.
    void act(QPushButton* action, const QString& answer = "确定") {
        // Exactly one alert must be up after the touch; its message is kept in confirmation and
        // the chosen title must match one of its two actions.
        QTest::mouseClick(action, Qt::LeftButton);
        ASSERT_EQ(Alert::presented().size(), 1);
        Alert* alert = Alert::presented().first();
        confirmation = alert->message();
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->actionTitles(), (QStringList{"确定", "取消"}));
        ASSERT_TRUE(alert->trigger(answer));
    }
    // The identifiers sent to path, sorted: requests sent together arrive in any order.
    QStringList itemIds(const QByteArray& path) const {
        // Each action request must carry its identifier as its only form field, so three ticked
        // goods show up as three requests rather than one joined list.
        QStringList ids;
        for (const PeerRequest& request : requestsTo(path)) {
            EXPECT_EQ(request.form.size(), 1) << "one identifier per request, nothing joined";
            ids.append(request.field("item_id"));
        }
        ids.sort();
        return ids;
    }

    KQSGoodsVC* screen = nullptr;
    QString confirmation;
};

// On a 375×667 window the tab pages start at 126 (64 bar + 50 strip + 12 margin) and are 529 tall,
// leaving 12 below; 351 is 375 minus 12 on each side.
TEST_F(GoodsScreenTest, OpensOnSaleWithEveryTabLoadedAndKeepsTheShopCategories) {
    open();
    EXPECT_EQ(bar()->titleView->text(), "我的商品");
    EXPECT_EQ(bar()->right1->accessibleName(), "搜索商品");
    EXPECT_EQ(bar()->right0->accessibleName(), "更多");
    EXPECT_EQ(screen->topBarView()->titles(), (QStringList{"销售中", "已售罄", "仓库中"}));
    EXPECT_EQ(screen->topBarView()->selectedIndex(), 0);

    // Every tab's first request asks start 0, size 10 and sends each filter field present but
    // empty; the statuses must come in tab order sale, sold, stop.
    QStringList statuses;
    for (const PeerRequest& request : requestsTo("/item/list.do")) {
        statuses.append(request.field("status"));
        EXPECT_EQ(request.field("start"), "0");
        EXPECT_EQ(request.field("size"), "10");
        for (const char* empty :
             {"category_id", "item_name", "start_time", "end_time", "orderby"}) {
            EXPECT_TRUE(request.hasField(empty)) << empty;
            EXPECT_EQ(request.field(empty), "") << empty;
        }
    }
    EXPECT_EQ(statuses, (QStringList{"sale", "sold", "stop"}));
    const QList<PeerRequest> categories = requestsTo("/item/category/list.do");
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories.first().field("start"), "0");
    EXPECT_EQ(categories.first().field("size"), "10");
    // The two categories from the reply are kept in Defaults under "GoodsCategory".
    EXPECT_EQ(QJsonArray::fromVariantList(Defaults::value("GoodsCategory").toList()).size(), 2);

    EXPECT_EQ(tab(2)->dataArray().first().item_id, "w1");
    EXPECT_EQ(screen->tabScrollView()->geometry(), QRect(12, 64 + 50 + 12, 351, 667 - 138));
    shoot("goods-list");
}

// With the strip hidden the pages move up to 76 (64 + 12) and shrink to 530 (667 − 76 − 49 − 12)
// to clear the 49-high toolbar at the bottom.
TEST_F(GoodsScreenTest, BatchModeSwapsTheStripAndBarButtonsForTheToolbarAndCancelLeavesIt) {
    open();
    enterBatchMode();
    EXPECT_FALSE(screen->topBarView()->isVisible());
    EXPECT_FALSE(bar()->right0->isVisible());
    EXPECT_FALSE(bar()->right1->isVisible());
    EXPECT_EQ(bar()->left0->text(), "取消");
    EXPECT_EQ(bar()->left0->accessibleName(), "取消");
    EXPECT_TRUE(bar()->left0->icon().isNull());
    EXPECT_TRUE(toolBar()->isVisible());
    EXPECT_EQ(toolBar()->geometry(), QRect(0, 667 - 49, 375, 49));
    EXPECT_EQ(screen->tabScrollView()->geometry(), QRect(12, 76, 351, 667 - 76 - 49 - 12));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(tab(i)->isendting());
    }
    // One tick on tab 0 gives cancel something to clear; the later checks require every tab's
    // selection to be empty.
    tab(0)->setTicked("s2", true);
    shoot("goods-batch");

    QTest::mouseClick(bar()->left0, Qt::LeftButton);
    EXPECT_FALSE(screen->isBatchMode());
    EXPECT_TRUE(screen->topBarView()->isVisible());
    EXPECT_TRUE(bar()->right0->isVisible());
    EXPECT_FALSE(toolBar()->isVisible());
    EXPECT_TRUE(bar()->left0->text().isEmpty());
    EXPECT_EQ(bar()->left0->accessibleName(), "返回");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tab(i)->isendting());
        EXPECT_TRUE(tab(i)->selectArray().isEmpty());
    }
    EXPECT_EQ(top(), screen);
    QTest::mouseClick(bar()->left0, Qt::LeftButton);
    // The pop only shows in top() once the transition is finished.
    navigation->finishTransition();
    EXPECT_EQ(top(), root) << "in normal mode the left button closes the screen";
}

// Visits tabs 0, 2, 1 in that order. The sold-out tab hides the sync and sale buttons yet keeps
// the text 下架, and the stored tab's sale button reads 上架. Sync and sale are cancelled; delete is
// confirmed with nothing ticked.
TEST_F(GoodsScreenTest, EachTabOffersItsOwnActionsAndConfirmations) {
    open();
    enterBatchMode();
    struct Case {
        int tab;
        bool actionsShown;
        const char* saleTitle;
        const char* saleMessage;
    };
    const Case cases[] = {{0, true, "下架", "是否下架选中的商品"},
                          {2, true, "上架", "是否上架选中的商品"},
                          {1, false, "下架", "是否下架选中的商品"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        swipeTo(c.tab);
        EXPECT_EQ(screen->getSelectContentView(), c.tab);
        EXPECT_EQ(toolBar()->tBtn->isVisible(), c.actionsShown);
        EXPECT_EQ(toolBar()->sBtn->isVisible(), c.actionsShown);
        EXPECT_TRUE(toolBar()->deleteBtn->isVisible());
        EXPECT_EQ(toolBar()->sBtn->text(), QString::fromUtf8(c.saleTitle));
        if (c.actionsShown) {
            act(toolBar()->tBtn, "取消");
            EXPECT_EQ(confirmation, "是否同步Facebook");
            act(toolBar()->sBtn, "取消");
            EXPECT_EQ(confirmation, QString::fromUtf8(c.saleMessage));
        }
        act(toolBar()->deleteBtn, "确定");
        EXPECT_EQ(confirmation, "是否删除选中的商品");
    }
    // Four requests are the three tab loads and the category list; a confirmed delete with an
    // empty selection adds none.
    EXPECT_EQ(KQRequest::openCount(), 0) << "nothing ticked, nothing sent";
    EXPECT_EQ(peer.requests().size(), 4);
}

// 全选 on tab 0 ticks its three goods; on tab 2 the button and the selection are that tab's own and
// empty. The sale button there sends start.do for w3 alone, and tab 0's ticks go nowhere.
TEST_F(GoodsScreenTest, SwipingActsOnThatTabsOwnSelectionAndAllSelectState) {
    open();
    enterBatchMode();
    QTest::mouseClick(toolBar()->allSelectBtn, Qt::LeftButton);
    EXPECT_EQ(screen->dataArray().size(), 3);
    swipeTo(2);
    EXPECT_FALSE(toolBar()->allSelectBtn->isChecked());
    EXPECT_TRUE(screen->dataArray().isEmpty());
    tab(2)->setTicked("w3", true);
    act(toolBar()->sBtn);
    ASSERT_TRUE(settle());
    EXPECT_EQ(itemIds("/item/start.do"), QStringList{"w3"});
    EXPECT_TRUE(requestsTo("/item/stop.do").isEmpty());
}

// s1 and s3 are ticked by hand before 全选 and s2 is unticked and ticked again; delete must still
// send each of the three identifiers once, with no duplicates from ticking the same goods twice.
TEST_F(GoodsScreenTest, SelectAllThenDeleteSendsEveryLoadedGoodsOnce) {
    open();
    enterBatchMode();
    tab(0)->setTicked("s3", true);
    tab(0)->setTicked("s1", true);
    QTest::mouseClick(toolBar()->allSelectBtn, Qt::LeftButton);
    EXPECT_TRUE(tab(0)->isAllSelect);
    tab(0)->setTicked("s2", false);
    EXPECT_TRUE(toolBar()->allSelectBtn->isChecked()) << "unticking one row leaves 全选 as it is";
    tab(0)->setTicked("s2", true);
    act(toolBar()->deleteBtn);
    ASSERT_TRUE(settle());
    EXPECT_EQ(itemIds("/item/delete.do"), (QStringList{"s1", "s2", "s3"}));
}

// Replies come back in any order and some fail; the batch still reloads once, when the last
// of them is in, and leaves nothing ticked.
class GoodsBatchTest : public GoodsScreenTest {
protected:
    // A refused identifier answers at once with a failure the screen shows as a toast. Other
    // replies wait by identifier; delays.value gives 0 for ids not in the map, and list requests
    // carry an empty item_id, so the key "" delays the reloads.
    PeerReply answer(const PeerRequest& request) override {
        const QString id = request.field("item_id");
        if (failing.contains(id)) {
            return PeerReply::json(Envelope::failure("商品不存在"));
        }
        PeerReply reply = GoodsScreenTest::answer(request);
        reply.delayMs = delays.value(id);
        return reply;
    }
    int listRequests() const { return int(requestsTo("/item/list.do").size()); }

    QHash<QString, int> delays;
    QSet<QString> failing;
};

// s1 waits 300 ms and s3 is refused, so the last reply is s1's success. Tab 2 is all-selected too,
// yet the stop from tab 0 sends only s1, s2, s3. One reload per tab follows, 3 + 3 list requests,
// and every tab's ticks and 全选 end cleared while batch mode stays on.
TEST_F(GoodsBatchTest, TheLastReplyReloadsTheTabsOnceWhateverItsOrderOrOutcome) {
    delays = {{"s1", 300}};
    failing = {"s3"};
    open();
    enterBatchMode();
    tab(0)->setTicked("s1", true);
    tab(0)->setTicked("s2", true);
    tab(0)->setTicked("s3", true); // ticked last, answered first, and refused
    QTest::mouseClick(toolBar()->allSelectBtn, Qt::LeftButton);
    swipeTo(2);
    QTest::mouseClick(toolBar()->allSelectBtn, Qt::LeftButton);
    swipeTo(0);
    act(toolBar()->sBtn);
    ASSERT_TRUE(settle());
    EXPECT_EQ(itemIds("/item/stop.do"), (QStringList{"s1", "s2", "s3"}));
    EXPECT_TRUE(Toast::visibleTexts().contains("商品不存在"));
    EXPECT_EQ(listRequests(), 3 + 3) << "one reload of every tab";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(tab(i)->selectArray().isEmpty()) << i;
        EXPECT_FALSE(tab(i)->isAllSelect) << i;
    }
    EXPECT_FALSE(toolBar()->allSelectBtn->isChecked());
    EXPECT_TRUE(screen->isBatchMode());
    swipeTo(2);
    EXPECT_FALSE(toolBar()->allSelectBtn->isChecked()) << "全选 is cleared on every tab";
}

// s2's delete returns at once and s1's after 400 ms: s2 leaves the rows and the selection straight
// away, s1 stays ticked, and the table falls to two sections, one per goods. The six list requests
// come only after s1 answers.
TEST_F(GoodsBatchTest, ADeletedRowLeavesTheListAndTheSelectionAtOnce) {
    delays = {{"s1", 400}};
    open();
    enterBatchMode();
    tab(0)->setTicked("s1", true);
    tab(0)->setTicked("s2", true);
    act(toolBar()->deleteBtn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab(0)->dataArray().size() == 2; }));
    EXPECT_FALSE(tab(0)->isTicked("s2"));
    EXPECT_EQ(tab(0)->selectArray().size(), 1);
    EXPECT_EQ(tab(0)->tableView()->numberOfSections(), 2);
    EXPECT_EQ(listRequests(), 3) << "no reload while a reply is out";
    ASSERT_TRUE(settle());
    EXPECT_EQ(listRequests(), 6);
}

// The empty-key delay is added after open, so only the reloads wait, long enough for the empty
// list to be seen.
TEST_F(GoodsBatchTest, DeletingEveryRowShowsTheEmptyStateBeforeTheReload) {
    delays = {{"s1", 400}};
    open();
    delays.insert("", 300); // the reload, so the state before it can be seen
    enterBatchMode();
    tab(0)->setTicked("s2", true);
    tab(0)->setTicked("s3", true);
    tab(0)->setTicked("s1", true);
    act(toolBar()->deleteBtn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab(0)->dataArray().size() == 1; }));
    // Unticking s1 while its delete is still out does not keep the row: its reply still removes
    // it.
    tab(0)->setTicked("s1", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab(0)->dataArray().isEmpty(); }));
    EXPECT_TRUE(tab(0)->tableView()->nullView()->isVisible());
    ASSERT_TRUE(settle());
}

// Both deletes are held 300 ms and the screen is popped once both have been sent. Running the
// pending deferred deletes destroys it before either reply arrives, and only the three opening
// list requests may exist afterwards.
TEST_F(GoodsBatchTest, LeavingTheScreenWhileABatchRunsIsSafe) {
    delays = {{"s1", 300}, {"s2", 300}};
    open();
    enterBatchMode();
    tab(0)->setTicked("s1", true);
    tab(0)->setTicked("s2", true);
    act(toolBar()->deleteBtn);
    ASSERT_TRUE(peer.waitForRequest("/item/delete.do"));
    ASSERT_TRUE(peer.waitForRequest("/item/delete.do"));
    navigation->popViewController(false);
    navigation->finishTransition();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QTest::qWaitFor([] { return KQRequest::openCount() == 0; }));
    EXPECT_EQ(listRequests(), 3) << "a closed screen reloads nothing";
}

TEST_F(GoodsScreenTest, BatchRowsCarryTickCirclesThatFollowTheTabsSelection) {
    open();
    TableView* table = tab(0)->tableView();
    EXPECT_FALSE(table->isEditing());
    enterBatchMode();
    EXPECT_TRUE(table->isEditing());
    // A touch while the list still springs back from its refresh only stops it, as on a phone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->scroller()->state() == QScroller::Inactive; }));
    // Rows sit one per section, so {1, 0} is the second goods, s2, whose accessible name is "商品"
    // followed by its id.
    TableCell* second = table->cellForRow({1, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isCheckable());
    EXPECT_EQ(second->accessibleName(), "商品s2");
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(screen->dataArray().size(), 1);
    EXPECT_TRUE(tab(0)->isTicked("s2"));
    EXPECT_TRUE(table->cellForRow({1, 0})->isChecked());
    QTest::mouseClick(table->cellForRow({1, 0}), Qt::LeftButton);
    EXPECT_TRUE(screen->dataArray().isEmpty()) << "a second touch unticks";

    // 全选 must check every visible cell, and cancel must uncheck them all along with leaving
    // editing.
    QTest::mouseClick(toolBar()->allSelectBtn, Qt::LeftButton);
    for (TableCell* cell : table->visibleCells()) {
        EXPECT_TRUE(cell->isChecked());
    }
    QTest::mouseClick(bar()->left0, Qt::LeftButton);
    EXPECT_FALSE(table->isEditing());
    for (TableCell* cell : table->visibleCells()) {
        EXPECT_FALSE(cell->isChecked());
    }
}

// Pages named by their place: the goods of a state at "start" are <prefix><start + i>.
class GoodsPagingTest : public GoodsScreenTest {
protected:
    // Every list page answers three goods named by position whatever the status: start 10 gives
    // s10, s11, s12. The reply is held when its start equals heldStart, and the initial -1 matches
    // no real start.
    PeerReply answer(const PeerRequest& request) override {
        if (request.path != "/item/list.do") {
            return GoodsScreenTest::answer(request);
        }
        const int start = request.field("start").toInt();
        QJsonArray list;
        for (int i = 0; i < 3; ++i) {
            list.append(GoodsJson::goods("s" + QString::number(start + i)));
        }
        PeerReply reply = PeerReply::json(Envelope::page(list));
        reply.held = heldStart == start;
        return reply;
    }
    QString lastStart() const { return requestsTo("/item/list.do").last().field("start"); }
    void pull(RefreshControl* control) {
        control->beginRefreshing();
        ASSERT_TRUE(settle());
    }

    int heldStart = -1;
};

// The first page brings s0..s2 of 10 asked for, yet load-more still asks start 10 (6 rows). In
// batch mode both pulls end without a request and the rows stay 6; after cancel the next load-more
// asks 20 and gives 9 rows.
TEST_F(GoodsPagingTest, PullsInBatchModeSendNothingAndLoadMoreThenAsksThePageAfterTheLast) {
    open();
    KQBaseTableView* table = tab(0)->tableView();
    pull(table->loadMoreFooter());
    EXPECT_EQ(lastStart(), "10") << "a short page is no end of the list";
    enterBatchMode();
    const qsizetype asked = peer.requests().size();
    for (RefreshControl* control : {table->refreshHeader(), table->loadMoreFooter()}) {
        pull(control);
        EXPECT_FALSE(control->isRefreshing());
    }
    EXPECT_EQ(peer.requests().size(), asked);
    EXPECT_EQ(tab(0)->dataArray().size(), 6);
    QTest::mouseClick(bar()->left0, Qt::LeftButton);
    pull(table->loadMoreFooter());
    EXPECT_EQ(lastStart(), "20");
    EXPECT_EQ(tab(0)->dataArray().size(), 9);
}

// The load-more at start 10 is held while a pull-down reloads start 0. Released afterwards, its
// reply must not be added: the rows stay s0..s2, both controls stop, and the next page is 1.
TEST_F(GoodsPagingTest, ALoadMoreAnsweredAfterAPullDownNeverReachesTheList) {
    heldStart = 10;
    open();
    KQBaseTableView* table = tab(0)->tableView();
    table->loadMoreFooter()->beginRefreshing();
    ASSERT_TRUE(peer.waitForRequest("/item/list.do"));
    pull(table->refreshHeader());
    peer.release("/item/list.do");
    ASSERT_TRUE(settle());
    QStringList ids;
    for (const KQSGoodsModel& goods : tab(0)->dataArray()) {
        ids.append(goods.item_id);
    }
    EXPECT_EQ(ids, (QStringList{"s0", "s1", "s2"}));
    EXPECT_FALSE(table->refreshHeader()->isRefreshing());
    EXPECT_FALSE(table->loadMoreFooter()->isRefreshing());
    EXPECT_EQ(tab(0)->pagedList()->nextPage(), 1);
}

TEST_F(GoodsScreenTest, TheSearchButtonOpensTheGoodsSearch) {
    open();
    QTest::mouseClick(bar()->right1, Qt::LeftButton);
    navigation->finishTransition();
    EXPECT_NE(qobject_cast<KQSSearchVC*>(top()), nullptr);
}

// registerGoodsScreens makes the class creatable by its name; unique_ptr deletes the created
// screen.
TEST(GoodsScreens, TheDashboardTileOpensTheGoodsScreenByName) {
    registerGoodsScreens();
    std::unique_ptr<Screen> created(ScreenClasses::create("KQSGoodsVC"));
    EXPECT_NE(qobject_cast<KQSGoodsVC*>(created.get()), nullptr);
}

} // namespace
