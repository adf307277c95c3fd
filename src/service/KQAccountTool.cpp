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
    // The file takes the password first: it is never in neither place, and without a keyring
    // it simply stays there.
    if (!SecureFile::write(accountFilePath(), account.encode())) {
        return false;
    }
    if (!account.userPassCode.isEmpty()) {
        Keyring::writePassword(account.userPassCode, [account](bool stored) {
            if (stored) {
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
    Keyring::readPassword(guard, std::move(done));
}

std::optional<KQAccount> KQAccountTool::account() {
    QFile file(accountFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return KQAccount::decode(file.readAll());
}

void KQAccountTool::deleteAccount() {
    Keyring::deletePassword();
    if (!QFile::exists(accountFilePath())) {
        Toast::showError(QStringLiteral("本地账号不存在"));
        return;
    }
    KQCookies::deleteCookie();
    QFile::remove(accountFilePath());
}
