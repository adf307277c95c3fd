#include "money/MoneyScreens.h"

#include "app/KQSRootVC.h"
#include "app/ScreenClasses.h"
#include "app/Tour.h"
#include "money/KQSBankCardVC.h"
#include "money/KQSMoneyOrderVC.h"
#include "money/KQSMoneySearchVC.h"
#include "money/KQSMoneyVC.h"
#include "platform/DropDownMenu.h"
#include "platform/NavigationStack.h"

#include <QAbstractButton>

namespace {

template <class S> S* topScreen() {
    KQSRootVC* root = Tour::root();
    NavigationStack* stack = root ? root->currentStack() : nullptr;
    return stack ? qobject_cast<S*>(stack->top()) : nullptr;
}

// Chooses a row of the search's drop-down menu as the owner would.
void chooseInSearchMenu(int column, int row) {
    auto* search = topScreen<KQSMoneySearchVC>();
    if (!search) {
        return;
    }
    search->loadViewIfNeeded();
    search->menu()->open(column);
    if (QAbstractButton* choice = search->menu()->rowButton(row)) {
        choice->click();
    }
}

// The overview and the payout account, bound and unbound, with the provider's page.
void registerOverviewScreens() {
    ScreenClasses::add(QStringLiteral("KQSMoneyVC"), [] { return new KQSMoneyVC; });

    const QString emptyShop = QString::fromLatin1(Tour::kEmptyShopMobile);
    Tour::add({QStringLiteral("money-overview"), [] { Tour::push(new KQSMoneyVC); }});
    Tour::add({QStringLiteral("money-account-bound"), [] { Tour::push(new KQSBankCardVC); }});
    Tour::add({QStringLiteral("money-account-unbound"), [] { Tour::push(new KQSBankCardVC); },
               false, emptyShop});
    // The owner without a binding touches the PayPal row and sees the provider's page.
    Tour::add({QStringLiteral("money-paypal-authorise"),
               [] {
                   auto* accounts = new KQSBankCardVC;
                   Tour::push(accounts);
                   accounts->pushBindingAccount();
               },
               false, emptyShop});
}

// The trading records, their search and the search's menu.
void registerTradingRecordScreens() {
    ScreenClasses::add(QStringLiteral("KQSMoneyOrderVC"), [] { return new KQSMoneyOrderVC; });

    Tour::add({QStringLiteral("money-records"), [] { Tour::push(new KQSMoneyOrderVC); }});
    Tour::add({QStringLiteral("money-search"), [] {
                   Tour::push(new KQSMoneySearchVC);
                   // The whole year, so that the results show trades of every age.
                   chooseInSearchMenu(0, int(KQSMoneySearchVC::windowDays().size()) - 1);
               }});
    Tour::add({QStringLiteral("money-search-menu"),
               [] {
                   if (auto* search = topScreen<KQSMoneySearchVC>()) {
                       search->loadViewIfNeeded();
                       search->menu()->open(0);
                   }
               },
               true});
    Tour::add({QStringLiteral("money-records-empty"), [] { Tour::push(new KQSMoneyOrderVC); },
               false, QString::fromLatin1(Tour::kEmptyShopMobile)});
}

} // namespace

void registerMoneyScreens() {
    registerOverviewScreens();
    registerTradingRecordScreens();
}
