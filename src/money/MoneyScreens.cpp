#include "money/MoneyScreens.h"

#include "app/ScreenClasses.h"
#include "app/Tour.h"
#include "money/KQSBankCardVC.h"
#include "money/KQSMoneyVC.h"

namespace {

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

} // namespace

void registerMoneyScreens() {
    registerOverviewScreens();
}
