/*
 * Lays out and drives the screen that both password-recovery forms share: a back button, a title,
 * a CredentialPanel of two fields and the action button, stacked top to bottom at fixed offsets by
 * layoutContent. The panel's fields are watched through an event filter. When the owner moves
 * focus into one, the first field is cleared and the action button's state is worked out again. At
 * other times focus rests on the form itself: it is set there at each appearance and whenever a
 * background touch or the back button ends editing. Subclasses supply forgetClick, which the
 * action button runs.
 */
#include "app/RecoveryForm.h"

#include "app/CredentialPanel.h"
#include "platform/Assets.h"
#include "platform/Keyboard.h"
#include "ui/Style.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kBackTop = 30;
constexpr int kBackLeft = 12;
constexpr int kBackWidth = 50;
constexpr int kBackHeight = 30;
constexpr int kTitleGap = 10;
constexpr int kTitleHeight = 24;
constexpr int kPanelGap = 25;
constexpr int kInset = 25;
constexpr int kButtonGap = 18;
constexpr int kButtonHeight = 50;

} // namespace

RecoveryForm::RecoveryForm(const Texts& texts) {
    // The screen itself holds the focus until the owner touches a field.
    setFocusPolicy(Qt::ClickFocus);

    backBtn = new QPushButton(Assets::icon(QStringLiteral("Login_nav_back")),
                              QStringLiteral("返回"), this);
    backBtn->setObjectName(QStringLiteral("backBtn"));
    backBtn->setIconSize(
        Assets::image(QStringLiteral("Login_nav_back")).deviceIndependentSize().toSize());
    backBtn->setFont(Style::systemFont(17));
    backBtn->setFlat(true);
    backBtn->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; background: transparent;"
                       " text-align: left; padding: 0; }")
            .arg(Style::rgbText(Style::accentRed())));
    connect(backBtn, &QPushButton::clicked, this, &RecoveryForm::backClick);

    titleLabel = new QLabel(texts.title, this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFont(Style::systemFont(17));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Style::rgbText(Style::darkText())));

    textBarView = new CredentialPanel(
        {QStringLiteral("userIdField"), texts.firstImage, texts.firstPlaceholder},
        {QStringLiteral("passwordField"), texts.secondImage, texts.secondPlaceholder}, this);
    // The panel builds its own icons and fields; the form only keeps pointers to them and names
    // the icons.
    userIconView = textBarView->firstIcon;
    userIconView->setObjectName(QStringLiteral("userIconView"));
    userIdField = textBarView->firstField;
    passwordIconView = textBarView->secondIcon;
    passwordIconView->setObjectName(QStringLiteral("passwordIconView"));
    passwordField = textBarView->secondField;
    // The filter on both fields sends their focus-in events to eventFilter below.
    userIdField->installEventFilter(this);
    passwordField->installEventFilter(this);

    nextBtn = new QPushButton(texts.action, this);
    nextBtn->setObjectName(QStringLiteral("nextBtn"));
    nextBtn->setFont(Style::systemFont(15));
    nextBtn->setStyleSheet(Style::primaryButtonSheet());
    // The state is worked out again only when a field gains focus through
    // textFieldDidBeginEditing, not at each keystroke.
    nextBtn->setEnabled(false);
    connect(nextBtn, &QPushButton::clicked, this, [this] { forgetClick(); });
}

void RecoveryForm::backClick() {
    endEditing();
    back();
}

void RecoveryForm::endEditing() {
    // Focus moves to the form only when a field holds it; the form's ClickFocus policy lets it
    // take focus and so end editing.
    if (userIdField->hasFocus() || passwordField->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void RecoveryForm::viewWillAppear() {
    KQSBaesVC::viewWillAppear();
    // Each appearance starts with neither field focused.
    setFocus(Qt::OtherFocusReason);
}

bool RecoveryForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        Keyboard::ownerMovedFocus(static_cast<QFocusEvent*>(event))) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            textFieldDidBeginEditing(field);
        }
    }
    // The event is always passed on; this filter never consumes it.
    return KQSBaesVC::eventFilter(watched, event);
}

void RecoveryForm::textFieldDidBeginEditing(QLineEdit* field) {
    if (field == userIdField) {
        // Entering the first field empties it; the second field keeps its text.
        userIdField->clear();
    }
    // Example: with the first field just cleared and the second empty, the button is disabled;
    // with the second holding "a", it is enabled.
    nextBtn->setEnabled(!passwordField->text().isEmpty() || !userIdField->text().isEmpty());
}

void RecoveryForm::mousePressEvent(QMouseEvent* event) {
    endEditing();
    KQSBaesVC::mousePressEvent(event);
}

void RecoveryForm::layoutContent() {
    const int w = width();
    backBtn->setGeometry(kBackLeft, kBackTop, kBackWidth, kBackHeight);
    // The title sits at 30 + 30 + 10 = 70, the panel at 70 + 24 + 25 = 119, and the button at 119
    // + CredentialPanel::kHeight + 18.
    const int titleTop = kBackTop + kBackHeight + kTitleGap;
    titleLabel->setGeometry(0, titleTop, w, kTitleHeight);
    const int panelTop = titleTop + kTitleHeight + kPanelGap;
    textBarView->setGeometry(kInset, panelTop, w - 2 * kInset, CredentialPanel::kHeight);
    nextBtn->setGeometry(kInset, panelTop + CredentialPanel::kHeight + kButtonGap, w - 2 * kInset,
                         kButtonHeight);
}
