/*
 * Shows the shop's second-level domain in one white row and lets the owner set it once.
 * viewWillAppear offers "编辑" only while subdomain is empty. editRealm opens an empty
 * KQSettingViewController, and its completion feeds subdomainChosen, which validates the text,
 * writes it into the shared KQProject bag and sends the update. Only a reply to that request
 * reaches subdomainSaved, which records the value, redraws the label and hides the edit button.
 */
#include "settings/KQSettingRealmVC.h"

#include "app/RCNavigationbar.h"
#include "app/ValidateTool.h"
#include "platform/Toast.h"
#include "service/KQHttpClientList.h"
#include "settings/KQSettingViewController.h"
#include "ui/Style.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// The row starts 15 points below the 64-point navigation area, at y 79. The caption takes the
// first 80 points after the 15-point inset.
constexpr int kRowTop = 64 + 15;
constexpr int kRowHeight = 44;
constexpr int kRowInset = 15;
constexpr int kCaptionWidth = 80;
} // namespace

KQSettingRealmVC::KQSettingRealmVC() : row_(new QWidget(this)) {
    setObjectName(QStringLiteral("KQSettingRealmVC"));
    row_->setObjectName(QStringLiteral("realmRow"));
    row_->setAttribute(Qt::WA_StyledBackground);
    row_->setStyleSheet(QStringLiteral("#realmRow { background: white; }"));
    auto* caption = new QLabel(QStringLiteral("二级域名"), row_);
    caption->setObjectName(QStringLiteral("captionLabel"));
    caption->setFont(Style::systemFont(13));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(Style::rgbText(Style::darkText())));
    caption->setGeometry(kRowInset, 0, kCaptionWidth, kRowHeight);
    rightL = new QLabel(row_);
    rightL->setObjectName(QStringLiteral("rightL"));
    rightL->setFont(Style::systemFont(13));
    rightL->setTextFormat(Qt::PlainText);
    rightL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rightL->setStyleSheet(QStringLiteral("color: rgb(102,102,102);"));
}

void KQSettingRealmVC::viewWillAppear() {
    RCNavigationbar* bar = setUpNaviBar(QStringLiteral("修改域名"));
    // Once a domain is set, no edit button is installed, so the domain cannot be changed from this
    // screen.
    if (subdomain.isEmpty()) {
        RCNavigationbar::setTextAction(bar->right0, QStringLiteral("编辑"),
                                       [this] { editRealm(); });
        bar->right0->setObjectName(QStringLiteral("editBtn"));
    }
    showSubdomain();
}

void KQSettingRealmVC::layoutContent() {
    row_->setGeometry(0, kRowTop, width(), kRowHeight);
    const int rightLeft = kRowInset + kCaptionWidth;
    // The value label fills the rest of the row, less a right inset. On a 375-wide screen it sits
    // at x 95 and is 375 - 15 - 95 = 265 wide; max keeps the width from going negative on narrow
    // screens.
    rightL->setGeometry(rightLeft, 0, std::max(0, width() - kRowInset - rightLeft), kRowHeight);
}

void KQSettingRealmVC::showSubdomain() {
    rightL->setText(subdomain.isEmpty() ? QStringLiteral("未设置") : subdomain);
}

void KQSettingRealmVC::editRealm() {
    // The completion can run after this screen is gone; the QPointer turns that call into nothing.
    QPointer<KQSettingRealmVC> self(this);
    auto* editor = KQSettingViewController::settingTextVCWithTitle(
        QStringLiteral("修改域名"), QString(), [self](const QString& text) {
            if (self) {
                self->subdomainChosen(text);
            }
        });
    push(editor);
}

void KQSettingRealmVC::subdomainChosen(const QString& text) {
    // An invalid text shows the error and sends nothing, so subdomain and the label stay as they
    // were.
    if (!ValidateTool::validateSubdomain(text)) {
        Toast::showError(QStringLiteral("非法域名"));
        return;
    }
    KQProject& bag = KQProject::project();
    bag.subdomain = text;
    // The bag already holds the text when the request goes out, but subdomain and the label change
    // only in subdomainSaved, after the reply.
    KQHttpClientList::request_UpdateSubdomainWith(
        bag, onReply([this, text](const QJsonObject&) { subdomainSaved(text); }))
        ->guardedBy(this);
}

void KQSettingRealmVC::subdomainSaved(const QString& text) {
    Toast::showSuccess(QStringLiteral("修改成功"));
    subdomain = text;
    showSubdomain();
    // Set once, never changed here again.
    if (naviBar()) {
        // right0 is the edit button set up in viewWillAppear; the null check covers a screen
        // without a navigation bar.
        naviBar()->right0->hide();
    }
}
