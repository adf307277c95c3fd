/*
 * First step of password recovery, built on RecoveryForm from the labels handed to its
 * constructor: a phone-number row, a code row and a countdown button at the end of the code row.
 * Asking for a code stores the number in the shared KQProject, starts the countdown and sends the
 * request. If the request finishes without its reply callback having run, the countdown ends at
 * once. forgetClick stores number and code again and asks the service to check them. When that
 * reply callback runs, it pushes changePasswordVC carrying the same pair.
 */
#include "app/ForgetPasswordVC.h"

#include "app/CredentialPanel.h"
#include "app/changePasswordVC.h"
#include "platform/CountDownButton.h"
#include "platform/Toast.h"
#include "service/KQHttpClientList.h"
#include "ui/Style.h"

#include <QLineEdit>
#include <memory>

namespace {
// Width reserved for the countdown button at the end of the second row.
constexpr int kCountDownWidth = 90;
} // namespace

ForgetPasswordVC::ForgetPasswordVC()
    : RecoveryForm({QStringLiteral("验证手机"), QStringLiteral("Login_geren"),
                    QStringLiteral("请输入手机号"), QStringLiteral("Login_yanzm"),
                    QStringLiteral("请输入验证码"), QStringLiteral("下一步")}) {
    setObjectName(QStringLiteral("ForgetPasswordVC"));
    // Both the number and the code are digits, so both fields ask the input method for a digit
    // keyboard.
    userIdField->setInputMethodHints(Qt::ImhDigitsOnly);
    passwordField->setInputMethodHints(Qt::ImhDigitsOnly);

    countDownCode = new CountDownButton(QStringLiteral("获取验证码"));
    countDownCode->setObjectName(QStringLiteral("countDownCode"));
    countDownCode->setFinishedTitle(QStringLiteral("重新获取"));
    countDownCode->setTitleColors(Style::accentRed(), QColor(175, 181, 186));
    countDownCode->setTitlePointSize(15);
    textBarView->setSecondRowAccessory(countDownCode, kCountDownWidth);
    connect(countDownCode, &QPushButton::clicked, this, &ForgetPasswordVC::getCodeClick);
}

void ForgetPasswordVC::getCodeClick() {
    const QString mobile = userIdField->text();
    // An empty number shows a toast and returns before the countdown starts or any request is
    // made.
    if (mobile.isEmpty()) {
        Toast::showMessage(QStringLiteral("请输入手机号"));
        return;
    }
    countDownCode->start(kCodeSeconds);
    KQProject& bag = KQProject::project();
    bag.mobile = mobile;
    // A refused or undelivered request sends no code, so there is nothing to wait for.
    auto sent = std::make_shared<bool>(false);
    // The request reads the number from the shared bag, so it must be stored there first.
    KQRequest* request = KQHttpClientList::request_GetSecurityCode(
        bag, onReply([sent](const QJsonObject&) { *sent = true; }));
    request->guardedBy(this);
    // The flag lives on the heap so that both lambdas share one value after this method has
    // returned.
    connect(request, &KQRequest::finished, this, [this, sent] {
        if (!*sent) {
            // No callback ran, so no code is coming: ending the countdown lets the owner ask again
            // straight away.
            countDownCode->finish();
        }
    });
}

void ForgetPasswordVC::forgetClick() {
    const QString mobile = userIdField->text();
    const QString code = passwordField->text();
    KQProject& bag = KQProject::project();
    // The code is checked against the number it was sent to, never against any live code.
    bag.mobile = mobile;
    bag.security_code = code;
    // The reply's content is ignored; the number and code captured here go forward, not whatever
    // the fields hold when the reply arrives.
    KQHttpClientList::request_CheckSecurityCode(
        bag, onReply([this, mobile, code](const QJsonObject&) { openReset(mobile, code); }))
        ->guardedBy(this);
}

void ForgetPasswordVC::openReset(const QString& mobile, const QString& code) {
    // The reset screen receives the exact number and code that passed the check.
    auto* reset = new changePasswordVC;
    reset->iphone = mobile;
    reset->code = code;
    push(reset);
}
