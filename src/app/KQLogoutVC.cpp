/*
 * Sign-out screen with a single full-width button. The button opens a confirmation alert with a
 * destructive "确定" action and a cancel action. Confirming sends the logout request, and local
 * state is cleared only from that request's reply callback. The OK action holds a QPointer, so it
 * does nothing if the screen was destroyed while the alert was open. signedOut is static and
 * captures nothing, so it does not depend on this instance.
 */
#include "app/KQLogoutVC.h"

#include "app/AppDelegate.h"
#include "app/KQSLoginVC.h"
#include "platform/Defaults.h"
#include "service/KQAccountTool.h"
#include "service/KQCookies.h"
#include "service/KQHttpClientList.h"
#include "ui/KQAlert.h"
#include "ui/Style.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kButtonTop = 84;
constexpr int kButtonInset = 13;
constexpr int kButtonHeight = 40;

// The shop's values other screens keep between launches; they belong to the owner leaving.
const QStringList& shopDefaults() {
    static const QStringList keys{QStringLiteral("shopName"), QStringLiteral("userMoney"),
                                  QStringLiteral("GoodsCategory")};
    return keys;
}
} // namespace

KQLogoutVC::KQLogoutVC() {
    setObjectName(QStringLiteral("KQLogoutVC"));
    logoutBtn = new QPushButton(QStringLiteral("退出"), this);
    logoutBtn->setObjectName(QStringLiteral("logoutBtn"));
    logoutBtn->setFont(Style::systemFont(15));
    logoutBtn->setStyleSheet(Style::actionButtonSheet());
    connect(logoutBtn, &QPushButton::clicked, this, &KQLogoutVC::btnClick);
}

void KQLogoutVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("退出账号"));
}

void KQLogoutVC::layoutContent() {
    // The button keeps a 13-point inset on each side: on a 375-wide screen it spans x 13 to 362,
    // 349 wide, at y 84 and 40 high.
    logoutBtn->setGeometry(kButtonInset, kButtonTop, width() - 2 * kButtonInset, kButtonHeight);
}

void KQLogoutVC::btnClick() {
    QPointer<KQLogoutVC> self(this);
    Alert* alert = KQAlert::alertControllerWithOKaction(
        KQAlertAction{QStringLiteral("确定"), Alert::Style::Destructive,
                      [self] {
                          // The screen may be gone by the time the owner confirms; then nothing is
                          // sent.
                          if (self) {
                              self->signOut();
                          }
                      }},
        KQAlertAction{QStringLiteral("取消"), Alert::Style::Cancel, {}}, QStringLiteral("提示信息"),
        QStringLiteral("您确定要退出账号嘛？"));
    alert->present();
}

void KQLogoutVC::signOut() {
    KQHttpClientList::request_LogoutBlock(onReply([](const QJsonObject&) {
        signedOut();
    }))->guardedBy(this);
}

void KQLogoutVC::signedOut() {
    KQAccountTool::deleteAccount();
    KQCookies::deleteCopy();
    // login() builds the shared sign-in screen if it does not exist yet, so this clear always has
    // a target.
    KQSLoginVC::login()->passwordField->clear();
    for (const QString& key : shopDefaults()) {
        Defaults::remove(key);
    }
    // The sign-in screen is shown last, after every stored trace of the account is gone.
    AppDelegate::showSignIn();
}
