#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment the benchmarks start the app in: offscreen unless a platform is set, every
// settings and data folder in home, and, when given, the shop service at serviceUrl.
inline QProcessEnvironment appEnvironment(const QString& home, const QString& serviceUrl = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        env.insert(QString::fromLatin1(name), home);
    }
    if (!serviceUrl.isEmpty()) {
        env.insert(QStringLiteral("SHOP_SERVICE_URL"), serviceUrl);
        env.insert(QStringLiteral("SHOP_STOREFRONT_URL"), serviceUrl + QStringLiteral("store/"));
    }
    return env;
}
