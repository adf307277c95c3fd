#pragma once

#include <QString>
#include <functional>
#include <optional>

class QObject;

// The owner's password in the system keyring (the Secret Service on the desktop's D-Bus session),
// one entry per program. The keyring answers later, never at once; where none runs (a headless
// machine, no session bus) every call ends in failure and the caller keeps the password itself.
// Calls are carried out one after the other in the order they were made.
class Keyring {
public:
    // done(true) once the keyring holds the password; done(false) when it could not take it.
    static void writePassword(const QString& password, std::function<void(bool stored)> done);
    // The stored password, or nullopt when there is none or no keyring answers. Nothing is
    // called once guard is gone.
    static void readPassword(QObject* guard, std::function<void(std::optional<QString>)> done);
    // Forgets the entry; nothing to report where there is no keyring or no entry.
    static void deletePassword();
};
