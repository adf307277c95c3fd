/*
 * Exercises the order search screen end to end. SetUp signs the demo owner in, pushes the order
 * list (constructed with 0) onto the current tab's stack, and opens search from the list's
 * navigation button. The list's loaded first page supplies known orders. Each test types into the
 * search field and picks rows in the menu's window, time-kind and text-kind columns; every pick
 * settles the resulting requests before dataArray is read.
 */
#include "app/KQSNavigtionVC.h"
#include "app/RCNavigationbar.h"
#include "orders/KQDetailOrderVC.h"
#include "orders/KQOrderSearchVC.h"
#include "orders/KQSOrderVC.h"
#include "platform/DropDownMenu.h"
#include "support/E2EFixture.h"
#include "support/Typing.h"
#include "ui/KQBaseTableView.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The demo owner searching orders, reached from the order list's search button.
class OrderSearchE2E : public E2EFixture {
protected:
    void SetUp() override {
        E2EFixture::SetUp();
        launch();
        signIn();
        ASSERT_NE(tabs(), nullptr);
        navigation = qobject_cast<KQSNavigtionVC*>(tabs()->currentStack());
        ASSERT_NE(navigation, nullptr);
        list = ScreenFixture::push(new KQSOrderVC(0));
        // The list must settle before its search button is touched, so newestOrders holds the
        // loaded page.
        ASSERT_TRUE(settle());
        // right1 is the list's search button; finishing the transition makes the search screen the
        // top at once.
        list->naviBar()->right1->click();
        navigation->finishTransition();
        search = ScreenFixture::topAs<KQOrderSearchVC>();
        ASSERT_NE(search, nullptr);
    }

    // The newest orders of the shop, as the list's first page shows them.
    const QList<KQOrderModel>& newestOrders() const { return list->contentView()->modelArray(); }

    void type(const QString& text) {
        // Clearing first makes each search replace the previous text instead of adding to it.
        search->searchField()->clear();
        typeText(search->searchField(), text);
    }
    void choose(int column, int row) {
        // Opens the column's menu, touches the row, and waits for the requests that choice starts.
        search->menu()->open(column);
        search->menu()->rowButton(row)->click();
        EXPECT_TRUE(settle());
    }
    // Finds with text of kind (a row of the text-kind column) over the last 365 days of order
    // time or payment time.
    void find(const QString& text, int kind, bool orderTime) {
        // The text kind is chosen last, so the results read after find reflect the typed text and
        // both time settings.
        type(text);
        choose(KQOrderSearchVC::Window, 4);
        choose(KQOrderSearchVC::TimeKind, orderTime ? 1 : 0);
        choose(KQOrderSearchVC::TextKind, kind);
    }
    QStringList foundIds() const {
        // Ids are kept in result order, so comparing lists checks both content and count.
        QStringList ids;
        for (const KQOrderModel& order : search->dataArray()) {
            ids << order.order_id;
        }
        return ids;
    }

    KQSOrderVC* list = nullptr;
    KQOrderSearchVC* search = nullptr;
};

TEST_F(OrderSearchE2E, AnOrderNumberFindsExactlyThatOrderWhichOpensItsDetail) {
    ASSERT_FALSE(newestOrders().isEmpty());
    const QString orderId = newestOrders().first().order_id;
    // Text-kind row 1 searches by order number, over order time.
    find(orderId, 1, true);
    ASSERT_EQ(foundIds(), QStringList{orderId});
    // With a hit, the empty-state view stays hidden.
    EXPECT_FALSE(search->tableView()->nullView()->isVisible());

    search->tableView()->cellForRow({0, 0})->click();
    // Touching the first result pushes the detail screen, and the poll ends once it is on top.
    EXPECT_TRUE(QTest::qWaitFor([this] { return ScreenFixture::topAs<KQDetailOrderVC>(); }));
    navigation->finishTransition();
    ASSERT_TRUE(settle());
    auto* detail = ScreenFixture::topAs<KQDetailOrderVC>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->orderModel());
    EXPECT_EQ(detail->orderModel()->order_id, orderId);
}

TEST_F(OrderSearchE2E, ASearchWithoutHitsShowsTheEmptyState) {
    type(QStringLiteral("没有这种商品"));
    // Return submits the search without any menu choice.
    QTest::keyClick(search->searchField(), Qt::Key_Return);
    ASSERT_TRUE(settle());
    EXPECT_EQ(search->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(search->tableView()->nullView()->isVisible());
}

TEST_F(OrderSearchE2E, TheWindowAppliesToTheChosenTimeAndTheTextToTheChosenField) {
    // An order whose status is payment, taken from the list's first page.
    const auto unpaid =
        std::find_if(newestOrders().begin(), newestOrders().end(),
                     [](const KQOrderModel& order) { return order.status == "payment"; });
    ASSERT_NE(unpaid, newestOrders().end());
    // Searched by its number over payment time (time-kind row 0), the unpaid order is not found.
    find(unpaid->order_id, 1, false);
    EXPECT_TRUE(foundIds().isEmpty()) << "an unpaid order has no payment time";
    // Switching only the time kind to order time runs the search again and finds it.
    choose(KQOrderSearchVC::TimeKind, 1);
    EXPECT_EQ(foundIds(), QStringList{unpaid->order_id});

    const KQOrderBuyerAddressModel receiver = newestOrders().first().address;
    // Text-kind row 3 matches the receiver's telephone, and row 2 below matches the name; every
    // hit must carry the searched value.
    find(receiver.telephone, 3, true);
    ASSERT_FALSE(foundIds().isEmpty());
    for (const KQOrderModel& order : search->dataArray()) {
        EXPECT_EQ(order.address.telephone, receiver.telephone) << order.order_id.toStdString();
    }
    find(receiver.name, 2, true);
    ASSERT_FALSE(foundIds().isEmpty());
    for (const KQOrderModel& order : search->dataArray()) {
        EXPECT_EQ(order.address.name, receiver.name) << order.order_id.toStdString();
    }
    // Size of the name search over the wide window set by find, kept to compare with the narrower
    // window.
    const qsizetype overAYear = search->dataArray().size();
    // Window row 0 covers the last seven days, so results can only shrink. Each order's posttime
    // must lie within 7 × 86400 × 1000 = 604,800,000 ms of now.
    choose(KQOrderSearchVC::Window, 0);
    ASSERT_FALSE(foundIds().isEmpty()) << "the newest order is younger than a week";
    EXPECT_LE(search->dataArray().size(), overAYear);
    for (const KQOrderModel& order : search->dataArray()) {
        EXPECT_GE(order.posttime.toLongLong(), Clock::nowMs() - 7LL * 86400 * 1000)
            << order.order_id.toStdString();
    }
}

} // namespace
