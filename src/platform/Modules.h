#pragma once

#include <QString>

class QObject;

// Parts of the program kept in libraries of their own and loaded when first needed, so that
// start-up does not pay for what the first frame does not use.
namespace Modules {

// The file a module is loaded from: the environment variable `variable` when set, otherwise
// lib<name>.so in the program's library folder (the same place in the build tree and in an
// installed tree).
QString path(const char* variable, const QString& name);

// The module's entry object, or nullptr with the reason logged. A module stays loaded for the
// rest of the process: its code runs in the objects it made.
QObject* load(const QString& file);

} // namespace Modules
