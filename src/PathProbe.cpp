/*
 * Walks the app through the named path and prints a monotonic-clock stamp in milliseconds at each
 * milestone. The steps are chained: each one calls whenReady, which stores a readiness test and a
 * continuation and starts a 1 ms poll timer. The timer's handler runs the continuation only once
 * the first frame has been painted, no request is open (where asked) and the test holds, or else
 * after 20,000 ticks. Each whenReady call overwrites ready_, pending_ and waitedTicks_, so only
 * one wait is ever pending, and every continuation must start the next wait itself. start()
 * reaches the dashboard for every path, afterLaunch branches on path_, and each branch ends in
 * finished, with true and the path or false and a message.
 */
#include "PathProbe.h"

#include "app/KQSLoginVC.h"
#include "app/KQSRootVC.h"
#include "app/Tour.h"
#include "app/TourRunner.h"
#include "goods/KQSGoodsVC.h"
#include "home/KQSMessageVC.h"
#include "home/KQSShopVC.h"
#include "orders/KQDetailOrderVC.h"
#include "orders/KQOrderTableView.h"
#include "orders/KQSOrderVC.h"
#include "platform/NavigationStack.h"
#include "platform/PhoneWindow.h"
#include "platform/RefreshControl.h"
#include "service/KQRequest.h"
#include "ui/KQBaseTableView.h"

#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {
// Poll interval. Together with kMostTicks it caps a wait at 20,000 ticks, which is about 20 s if
// each tick fires on time.
constexpr int kTickMs = 1;
constexpr int kMostTicks = 20'000;

NavigationStack* currentStack() {
    KQSRootVC* root = Tour::root();
    return root ? root->currentStack() : nullptr;
}

// Gives null when there is no root, no current stack, or the top screen is not an S.
template <class S> S* topAs() {
    NavigationStack* stack = currentStack();
    return stack ? qobject_cast<S*>(stack->top()) : nullptr;
}

// Shows the screen at once, without the sliding picture, so that only the answers are timed.
template <class S> S* pushNow(S* screen) {
    // Needs a root with a current stack. Every caller runs after the dashboard was found on top.
    NavigationStack* stack = currentStack();
    stack->push(screen, false);
    stack->finishTransition();
    return screen;
}

// Sums the rows over all sections, so sections of 3 and 2 rows give 5, and a table with no
// sections gives 0.
int rowTotal(TableView* table) {
    int rows = 0;
    for (int section = 0; section < table->numberOfSections(); ++section) {
        rows += table->numberOfRows(section);
    }
    return rows;
}

// The returned tests capture the screen pointer and are run later, on every poll tick.
std::function<bool()> hasOrders(KQSOrderVC* list) {
    return [list] { return !list->contentView()->modelArray().isEmpty(); };
}

std::function<bool()> hasRows(QWidget* screen) {
    return [screen] {
        // findChild searches recursively, so the first TableView anywhere under the screen counts.
        auto* table = screen->findChild<TableView*>();
        return table && rowTotal(table) > 0;
    };
}
} // namespace

// An exact, case-sensitive match against the five known path names.
bool PathProbe::knows(const QString& path) {
    static const QStringList paths{QStringLiteral("sign-in"), QStringLiteral("launch"),
                                   QStringLiteral("lists"), QStringLiteral("detail"),
                                   QStringLiteral("memory")};
    return paths.contains(path);
}

PathProbe::PathProbe(PhoneWindow* window, QString path, QObject* parent)
    : QObject(parent), window_(window), path_(std::move(path)), poll_(new QTimer(this)) {
    poll_->setInterval(kTickMs);
    // framePainted_ gates every wait, so no continuation runs before the first frame.
    connect(window_, &PhoneWindow::firstFramePainted, this, [this] {
        framePainted_ = true;
        mark("first_frame");
    });
    connect(poll_, &QTimer::timeout, this, [this] {
        // Whatever is ready before the first frame reaches the owner with that frame.
        const bool done =
            framePainted_ && (!waitsForRequests_ || KQRequest::openCount() == 0) && ready_();
        // Past the tick limit the continuation runs anyway, and each continuation re-checks its
        // own condition so that it can report the failure.
        if (!done && ++waitedTicks_ < kMostTicks) {
            return;
        }
        poll_->stop();
        window_->repaint();
        // Moved out before the call because then() usually calls whenReady, which assigns pending_
        // again. Calling pending_ in place would overwrite the very function that is running.
        auto then = std::move(pending_);
        then();
    });
}

void PathProbe::mark(const char* name) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, tv_sec 12 and tv_nsec 345,678,000 print 12345.678.
    std::printf("probe: %s %.3f\n", name, double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
    std::fflush(stdout);
}

void PathProbe::start() {
    // Only this path types the demo credentials and presses sign in. The other paths start from
    // whatever screen the app opened on.
    if (path_ == QStringLiteral("sign-in")) {
        KQSLoginVC* login = KQSLoginVC::login();
        login->userIdField->setText(QString::fromLatin1(TourRunner::kDemoMobile));
        login->passwordField->setText(QString::fromLatin1(TourRunner::kDemoPassword));
        login->loginClick();
    }
    // The last argument false makes this wait ignore open requests.
    whenReady(
        [] {
            auto* shop = topAs<KQSShopVC>();
            return shop && shop->homeModel();
        },
        [this] { afterLaunch(); }, false);
}

void PathProbe::whenReady(std::function<bool()> ready, std::function<void()> then,
                          bool waitsForRequests) {
    ready_ = std::move(ready);
    waitsForRequests_ = waitsForRequests;
    pending_ = std::move(then);
    waitedTicks_ = 0;
    poll_->start();
}

void PathProbe::afterLaunch() {
    auto* shop = topAs<KQSShopVC>();
    // Checked again because the wait may have ended through the tick limit.
    if (!shop || !shop->homeModel()) {
        fail(QStringLiteral("the dashboard shows no figures"));
        return;
    }
    mark("dashboard_filled");
    if (path_ == QStringLiteral("sign-in") || path_ == QStringLiteral("launch")) {
        emit finished(true, path_);
        return;
    }
    // The next step starts once the silent sign-in has ended too, so that it times its own wait.
    whenReady([] { return true; }, [this] { walkFromDashboard(); });
}

void PathProbe::walkFromDashboard() {
    if (path_ == QStringLiteral("lists")) {
        openLists();
        return;
    }
    // The detail and memory paths come here: both push the order list and wait for its first
    // orders.
    auto* list = pushNow(new KQSOrderVC);
    whenReady(hasOrders(list), [this, list] {
        if (path_ == QStringLiteral("memory")) {
            // The memory path pages the list to its end before touching an order.
            loadAll(
                list->contentView()->tableView(),
                [list] { return int(list->contentView()->modelArray().size()); },
                [this] { touchOrder(); });
        } else {
            touchOrder();
        }
    });
}

void PathProbe::openLists() {
    mark("orders_open");
    auto* orders = pushNow(new KQSOrderVC);
    whenReady(hasOrders(orders), [this, orders] {
        // Checked again in case the wait timed out.
        if (orders->contentView()->modelArray().isEmpty()) {
            fail(QStringLiteral("the order list is empty"));
            return;
        }
        mark("orders_drawn");
        // Returns to the root without animation, so the goods list is pushed onto the root rather
        // than on top of the orders.
        currentStack()->popToRoot(false);
        currentStack()->finishTransition();
        mark("goods_open");
        auto* goods = pushNow(new KQSGoodsVC);
        whenReady(hasRows(goods), [this, goods] {
            // Builds the same test and calls it once.
            if (!hasRows(goods)()) {
                fail(QStringLiteral("the goods list is empty"));
                return;
            }
            mark("goods_drawn");
            emit finished(true, path_);
        });
    });
}

void PathProbe::touchOrder() {
    auto* list = topAs<KQSOrderVC>();
    // Fails if the order list is not on top or holds no orders.
    if (!list || list->contentView()->modelArray().isEmpty()) {
        fail(QStringLiteral("no order to touch"));
        return;
    }
    mark("order_touched");
    // Acts like a touch on row {0, 0} with the first record's order_id. finishTransition runs next
    // so that the detail screen is already on top when the filled test looks at the top.
    list->orderCellClick(list->contentView()->tableView(), {0, 0},
                         list->contentView()->modelArray().first().order_id);
    currentStack()->finishTransition();
    const auto filled = [] {
        auto* detail = topAs<KQDetailOrderVC>();
        return detail && detail->orderModel();
    };
    whenReady(filled, [this, filled] {
        if (!filled()) {
            fail(QStringLiteral("the order's detail did not open"));
            return;
        }
        mark("detail_filled");
        if (path_ == QStringLiteral("memory")) {
            loadEverything();
        } else {
            emit finished(true, path_);
        }
    });
}

void PathProbe::loadEverything() {
    // Switches to tab index 1. The wait then needs a KQSMessageVC on top whose table has rows.
    Tour::selectTab(1);
    const auto shown = [] { return topAs<KQSMessageVC>() && hasRows(topAs<KQSMessageVC>())(); };
    whenReady(shown, [this, shown] {
        auto* centre = topAs<KQSMessageVC>();
        if (!shown()) {
            fail(QStringLiteral("the message centre did not open"));
            return;
        }
        TableView* table = centre->tableView();
        loadAll(
            table, [table] { return rowTotal(table); },
            [this, table] {
                // findChild searches the root's whole tree. The printed order count is 0 when no
                // order list is found.
                KQSOrderVC* orders = Tour::root()->findChild<KQSOrderVC*>();
                std::printf("probe-rows: orders %lld messages %d\n",
                            orders ? qlonglong(orders->contentView()->modelArray().size()) : 0LL,
                            rowTotal(table));
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                // Prints ru_maxrss divided by 1024 with one decimal; for example, 153600 prints
                // 150.0.
                std::printf("probe-memory: %.1f\n", double(usage.ru_maxrss) / 1024.0);
                std::fflush(stdout);
                emit finished(true, path_);
            });
    });
}

void PathProbe::loadAll(TableView* table, std::function<int()> rows, std::function<void()> then) {
    // Each round compares against its own starting count. For example, 20 rows growing to 40
    // starts another round, and 40 staying at 40 calls then(). The rounds run from timer ticks,
    // not by nesting on the stack.
    const int before = rows();
    RefreshControl* footer = table->loadMoreFooter();
    // Starts the footer's refresh; the settled test waits for it to end.
    footer->beginRefreshing();
    const auto settled = [footer] { return !footer->isRefreshing(); };
    whenReady(settled,
              [this, table, rows = std::move(rows), then = std::move(then), before]() mutable {
                  if (rows() > before) {
                      loadAll(table, std::move(rows), std::move(then));
                  } else {
                      then();
                  }
              });
}

void PathProbe::fail(const QString& message) {
    // On failure, the message takes the place of the path name.
    emit finished(false, message);
}
