#pragma once

#include "service/KQAccount.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

// The account store: "account.data" in the documents folder, present exactly while an owner is
// signed in on this device. Written atomically and readable by the owner only. The password
// moves on into the system keyring where one runs; the file keeps it only until the keyring has
// it, or for good where there is none (and in files written before the keyring was used).
class KQAccountTool {
public:
    // Sets expiresTime (now as local wall-clock time read as GMT, plus expires_in), writes the
    // file and hands the password to the keyring. Returns whether the file was written; a
    // failure is logged.
    static bool saveAccount(KQAccount& account);
    // The stored account however old it is; nullopt when there is none or the file is damaged.
    // Its userPassCode is empty once the keyring holds the password.
    static std::optional<KQAccount> account();
    // The account's password: the file's at once when it has one, else the keyring's when it
    // answers (nullopt when it has none). Nothing is called once guard is gone.
    static void password(const KQAccount& account, QObject* guard,
                         std::function<void(std::optional<QString>)> done);
    // Empties the cookie store, removes the file and the keyring entry; without a file shows
    // "本地账号不存在".
    static void deleteAccount();
    static QString accountFilePath();
};
