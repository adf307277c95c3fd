/*
 * Registers named steps of the demo tour that walk through the order screens, and gives other code
 * constructors for the list and detail screens. Some steps push a new screen. Others look up the
 * screen on top of the current navigation stack through topScreen and press something on it. These
 * do nothing unless an earlier step has left a screen of the right type on top.
 */
#include "orders/OrderScreens.h"

#include "app/KQSRootVC.h"
#include "app/Tour.h"
#include "orders/KQCloseOrderVC.h"
#include "orders/KQDetailOrderVC.h"
#include "orders/KQLogistyMsgVC.h"
#include "orders/KQOrderSearchVC.h"
#include "orders/KQSOrderVC.h"
#include "orders/KQSendGoodsVC.h"
#include "platform/DropDownMenu.h"
#include "platform/NavigationStack.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

// The demo service cycles its orders through the statuses: 100001 awaits payment, 100002 is
// paid, 100003 shipped, 100004 received and 100007 closed.
const QString kAwaitingPayment = QStringLiteral("100001");
const QString kPaid = QStringLiteral("100002");
const QString kShipped = QStringLiteral("100003");
const QString kReceived = QStringLiteral("100004");
const QString kClosed = QStringLiteral("100007");

// Gives null when there is no root, no current stack or the top screen is not an S; qobject_cast
// needs S to be a Q_OBJECT class.
template <class S> S* topScreen() {
    KQSRootVC* root = Tour::root();
    NavigationStack* stack = root ? root->currentStack() : nullptr;
    return stack ? qobject_cast<S*>(stack->top()) : nullptr;
}

void addDetail(const QString& name, const QString& orderId) {
    // The order id is captured by value, so each step keeps its own copy after this call returns.
    Tour::add({name, [orderId] { Tour::push(new KQDetailOrderVC(orderId)); }});
}

// Opens the order search from the order list and searches the goods names of the last 30 days
// as the owner would: the text first, then the window from the drop-down menu.
void showOrderSearch() {
    // The list is pushed first so the search screen sits above it on the stack.
    Tour::push(new KQSOrderVC(0));
    auto* search = new KQOrderSearchVC;
    Tour::push(search);
    search->searchField()->setText(QStringLiteral("外套"));
    search->menu()->open(KQOrderSearchVC::Window);
    // A missing row button skips the click and leaves the menu open.
    if (QAbstractButton* thirtyDays = search->menu()->rowButton(1)) {
        thirtyDays->click();
    }
}

} // namespace

Screen* OrderScreens::orderDetail(const QString& orderId) {
    return new KQDetailOrderVC(orderId);
}

// Out-of-range pages are accepted here; KQSOrderVC falls back to tab 0 for them.
Screen* OrderScreens::orderList(int page) {
    return new KQSOrderVC(page);
}

void registerOrderScreens() {
    Tour::add({QStringLiteral("orders-list"), [] { Tour::push(new KQSOrderVC(0)); }});
    // Page 2 opens the list on its third tab.
    Tour::add({QStringLiteral("orders-list-waitsend"), [] { Tour::push(new KQSOrderVC(2)); }});
    addDetail(QStringLiteral("orders-detail-payment"), kAwaitingPayment);
    Tour::add({QStringLiteral("orders-close"),
               [] {
                   if (auto* detail = topScreen<KQDetailOrderVC>()) {
                       // Called with a null sender, as if the screen's own button had been
                       // pressed.
                       detail->orderColseBtnClick(nullptr);
                   }
               },
               true});
    addDetail(QStringLiteral("orders-detail-paid"), kPaid);
    Tour::add({QStringLiteral("orders-ship"),
               [] {
                   if (auto* detail = topScreen<KQDetailOrderVC>()) {
                       detail->orderGotoBtnClick(nullptr);
                   }
               },
               true});
    Tour::add({QStringLiteral("orders-choose-express"),
               [] {
                   if (auto* ship = topScreen<KQSendGoodsVC>()) {
                       ship->chooseCompany();
                   }
               },
               true});
    addDetail(QStringLiteral("orders-detail-shipped"), kShipped);
    // Opens tracking for the shipped order directly rather than from the screen on top.
    Tour::add({QStringLiteral("orders-tracking"), [] { Tour::push(new KQLogistyMsgVC(kShipped)); },
               true});
    addDetail(QStringLiteral("orders-detail-received"), kReceived);
    addDetail(QStringLiteral("orders-detail-closed"), kClosed);
    Tour::add({QStringLiteral("orders-search"), showOrderSearch});
    Tour::add({QStringLiteral("orders-search-menu"),
               [] {
                   if (auto* search = topScreen<KQOrderSearchVC>()) {
                       // Opens the search screen's other menu, which only exists once the
                       // orders-search step has pushed that screen.
                       search->menu()->open(KQOrderSearchVC::TextKind);
                   }
               },
               true});
}
