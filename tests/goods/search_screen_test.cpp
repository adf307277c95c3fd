/*
 * Tests the goods search screen, whose list request filters by category_id, item_name and start
 * and whose category menu is loaded from /item/category/group.do. The handler answers list
 * requests with pageSize goods whose names spell out the query via answerFor, so the rows can be
 * matched against lastAsked(). The lambda reads pageSize at each request, so changing it mid-test
 * shapes the next reply. The helpers chooseSecondLevel, pullDown, pullUp and typeAndSearch each
 * wait with settle before the caller checks the screen.
 */
#include "GoodsFixture.h"
#include "goods/KQSGoodsSearchMenuView.h"
#include "goods/KQSMenuCell.h"
#include "goods/KQSSearchVC.h"
#include "platform/RefreshControl.h"
#include "ui/KQBaseTableView.h"
#include "ui/SearchBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Goods named after the query they answer: "<category>|<name>@<start>#<i>".
QJsonArray answerFor(const PeerRequest& request, int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        // The first arg call fills %1..%3 from the request and the second fills %4: category 117,
        // empty name, start 10 and i 3 give "117|@10#3".
        const QString name = QStringLiteral("%1|%2@%3#%4")
                                 .arg(request.field("category_id"), request.field("item_name"),
                                      request.field("start"))
                                 .arg(i);
        list.append(GoodsJson::goods(name, name));
    }
    return list;
}

class GoodsSearchTest : public GoodsScreenFixture {
protected:
    void SetUp() override {
        GoodsScreenFixture::SetUp();
        peer.setHandler([this](const PeerRequest& request) {
            if (request.path == "/item/list.do") {
                return PeerReply::json(Envelope::page(answerFor(request, pageSize)));
            }
            // Any other path, the category groups, gets two first-level entries: "11" with seven
            // second-level choices in the menu and "15" with none.
            return PeerReply::json(
                Envelope::success(QJsonArray{GoodsJson::firstLevel("11", "服装", 7),
                                             GoodsJson::firstLevel("15", "节日礼品", 0)}));
        });
    }

    KQSSearchVC* open() {
        search = push(new KQSSearchVC);
        EXPECT_TRUE(settle());
        return search;
    }
    PeerRequest lastList() const { return requestsTo("/item/list.do").last(); }
    QString lastAsked() const {
        const PeerRequest request = lastList();
        return request.field("category_id") + "|" + request.field("item_name") + "@" +
               request.field("start");
    }
    KQSMenuCell* menuRow(int row) const {
        return static_cast<KQSMenuCell*>(search->menuView()->tableView()->cellForRow({0, row}));
    }
    // Opens the menu and expands row 0 only when it is closed, since a second click would fold it.
    // In these tests button k of category 11 filters by 11 followed by k + 1, so k 0 gives 111.
    void chooseSecondLevel(int k) {
        search->selectGourpBtn()->click();
        if (!menuRow(0)->openBtn->isChecked()) {
            menuRow(0)->openBtn->click();
        }
        menuRow(0)->secondLevelButtons().at(k)->click();
        ASSERT_TRUE(settle());
    }
    void pullDown() {
        search->tableView()->refreshHeader()->beginRefreshing();
        ASSERT_TRUE(settle());
    }
    void pullUp() {
        search->tableView()->loadMoreFooter()->beginRefreshing();
        ASSERT_TRUE(settle());
    }
    void typeAndSearch(const QString& text) {
        // Chinese text is put in as an input method would; the key press is the owner's.
        search->searchField()->setText(text);
        QTest::keyClick(search->searchField(), Qt::Key_Return);
        ASSERT_TRUE(settle());
    }

    KQSSearchVC* search = nullptr;
    int pageSize = 10;
};

// The first request asks every sale state, with status sent empty along with the other filters, on
// a table from 76 down to 12 above the bottom (579 high).
TEST_F(GoodsSearchTest, OpensOnEveryGoodsItemOfEverySaleState) {
    open();
    const QList<PeerRequest> lists = requestsTo("/item/list.do");
    ASSERT_EQ(lists.size(), 1);
    for (const char* empty :
         {"category_id", "item_name", "start_time", "end_time", "status", "orderby"}) {
        EXPECT_TRUE(lists.first().hasField(empty)) << empty;
        EXPECT_EQ(lists.first().field(empty), "") << empty;
    }
    EXPECT_EQ(lists.first().field("start"), "0");
    EXPECT_EQ(lists.first().field("size"), "10");
    EXPECT_EQ(requestsTo("/item/category/group.do").size(), 1);
    EXPECT_EQ(search->dataArray().size(), 10);
    EXPECT_EQ(search->naviBar(), nullptr) << "it draws its own top bar";
    EXPECT_EQ(search->selectGourpBtn()->geometry(), QRect(0, 20, 96, 44));
    EXPECT_EQ(search->selectGourpBtn()->text(), "选择分组");
    EXPECT_EQ(search->tableView()->geometry(), QRect(12, 76, 351, 667 - 76 - 12));
    EXPECT_EQ(search->searchField()->accessibleName(), "搜索商品名称");
    EXPECT_EQ(search->searchField()->placeholderText(), " 搜索商品名称");
    EXPECT_NE(search->searchField()->findChild<QLabel*>("searchImage"), nullptr)
        << "a magnifier at the field's left";
    EXPECT_GE(search->searchField()->x(), search->selectGourpBtn()->geometry().right())
        << "the field leaves the category button free";
    shoot("goods-search");
}

// Two load-mores bring 30 rows, the last asking start 20. Picking the seventh second-level entry
// closes the menu, unchecks the button, asks 117 from start 0 and replaces the 30 rows with 10;
// the next load-more keeps 117.
TEST_F(GoodsSearchTest, ACategoryChosenAfterLoadMoresAsksTheFirstPageAndReplacesTheList) {
    open();
    pullUp();
    pullUp();
    EXPECT_EQ(lastAsked(), "|@20");
    EXPECT_EQ(search->dataArray().size(), 30);
    search->selectGourpBtn()->click();
    EXPECT_TRUE(search->menuView()->isShown());
    EXPECT_EQ(search->menuView()->tableView()->geometry(), QRect(0, 64, 375, 333));
    menuRow(0)->openBtn->click();
    ASSERT_EQ(menuRow(0)->secondLevelButtons().size(), 7);
    shoot("goods-search-menu");
    menuRow(0)->secondLevelButtons().at(6)->click();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(search->menuView()->isShown());
    EXPECT_FALSE(search->selectGourpBtn()->isChecked());
    EXPECT_EQ(lastAsked(), "117|@0");
    EXPECT_EQ(search->selectGourpBtn()->text(), "服装7");
    EXPECT_EQ(search->selectGourpBtn()->accessibleName(), "") << "read from its visible title";
    ASSERT_EQ(search->dataArray().size(), 10);
    EXPECT_EQ(search->dataArray().first().name, "117|@0#0");
    pullUp();
    EXPECT_EQ(lastAsked(), "117|@10") << "load-more keeps the category";
}

// Category 15 has no second level, so its expand button is hidden and touching its title filters
// by 15 itself.
TEST_F(GoodsSearchTest, AFirstLevelCategoryWithoutSecondLevelFiltersByItsOwnId) {
    open();
    search->selectGourpBtn()->click();
    EXPECT_TRUE(menuRow(1)->openBtn->isHidden());
    menuRow(1)->titleLabel->click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastAsked(), "15|@0");
    EXPECT_EQ(search->selectGourpBtn()->text(), "节日礼品");
}

// Four list requests: opening, the category choice, the name search and the pull-down. The pull
// keeps the typed name but drops the category, and load-more after it asks start 10 without one.
TEST_F(GoodsSearchTest, APullDownDropsTheCategoryAndTheButtonSaysSo) {
    open();
    chooseSecondLevel(0);
    typeAndSearch("裙");
    EXPECT_EQ(lastAsked(), "111|裙@0") << "the name search keeps the category";
    pullDown();
    EXPECT_EQ(lastAsked(), "|裙@0");
    EXPECT_EQ(search->category_id(), "");
    EXPECT_EQ(search->selectGourpBtn()->text(), "选择分组");
    EXPECT_EQ(requestsTo("/item/list.do").size(), 4) << "one request for the pull";
    pullUp();
    EXPECT_EQ(lastAsked(), "|裙@10");
}

// The field holds "碎花裙" by the time of the load-more, yet it repeats the last submitted text.
TEST_F(GoodsSearchTest, LoadMoreRepeatsTheSearchOfTheRowsNotTheTextBeingTyped) {
    open();
    typeAndSearch("碎花");
    search->searchField()->insert("裙");
    pullUp();
    EXPECT_EQ(lastAsked(), "|碎花@10");
    EXPECT_EQ(search->dataArray().size(), 20);
}

// pageSize 0 gives an empty reply and the empty state; a refused search shows its message as a
// toast and leaves the ten rows of the "裙" search and a stopped header.
TEST_F(GoodsSearchTest, NoMatchShowsTheEmptyStateAndAFailedSearchKeepsTheList) {
    open();
    pageSize = 0;
    typeAndSearch("不存在的商品");
    EXPECT_TRUE(search->dataArray().isEmpty());
    EXPECT_TRUE(search->tableView()->nullView()->isVisible());
    pageSize = 10;
    typeAndSearch("裙");
    EXPECT_FALSE(search->tableView()->nullView()->isVisible());

    peer.setHandler(
        [](const PeerRequest&) { return PeerReply::json(Envelope::failure("搜索太频繁")); });
    typeAndSearch("鞋");
    EXPECT_TRUE(Toast::visibleTexts().contains("搜索太频繁"));
    EXPECT_EQ(search->dataArray().size(), 10);
    EXPECT_EQ(search->dataArray().first().name, "|裙@0#0");
    EXPECT_FALSE(search->tableView()->refreshHeader()->isRefreshing());
}

// The window must be active before the field can take focus; submitting a search drops that focus.
TEST_F(GoodsSearchTest, SearchingHidesTheKeyboardAndCancelClosesTheScreen) {
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    search->searchField()->setFocus();
    ASSERT_TRUE(search->searchField()->hasFocus());
    typeAndSearch("裙");
    EXPECT_FALSE(search->searchField()->hasFocus());
    search->searchBar()->cancelButton()->click();
    navigation->finishTransition();
    EXPECT_EQ(top(), root);
}

} // namespace
