/*
 * Chooses the first screen at launch and signs the owner in again silently. With a saved account
 * the tabs show at once; after the first frame, the password is read from the keyring and a
 * sign-in request is sent. A missing password or a failed reply falls back to the sign-in screen.
 * replaceRoot swaps the window's root while keeping the shared login screen from being deleted
 * along with the old root. Whenever the application leaves the active state, editing on the login
 * screen ends.
 */
#include "app/AppDelegate.h"

#include "app/KQSLoginVC.h"
#include "app/KQSNavigtionVC.h"
#include "app/KQSRootVC.h"
#include "platform/PhoneWindow.h"
#include "service/KQAccountTool.h"
#include "service/KQHttpClientList.h"
#include "service/KQProject.h"
#include "service/LoginAccount.h"
#include "service/Record.h"

#include <QGuiApplication>

namespace {
// Maps only the "shop_id" field of the sign-in reply's "data" object.
struct SignInData {
    QString shop_id;
    static const RecordFields<SignInData>& fields() {
        static const RecordFields<SignInData> table{{"shop_id", &SignInData::shop_id}};
        return table;
    }
};
} // namespace

AppDelegate::AppDelegate(PhoneWindow* window, QObject* parent) : QObject(parent), window_(window) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden ||
                    state == Qt::ApplicationInactive) {
                    applicationDidEnterBackground();
                }
            });
}

void AppDelegate::didFinishLaunching() {
    rootIsLogIn();
}

void AppDelegate::rootIsLogIn() {
    const std::optional<KQAccount> account = KQAccountTool::account();
    if (!account) {
        showSignIn();
        return;
    }
    showTabs();
    // The keyring and the sign-in request wait for the dashboard's first frame, which shows
    // neither; the tabs are up meanwhile.
    PhoneWindow::afterFirstFrame(this, [this, account = *account] {
        const QString userid = account.userid;
        // A missing password shows the sign-in screen instead of sending a request.
        KQAccountTool::password(account, this, [this, userid](std::optional<QString> password) {
            if (!password) {
                showSignIn();
                return;
            }
            silentSignIn(userid, *password);
        });
    });
}

void AppDelegate::silentSignIn(const QString& userid, const QString& password) {
    KQProject& bag = KQProject::project();
    bag.mobile = userid;
    bag.password = password;
    KQHttpClientList::request_Login(
        bag, [userid, password](const QJsonObject* reply, const ServiceError*) {
            if (!reply) {
                showSignIn();
                return;
            }
            const auto data = RecordMapper::fromJson<SignInData>(reply->value("data").toObject());
            // Saves the account together with the shop id from this reply.
            LoginAccount::saveLoginAccountWithshopid(data.shop_id, userid, password);
        });
}

void AppDelegate::applicationDidEnterBackground() {
    if (KQSLoginVC* login = KQSLoginVC::existingLogin()) {
        login->endEditing();
    }
}

void AppDelegate::replaceRoot(QWidget* root) {
    PhoneWindow* window = PhoneWindow::current();
    KQSLoginVC* login = KQSLoginVC::existingLogin();
    // The login screen is leaving only when it exists, has a parent, and is not inside the new
    // root.
    const bool loginLeaves = login && login->parentWidget() && !root->isAncestorOf(login);
    if (window && loginLeaves && window->root() && window->root()->isAncestorOf(login)) {
        // The old root is deleted with its children; the shared screen must not go with it.
        login->hide();
        login->setParent(nullptr);
    }
    // Without a current window, no root is set.
    if (window) {
        window->setRoot(root);
    }
}

void AppDelegate::showSignIn() {
    replaceRoot(new KQSNavigtionVC(KQSLoginVC::login()));
}

void AppDelegate::showTabs() {
    replaceRoot(new KQSRootVC);
}
