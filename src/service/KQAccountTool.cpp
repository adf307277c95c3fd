#include "service/KQAccountTool.h"

#include "platform/Clock.h"
#include "platform/Documents.h"
#include "platform/Toast.h"
#include "service/KQCookies.h"
#include "service/Keyring.h"
#include "service/SecureFile.h"

#include <QFile>

QString KQAccountTool::accountFilePath() {
    return Documents::filePath("account.data");
}

namespace {

// The password the keyring is known to hold, read from it or stored into it by this process.
QString& passwordInKeyring() {
    static QString password;
    return password;
}

// Once the keyring holds the password the file lets it go, unless the file has been replaced or
// removed meanwhile (another sign-in, a sign-out).
void forgetPasswordInFile(const KQAccount& stored) {
    std::optional<KQAccount> current = KQAccountTool::account();
    if (!current || current->userid != stored.userid ||
        current->userPassCode != stored.userPassCode) {
        return;
    }
    current->userPassCode.clear();
    SecureFile::write(KQAccountTool::accountFilePath(), current->encode());
}

} // namespace

bool KQAccountTool::saveAccount(KQAccount& account) {
    const QDateTime now = Clock::now();
    account.expiresTime = now.toUTC().addSecs(now.offsetFromUtc() + account.expires_in);
    const QString& password = account.userPassCode;
    if (!password.isEmpty() && password == passwordInKeyring()) {
        // The daily silent sign-in: the keyring gave this password, the file never sees it.
        KQAccount withoutPassword = account;
        withoutPassword.userPassCode.clear();
        return SecureFile::write(accountFilePath(), withoutPassword.encode());
    }
    // A new password goes into the file first: it is never in neither place, and without a
    // keyring it simply stays there.
    if (!SecureFile::write(accountFilePath(), account.encode())) {
        return false;
    }
    if (!password.isEmpty()) {
        Keyring::writePassword(password, [account](bool stored) {
            if (stored) {
                passwordInKeyring() = account.userPassCode;
                forgetPasswordInFile(account);
            }
        });
    }
    return true;
}

void KQAccountTool::password(const KQAccount& account, QObject* guard,
                             std::function<void(std::optional<QString>)> done) {
    if (!account.userPassCode.isEmpty()) {
        done(account.userPassCode);
        return;
    }
    Keyring::readPassword(guard, [done = std::move(done)](std::optional<QString> password) {
        if (password) {
            passwordInKeyring() = *password;
        }
        done(std::move(password));
    });
}

std::optional<KQAccount> KQAccountTool::account() {
    QFile file(accountFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return KQAccount::decode(file.readAll());
}

void KQAccountTool::deleteAccount() {
    passwordInKeyring().clear();
    Keyring::deletePassword();
    if (!QFile::exists(accountFilePath())) {
        Toast::showError(QStringLiteral("本地账号不存在"));
        return;
    }
    KQCookies::deleteCookie();
    QFile::remove(accountFilePath());
}
