/*
 * One sign-in screen for the process, built on first request and kept in a function-local static
 * pointer. It shows a logo, a white two-row panel with an icon and a field in each row, a login
 * button, a "忘了密码?" link and a credit line. Login stores the number and password in the shared
 * KQProject and sends the request. When the reply callback runs, it saves the account with the
 * reply's shop_id and switches to the tabs. While the screen is shown it follows keyboard frame
 * changes and animates its content up by kKeyboardLift and back. Every position in layoutContent
 * is offset by the animated drawnShift_, so everything moves together.
 */
#include "app/KQSLoginVC.h"

#include "app/AppDelegate.h"
#include "app/ForgetPasswordVC.h"
#include "platform/Assets.h"
#include "platform/Keyboard.h"
#include "service/KQHttpClientList.h"
#include "service/KQProject.h"
#include "service/LoginAccount.h"
#include "service/Record.h"
#include "ui/Style.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantAnimation>

namespace {

// The stack runs from the top: logo, panel, login button, forget link. Only the credit line is
// measured from the bottom.
constexpr int kLogoTop = 92;
constexpr int kPanelGap = 67;
constexpr int kInset = 25;
constexpr int kRowHeight = 50;
constexpr int kPanelHeight = 101; // two rows and the half-point line between them
constexpr int kIconInset = 12;
constexpr int kLoginGap = 18;
constexpr int kLoginHeight = 50;
constexpr int kForgetGap = 11;
constexpr int kForgetHeight = 20;
constexpr int kCreditBottom = 24;
constexpr int kCreditHeight = 20;

// Only shop_id is read from the reply's data object; the table maps that JSON key to the member
// for RecordMapper.
struct LoginReplyData {
    QString shop_id;
    static const RecordFields<LoginReplyData>& fields() {
        static const RecordFields<LoginReplyData> table{{"shop_id", &LoginReplyData::shop_id}};
        return table;
    }
};

// The placeholder doubles as the accessible name. The frame is off because the white panel behind
// the field draws the background.
QLineEdit* makeField(QWidget* parent, const QString& name, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    field->setFont(Style::systemFont(15));
    field->setClearButtonEnabled(true);
    field->setFrame(false);
    return field;
}

QLabel* makeIcon(QWidget* parent, const QString& name, const QString& image) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(name);
    icon->setPixmap(Assets::image(image));
    // The icon is fixed to its image size, so placeRow can centre it vertically from
    // icon->height().
    icon->setFixedSize(Assets::image(image).size());
    return icon;
}

// Returns a reference to the static pointer, so login() can fill it and existingLogin() can read
// it without building anything.
KQSLoginVC*& shared() {
    static KQSLoginVC* screen = nullptr;
    return screen;
}
} // namespace

KQSLoginVC* KQSLoginVC::login() {
    // Outlives every sign-in stack that shows it; see AppDelegate::replaceRoot.
    if (!shared()) {
        // Built without a parent.
        shared() = new KQSLoginVC;
    }
    return shared();
}

KQSLoginVC* KQSLoginVC::existingLogin() {
    return shared();
}

bool KQSLoginVC::saveLoginAccountWithshopid(const QString& shopId, const QString& userid,
                                            const QString& password) {
    return LoginAccount::saveLoginAccountWithshopid(shopId, userid, password);
}

KQSLoginVC::KQSLoginVC() {
    setObjectName(QStringLiteral("loginVC"));
    // The screen itself holds the focus until the owner touches a field, so that the keyboard
    // does not rise on its own when the window opens.
    setFocusPolicy(Qt::ClickFocus);
    buildViews();
}

KQSLoginVC::~KQSLoginVC() {
    // The focused field loses the focus while the base destructor removes it, and the keyboard
    // announces that: this screen must not hear it half destroyed (quitting before it ever
    // disappeared).
    disconnect(keyboardConnection_);
}

void KQSLoginVC::buildViews() {
    LOGOView = new QLabel(this);
    LOGOView->setObjectName(QStringLiteral("LOGOView"));
    LOGOView->setPixmap(Assets::image(QStringLiteral("Login_logo")));
    LOGOView->setAccessibleName(QStringLiteral("店铺管家"));

    textBarView = new QWidget(this);
    textBarView->setObjectName(QStringLiteral("textBarView"));
    // A plain QWidget paints a stylesheet background only with this attribute, so without it the
    // panel would not turn white.
    textBarView->setAttribute(Qt::WA_StyledBackground);
    textBarView->setStyleSheet(QStringLiteral("#textBarView { background: white; }"
                                              "QLineEdit { background: white; color: %1; }")
                                   .arg(Style::rgbText(Style::darkText())));
    auto* separator = new QWidget(textBarView);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setAttribute(Qt::WA_StyledBackground);
    separator->setStyleSheet(
        QStringLiteral("background: %1;").arg(Style::rgbText(Style::hairline())));
    // Zero width for now; layoutContent gives the line the panel's width on every layout.
    separator->setGeometry(0, kRowHeight, 0, 1);

    userIconView = makeIcon(textBarView, QStringLiteral("userIconView"), "Login_geren");
    userIdField = makeField(textBarView, QStringLiteral("userIdField"), "请输入账号");
    userIdField->setInputMethodHints(Qt::ImhDigitsOnly);
    passwordIconView = makeIcon(textBarView, QStringLiteral("passwordIconView"), "Login_mima");
    passwordField = makeField(textBarView, QStringLiteral("passwordField"), "请输入密码");
    passwordField->setEchoMode(QLineEdit::Password);
    // Marks the password as hidden, sensitive input for the input method, alongside the masked
    // echo.
    passwordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData);
    // The screen watches both fields so their FocusIn events reach eventFilter.
    userIdField->installEventFilter(this);
    passwordField->installEventFilter(this);

    loginBtn = new QPushButton(QStringLiteral("登录"), this);
    loginBtn->setObjectName(QStringLiteral("loginBtn"));
    loginBtn->setFont(Style::systemFont(15));
    loginBtn->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; }"
                       "QPushButton:disabled { color: rgb(251,164,160); }")
            .arg(Style::rgbText(Style::accentRed())));
    // Stays disabled until a field gains focus; the enabled state is recomputed only in
    // textFieldDidBeginEditing, not while typing.
    loginBtn->setEnabled(false);
    connect(loginBtn, &QPushButton::clicked, this, &KQSLoginVC::loginClick);

    forgetBtn = new QPushButton(QStringLiteral("忘了密码?"), this);
    forgetBtn->setObjectName(QStringLiteral("forgetBtn"));
    forgetBtn->setFont(Style::systemFont(12));
    forgetBtn->setFlat(true);
    forgetBtn->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
            .arg(Style::rgbText(Style::accentRed())));
    connect(forgetBtn, &QPushButton::clicked, this, &KQSLoginVC::forgetPasswordClicked);

    buttomTitleLabel = new QLabel(QStringLiteral("跨境电商店铺管家 · 为卖家而生"), this);
    buttomTitleLabel->setObjectName(QStringLiteral("buttomTitleLabel"));
    buttomTitleLabel->setFont(Style::systemFont(12));
    buttomTitleLabel->setAlignment(Qt::AlignCenter);
    buttomTitleLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg(Style::rgbText(Style::greyText())));
}

void KQSLoginVC::layoutContent() {
    const int w = width();
    // Negative while the content is lifted; every top below adds it.
    const int top = drawnShift_;
    const QSize logo = LOGOView->pixmap().deviceIndependentSize().toSize();
    LOGOView->setGeometry((w - logo.width()) / 2, top + kLogoTop, logo.width(), logo.height());

    // With a logo 100 points tall at rest: 92 + 100 + 67 puts the panel at y 259.
    const int panelTop = top + kLogoTop + logo.height() + kPanelGap;
    const int panelWidth = w - 2 * kInset;
    textBarView->setGeometry(kInset, panelTop, panelWidth, kPanelHeight);
    textBarView->findChild<QWidget*>(QStringLiteral("separator"))
        ->setGeometry(0, kRowHeight, panelWidth, 1);
    const auto placeRow = [&](QLabel* icon, QLineEdit* field, int top) {
        icon->move(kIconInset, top + (kRowHeight - icon->height()) / 2);
        const int fieldLeft = kIconInset + icon->width() + kIconInset;
        field->setGeometry(fieldLeft, top, panelWidth - fieldLeft, kRowHeight);
    };
    placeRow(userIconView, userIdField, 0);
    // The second row starts at 101 - 50 = 51, just under the one-point separator at y 50.
    placeRow(passwordIconView, passwordField, kPanelHeight - kRowHeight);

    const int loginTop = panelTop + kPanelHeight + kLoginGap;
    loginBtn->setGeometry(kInset, loginTop, panelWidth, kLoginHeight);
    // The link takes its natural width and is right-aligned with the panel's edge.
    const int forgetWidth = forgetBtn->sizeHint().width();
    forgetBtn->setGeometry(w - kInset - forgetWidth, loginTop + kLoginHeight + kForgetGap,
                           forgetWidth, kForgetHeight);

    // Anchored to the bottom yet still offset by the lift. On a 667-high screen at rest: 667 - 24
    // - 20 = 623.
    const int creditTop = top + height() - kCreditBottom - kCreditHeight;
    buttomTitleLabel->setGeometry(0, creditTop, w, kCreditHeight);
    // Shrinks the credit to fit the width rather than cutting it off.
    QFont credit = Style::systemFont(12);
    while (credit.pixelSize() > 8 &&
           QFontMetrics(credit).horizontalAdvance(buttomTitleLabel->text()) > w) {
        credit.setPixelSize(credit.pixelSize() - 1);
    }
    buttomTitleLabel->setFont(credit);
}

void KQSLoginVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
}

void KQSLoginVC::viewWillAppear() {
    KQSBaesVC::viewWillAppear();
    // Takes the focus onto the screen itself so no field holds it and the keyboard stays down on
    // appearing.
    setFocus(Qt::OtherFocusReason);
    // Baseline for the first frame change; keyBoarEvent decides up or down by comparing against
    // it.
    keyboardTop_ = Keyboard::instance()->frame().top();
    keyboardConnection_ =
        connect(Keyboard::instance(), &Keyboard::willChangeFrame, this, &KQSLoginVC::keyBoarEvent);
}

void KQSLoginVC::viewWillDisappear() {
    // Disconnecting first keeps a hidden screen from shifting its content when the keyboard moves
    // for another screen.
    disconnect(keyboardConnection_);
    KQSBaesVC::viewWillDisappear();
}

bool KQSLoginVC::eventFilter(QObject* watched, QEvent* event) {
    // Only focus the owner moved into a field counts. Returning the base result lets the event
    // reach the field as usual.
    if (event->type() == QEvent::FocusIn &&
        Keyboard::ownerMovedFocus(static_cast<QFocusEvent*>(event))) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            textFieldDidBeginEditing(field);
        }
    }
    return KQSBaesVC::eventFilter(watched, event);
}

void KQSLoginVC::textFieldDidBeginEditing(QLineEdit* field) {
    if (field == userIdField) {
        // Touching the number field empties it; the password field keeps its text.
        userIdField->clear();
    }
    // Either field having text is enough: with the number just emptied, a typed password keeps the
    // button enabled.
    loginBtn->setEnabled(!passwordField->text().isEmpty() || !userIdField->text().isEmpty());
}

void KQSLoginVC::mousePressEvent(QMouseEvent* event) {
    // A touch on the background closes the keyboard before the base class handles the press.
    endEditing();
    KQSBaesVC::mousePressEvent(event);
}

void KQSLoginVC::endEditing() {
    // Takes the focus only from the two fields, never from anything else.
    if (userIdField->hasFocus() || passwordField->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void KQSLoginVC::keyBoarEvent(const QRect& keyboardFrame) {
    const int before = keyboardTop_;
    const int after = keyboardFrame.top();
    keyboardTop_ = after;
    // A smaller top means the keyboard rose. lifted_ allows one lift per rise, so further frame
    // changes while it is up add nothing. For example, a top moving from 667 to 409 lifts by 70;
    // moving back to 667 drops by 70.
    if (after < before && !lifted_) {
        lifted_ = true;
        shiftBy(-kKeyboardLift);
    } else if (after > before && lifted_) {
        lifted_ = false;
        shiftBy(kKeyboardLift);
    }
}

void KQSLoginVC::shiftBy(int dy) {
    // The content moves, not the screen, so that the stack keeps owning the screen's place.
    if (!liftAnimation_) {
        // Created on first use and parented to the screen, which deletes it.
        liftAnimation_ = new QVariantAnimation(this);
        liftAnimation_->setDuration(kLiftMs);
        connect(liftAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            drawnShift_ = v.toInt();
            layoutContent();
        });
    }
    // Restarting from drawnShift_ toward the accumulated target keeps a reversal smooth. If the
    // keyboard closes while the content is drawn at -30 on its way to -70, the target returns to 0
    // and the animation runs from -30 to 0.
    liftAnimation_->stop();
    targetShift_ += dy;
    liftAnimation_->setStartValue(drawnShift_);
    liftAnimation_->setEndValue(targetShift_);
    liftAnimation_->start();
}

void KQSLoginVC::loginClick() {
    KQProject& bag = KQProject::project();
    const QString mobile = userIdField->text();
    const QString password = passwordField->text();
    // The login request reads both values from the shared bag, so they are stored before it is
    // sent.
    bag.mobile = mobile;
    bag.password = password;
    KQHttpClientList::request_Login(bag,
                                    onReply([this, mobile, password](const QJsonObject& reply) {
                                        signedIn(reply, mobile, password);
                                    }))
        ->guardedBy(this);
}

void KQSLoginVC::signedIn(const QJsonObject& reply, const QString& mobile,
                          const QString& password) {
    const auto data = RecordMapper::fromJson<LoginReplyData>(reply.value("data").toObject());
    // The account is saved before the tabs replace this screen.
    saveLoginAccountWithshopid(data.shop_id, mobile, password);
    AppDelegate::showTabs();
}

void KQSLoginVC::forgetPasswordClicked() {
    push(new ForgetPasswordVC);
}
