#pragma once

#include <QString>

class HttpTransport;

// The process's HTTP transport. It lives in the network module, loaded on first use, so that
// start-up does not pay for the network stack before the first frame.
namespace Network {

// nullptr when the module cannot be loaded (the reason is logged); a later call tries again, so a
// module installed meanwhile is found.
HttpTransport* transport();
// The transport when the module is loaded already, else nullptr; never loads it (what only reads
// the network's state has nothing to read before the first request).
HttpTransport* loadedTransport();

// $SHOP_NET_MODULE when set, otherwise the module in the program's library folder.
QString modulePath();

// What the owner is told when a request cannot go out because the module is missing or broken.
inline const QString kModuleMissingMessage = QStringLiteral("网络组件缺失，无法连接服务");

} // namespace Network
