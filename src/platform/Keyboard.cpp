#include "platform/Keyboard.h"

#include "platform/PhoneWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool takesText(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}
} // namespace

// Parented to the application object, so it is made on first call and deleted with the
// application; qApp must already exist.
Keyboard* Keyboard::instance() {
    static Keyboard* keyboard = new Keyboard(qApp);
    return keyboard;
}

Keyboard::Keyboard(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

QRect Keyboard::frame() const {
    return frameIn(window_ ? window_ : PhoneWindow::current(), risen_);
}

QRect Keyboard::frameIn(const QWidget* window, bool up) const {
    const QSize size = window ? window->size() : PhoneWindow::defaultSize;
    return QRect(0, up ? size.height() - height : size.height(), size.width(), height);
}

void Keyboard::focusChanged(QWidget* now) {
    // Only a text widget whose top-level window is a PhoneWindow raises the keyboard; focus going
    // elsewhere or to nothing counts as falling.
    const bool wantsKeyboard = now && takesText(now) && qobject_cast<PhoneWindow*>(now->window());
    // Moving from one field to another keeps the state unchanged, so no signals are sent and
    // window_ keeps the window it already had.
    if (wantsKeyboard == risen_) {
        return;
    }
    if (wantsKeyboard) {
        // window_ is kept after a fall, so the fallen frame lies below the same window the
        // keyboard rose in.
        window_ = now->window();
    }
    risen_ = wantsKeyboard;
    // Listeners get the new frame before risen or fallen; with the default 375×667 window a risen
    // frame starts at y 451 (667 − 216), a fallen one at y 667.
    emit willChangeFrame(frame());
    if (risen_) {
        emit risen();
    } else {
        emit fallen();
    }
}

bool Keyboard::ownerMovedFocus(const QFocusEvent* event) {
    // Popup, active-window and other reasons return false, so focus coming back from a closed menu
    // or window does not begin a new edit.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}
