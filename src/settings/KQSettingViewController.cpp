/*
 * A one-field editor screen: a white strip holds a line edit, with a save button below it, and the
 * field takes focus when the screen is shown. Pressing Enter in the field or the button runs
 * saveClick. saveClick rejects empty text, drops focus and leaves through the base class back(),
 * and only then passes the text to the completion given at creation. back() drops focus the same
 * way without calling the completion.
 */
#include "settings/KQSettingViewController.h"

#include "app/KQSNavigtionVC.h"
#include "platform/Toast.h"
#include "ui/Style.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kStripTop = 64 + 20;
constexpr int kStripHeight = 40;
constexpr int kFieldInset = 13;
constexpr int kSaveTop = 64 + 80;
constexpr int kSaveInset = 13;
constexpr int kSaveHeight = 40;
} // namespace

KQSettingViewController* KQSettingViewController::settingTextVCWithTitle(const QString& title,
                                                                         const QString& text,
                                                                         DoneBlock done) {
    // The constructor is private, so this factory is the only way to build the editor.
    return new KQSettingViewController(title, text, std::move(done));
}

KQSettingViewController::KQSettingViewController(const QString& title, const QString& text,
                                                 DoneBlock done)
    : titleName(title), origalName(text), doneBlock(std::move(done)),
      fieldStrip_(new QWidget(this)) {
    setObjectName(QStringLiteral("KQSettingViewController"));
    setFocusPolicy(Qt::ClickFocus);
    fieldStrip_->setObjectName(QStringLiteral("fieldStrip"));
    fieldStrip_->setAttribute(Qt::WA_StyledBackground);
    fieldStrip_->setStyleSheet(QStringLiteral("#fieldStrip { background: white; }"));

    // origalName prefills the field; an empty text leaves the placeholder showing.
    textField = new QLineEdit(origalName, fieldStrip_);
    textField->setObjectName(QStringLiteral("textField"));
    textField->setPlaceholderText(QStringLiteral("未填写"));
    textField->setAccessibleName(QStringLiteral("未填写"));
    textField->setFont(Style::systemFont(14));
    textField->setFrame(false);
    textField->setClearButtonEnabled(true);
    textField->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
    // Enter in the field saves exactly like the button.
    connect(textField, &QLineEdit::returnPressed, this, &KQSettingViewController::saveClick);

    saveBtn = new QPushButton(QStringLiteral("保存"), this);
    saveBtn->setObjectName(QStringLiteral("saveBtn"));
    saveBtn->setFont(Style::systemFont(15));
    saveBtn->setStyleSheet(Style::actionButtonSheet());
    connect(saveBtn, &QPushButton::clicked, this, &KQSettingViewController::saveClick);
}

void KQSettingViewController::viewWillAppear() {
    setUpNaviBar(titleName);
    textField->setFocus(Qt::OtherFocusReason);
}

void KQSettingViewController::layoutContent() {
    const int w = width();
    // The strip sits at y 84 and is 40 high. On a 375-wide screen the field is 375 - 26 = 349
    // wide, and the button at y 144 is the same width.
    fieldStrip_->setGeometry(0, kStripTop, w, kStripHeight);
    textField->setGeometry(kFieldInset, 0, std::max(0, w - 2 * kFieldInset), kStripHeight);
    saveBtn->setGeometry(kSaveInset, kSaveTop, std::max(0, w - 2 * kSaveInset), kSaveHeight);
}

void KQSettingViewController::saveClick() {
    const QString text = textField->text();
    if (text.isEmpty()) {
        Toast::showError(QStringLiteral("名称不能为空!"));
        return;
    }
    // The editor is gone before the opener acts on the text.
    const DoneBlock done = doneBlock;
    endEditing();
    // This calls the base back() directly, since endEditing has just run.
    KQSBaesVC::back();
    if (done) {
        done(text);
    }
}

void KQSettingViewController::back() {
    endEditing();
    KQSBaesVC::back();
}

void KQSettingViewController::endEditing() {
    if (textField->hasFocus()) {
        // Giving focus to the screen itself takes it away from the field.
        setFocus(Qt::OtherFocusReason);
    }
}
