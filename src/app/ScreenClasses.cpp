/*
 * Keeps a process-wide table from class name to factory, created on first use as a function-local
 * static; add replaces any factory already stored under the same name, and create returns nullptr
 * for a name not in the table.
 */
#include "app/ScreenClasses.h"

#include <QHash>

namespace {
QHash<QString, ScreenClasses::Factory>& factories() {
    static QHash<QString, ScreenClasses::Factory> table;
    return table;
}
} // namespace

void ScreenClasses::add(const QString& className, Factory factory) {
    factories().insert(className, std::move(factory));
}

void ScreenClasses::remove(const QString& className) {
    factories().remove(className);
}

Screen* ScreenClasses::create(const QString& className) {
    const auto it = factories().constFind(className);
    // The factory is called on each create, so callers get whatever it returns on that call.
    return it == factories().constEnd() ? nullptr : (*it)();
}

bool ScreenClasses::contains(const QString& className) {
    return factories().contains(className);
}
