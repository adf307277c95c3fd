#include "app/WebPage.h"

#include "app/KQSBaesVC.h"
#include "app/WebPageModule.h"
#include "platform/Modules.h"
#include "platform/Toast.h"
#include "shop_build_config.h"

namespace {
// The loaded module, or nullptr while none could be loaded; a failed load is tried again at the
// next page, so a module installed meanwhile is found.
WebPageModule* module() {
    static WebPageModule* loaded = nullptr;
    if (!loaded) {
        loaded = qobject_cast<WebPageModule*>(Modules::load(WebPage::modulePath()));
    }
    return loaded;
}
} // namespace

QString WebPage::modulePath() {
    return Modules::path("SHOP_WEB_MODULE", QStringLiteral(SHOP_WEB_MODULE_NAME));
}

KQSBaesVC* WebPage::create(const QString& urlStr, const QString& titleName) {
    WebPageModule* web = module();
    if (!web) {
        Toast::showError(kModuleMissingMessage);
        return nullptr;
    }
    return web->createWebPage(urlStr, titleName);
}
