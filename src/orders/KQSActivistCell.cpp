/*
 * Shows one order item as a table cell: a fixed square picture on the left, four stacked text
 * lines to its right and a one-pixel line along the bottom. setOrderItemModel stores the item and
 * fills the picture and all four texts. markFreeShipping appends to the price text already shown,
 * so it only has an effect after setOrderItemModel, and a later setOrderItemModel replaces it.
 * resizeEvent places the labels from the current width, while the picture keeps the geometry the
 * constructor gave it.
 */
#include "orders/KQSActivistCell.h"

#include "orders/OrderStatus.h"
#include "platform/Assets.h"
#include "platform/ImageView.h"
#include "ui/PlainLabel.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QUrl>

namespace {

constexpr int kPictureSide = 85;
constexpr int kPictureLeft = 22;
constexpr int kPictureTop = 21;
// The text column starts 18 px right of the picture: 22 + 85 + 18 = 125.
constexpr int kTextLeft = kPictureLeft + kPictureSide + 18;
constexpr int kRightMargin = 21;

} // namespace

KQSActivistCell::KQSActivistCell(QWidget* parent)
    : TableCell(QString::fromLatin1(kIdentifier), parent), picture(new ImageView(this)),
      titleLabel(makePlainLabel(this, QStringLiteral("titleLabel"), 15, Style::darkText())),
      inventoryLabel(makePlainLabel(this, QStringLiteral("inventoryLabel"), 13, Style::greyText())),
      salesLabel(makePlainLabel(this, QStringLiteral("salesLabel"), 13, Style::greyText())),
      priceLabel(makePlainLabel(this, QStringLiteral("priceLabel"), 13, Style::darkText())),
      bottomLine(new QWidget(this)) {
    setSelectionStyle(SelectionStyle::None);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setContentMode(ImageView::ContentMode::AspectFill);
    picture->setAutoFillBackground(true);
    QPalette grey = picture->palette();
    grey.setColor(QPalette::Window, Style::greyText());
    picture->setPalette(grey);
    // Set once here and never touched by resizeEvent, so the picture does not move or scale with
    // the cell.
    picture->setGeometry(kPictureLeft, kPictureTop, kPictureSide, kPictureSide);
    Widgets::fillBackground(bottomLine, Style::hairline());
    // Starting size until the table resizes the cell, which then triggers resizeEvent.
    resize(375, kHeight);
}

void KQSActivistCell::setOrderItemModel(const KQOrderItemModel& item) {
    orderItemModel_ = item;
    picture->setImageUrl(QUrl(item.img), Assets::image(QStringLiteral("imagePicture")));
    titleLabel->setText(item.name);
    inventoryLabel->setText(
        QStringLiteral("商品规格: %1").arg(OrderTexts::specValues(item.spec_key)));
    salesLabel->setText(QStringLiteral("商品数量: %1").arg(item.quantity));
    priceLabel->setText(OrderTexts::dollars(item.price));
    setAccessibleName(item.name);
}

void KQSActivistCell::markFreeShipping() {
    // Wraps whatever the label holds, so each call adds the suffix again.
    priceLabel->setText(QStringLiteral("%1(包邮)").arg(priceLabel->text()));
}

void KQSActivistCell::resizeEvent(QResizeEvent* event) {
    TableCell::resizeEvent(event);
    // Clamped at 0 so cells narrower than 146 px (125 + 21) give empty labels instead of negative
    // widths.
    const int textWidth = qMax(0, width() - kTextLeft - kRightMargin);
    const int lineHeight = 18;
    titleLabel->setGeometry(kTextLeft, kPictureTop, textWidth, lineHeight);
    // QRect::bottom() is top + height - 1, hence the + 1 before each gap. Worked through: title
    // 21..38, inventory at 48, sales at 73, price at 88 + 1 + 18 = 107.
    inventoryLabel->setGeometry(kTextLeft, titleLabel->geometry().bottom() + 1 + 9, textWidth, 16);
    salesLabel->setGeometry(kTextLeft, inventoryLabel->geometry().bottom() + 1 + 9, textWidth, 16);
    priceLabel->setGeometry(kTextLeft, salesLabel->geometry().bottom() + 1 + 18, textWidth, 16);
    // Redone on every resize so the line stays on the last pixel row at any height.
    bottomLine->setGeometry(0, height() - 1, width(), 1);
}
