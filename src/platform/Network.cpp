/*
 * Keeps the HTTP transport loaded from the network module in one process-wide pointer, filled on
 * first success.
 */
#include "platform/Network.h"

#include "platform/HttpTransport.h"
#include "platform/Modules.h"
#include "shop_build_config.h"

namespace {
HttpTransport* loaded = nullptr;
} // namespace

HttpTransport* Network::transport() {
    // A failed load, including an entry that is not an HttpTransport, leaves loaded null, so the
    // next call loads again.
    if (!loaded) {
        loaded = qobject_cast<HttpTransport*>(Modules::load(modulePath()));
    }
    return loaded;
}

HttpTransport* Network::loadedTransport() {
    return loaded;
}

QString Network::modulePath() {
    return Modules::path("SHOP_NET_MODULE", QStringLiteral(SHOP_NET_MODULE_NAME));
}
