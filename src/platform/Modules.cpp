/*
 * Finds module libraries and loads them as Qt plugins. path gives an environment variable
 * precedence over the build-configured library folder, and load returns the plugin's root object
 * or logs why there is none.
 */
#include "platform/Modules.h"

#include "shop_build_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QtDebug>

QString Modules::path(const char* variable, const QString& name) {
    const QString fromEnvironment = qEnvironmentVariable(variable);
    // An empty variable counts as unset, so it falls back to the program's folder.
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral(SHOP_LIBRARY_DIR_FROM_PROGRAM "/lib%1.so").arg(name));
}

QObject* Modules::load(const QString& file) {
    QPluginLoader loader(file);
    QObject* entry = loader.instance();
    if (!entry) {
        qWarning().noquote() << QStringLiteral("module %1 not loaded: %2")
                                    .arg(QDir::toNativeSeparators(file), loader.errorString());
    }
    return entry;
}
