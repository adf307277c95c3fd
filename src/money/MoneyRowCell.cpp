/*
 * Draws one row of the money overview: a 22-point icon and a title on the left and a 16-point
 * arrow on the right, all centred vertically and placed again on every resize.
 */
#include "money/MoneyRowCell.h"

#include "platform/Assets.h"
#include "ui/PlainLabel.h"
#include "ui/Style.h"

#include <QLabel>

namespace {
constexpr int kIconLeft = 15;
constexpr int kIconSide = 22;
// The title starts 12 points right of the icon: 15 + 22 + 12 = 49.
constexpr int kTitleLeft = kIconLeft + kIconSide + 12;
constexpr int kArrowSide = 16;
constexpr int kArrowRight = 12;
} // namespace

MoneyRowCell::MoneyRowCell(QWidget* parent)
    : TableCell(QString::fromLatin1(kIdentifier), parent), iconView(new QLabel(this)),
      titleLabel(makePlainLabel(this, QStringLiteral("titleLabel"), 15, Style::darkText())),
      arrowView(new QLabel(this)) {
    setSelectionStyle(SelectionStyle::None);
    iconView->setObjectName(QStringLiteral("iconView"));
    arrowView->setObjectName(QStringLiteral("arrowView"));
    arrowView->setPixmap(Assets::image(QStringLiteral("Setting_iconfont-tiaozhuan")));
    for (QWidget* child : {iconView, titleLabel, arrowView}) {
        // Presses pass through the children to the cell, so a touch anywhere on the row reaches
        // the cell.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void MoneyRowCell::setRow(const QString& img, const QString& title) {
    iconView->setPixmap(Assets::image(img, QSize(kIconSide, kIconSide)));
    titleLabel->setText(title);
}

void MoneyRowCell::resizeEvent(QResizeEvent* event) {
    TableCell::resizeEvent(event);
    const int h = height();
    iconView->setGeometry(kIconLeft, (h - kIconSide) / 2, kIconSide, kIconSide);
    const int arrowLeft = width() - kArrowRight - kArrowSide;
    arrowView->setGeometry(arrowLeft, (h - kArrowSide) / 2, kArrowSide, kArrowSide);
    // The title fills the space up to the arrow. On a 375-point row the arrow starts at 347 and
    // the title is 298 wide; a row too narrow gives width 0 instead of a negative one.
    titleLabel->setGeometry(kTitleLeft, 0, std::max(0, arrowLeft - kTitleLeft), h);
}
