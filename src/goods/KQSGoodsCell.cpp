/*
 * Goods row widget: a 44-high top band with the group path and the modification time over a
 * hairline, then a 110-point square picture beside the title, stock, sales and price. setModel
 * fills the labels, and resizeEvent places every child from the current width using fixed
 * constants, so the layout follows the table's width.
 */
#include "goods/KQSGoodsCell.h"

#include "platform/Assets.h"
#include "platform/ImageView.h"
#include "ui/PlainLabel.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QUrl>

namespace {

constexpr int kMargin = 12;
constexpr int kBandHeight = 44;
constexpr int kTimeWidth = 140;
constexpr int kPictureSide = 110;
// 13 points below the band's hairline, i.e. y 57.
constexpr int kPictureTop = kBandHeight + 13;
// 12 + 110 + 12 = 134, the left edge of the text beside the picture.
constexpr int kTextLeft = kMargin + kPictureSide + kMargin;

} // namespace

KQSGoodsCell::KQSGoodsCell(QWidget* parent)
    : TableCell(QString::fromLatin1(kIdentifier), parent),
      groupLabel(makePlainLabel(this, QStringLiteral("groupLabel"), 13, Style::greyText())),
      timeLabel(makePlainLabel(this, QStringLiteral("timeLabel"), 13, Style::greyText())),
      line(new QWidget(this)), picture(new ImageView(this)),
      titleLabel(makePlainLabel(this, QStringLiteral("titleLabel"), 15, Style::darkText())),
      inventoryLabel(makePlainLabel(this, QStringLiteral("inventoryLabel"), 13, Style::greyText())),
      salesLabel(makePlainLabel(this, QStringLiteral("salesLabel"), 13, Style::greyText())),
      priceLabel(makePlainLabel(this, QStringLiteral("priceLabel"), 15, Style::selectedRed())) {
    setSelectionStyle(SelectionStyle::None);
    timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->setObjectName(QStringLiteral("line"));
    Widgets::fillBackground(line, Style::hairline());
    picture->setObjectName(QStringLiteral("picture"));
    picture->setContentMode(ImageView::ContentMode::AspectFill);
    // Starting size until the table resizes the cell.
    resize(351, kHeight);
}

void KQSGoodsCell::setModel(const KQSGoodsModel& model) {
    model_ = model;
    groupLabel->setText(groupText(model));
    timeLabel->setText(model.lmodify);
    // The imagePicture asset is passed alongside the URL as its fallback image.
    picture->setImageUrl(QUrl(model.img), Assets::image(QStringLiteral("imagePicture")));
    titleLabel->setText(model.name);
    inventoryLabel->setText(QStringLiteral("库存: %1").arg(model.inventory));
    salesLabel->setText(QStringLiteral("销量: %1").arg(model.sale_count));
    // Two decimals, e.g. price 5 shows as "US$5.00".
    priceLabel->setText(QStringLiteral("US$%1").arg(model.price, 0, 'f', 2));
    setAccessibleName(model.name);
}

QString KQSGoodsCell::groupText(const KQSGoodsModel& model) {
    const QList<KQSGoodsCategoryModel>& categories = model.category_list;
    QString group;
    // Only the first two categories are used, e.g. "A>B"; further ones are ignored.
    if (categories.size() >= 2) {
        group = categories.at(0).name + QLatin1Char('>') + categories.at(1).name;
    } else if (categories.size() == 1) {
        group = categories.first().name;
    } else {
        // With no categories and an empty gourp the group reads 全部.
        group = model.gourp.isEmpty() ? QStringLiteral("全部") : model.gourp;
    }
    return QStringLiteral("所属分组: %1").arg(group);
}

void KQSGoodsCell::resizeEvent(QResizeEvent* event) {
    TableCell::resizeEvent(event);
    const int w = width();
    // e.g. width 351 gives 351 − 134 − 12 = 205, so stock and sales get 102 each.
    const int textWidth = qMax(0, w - kTextLeft - kMargin);
    // At width 351 the group gets 351 − 36 − 140 = 175 and the time starts at x 199.
    groupLabel->setGeometry(kMargin, 0, qMax(0, w - 3 * kMargin - kTimeWidth), kBandHeight);
    timeLabel->setGeometry(w - kMargin - kTimeWidth, 0, kTimeWidth, kBandHeight);
    line->setGeometry(kMargin, kBandHeight, qMax(0, w - 2 * kMargin), 1);
    picture->setGeometry(kMargin, kPictureTop, kPictureSide, kPictureSide);
    titleLabel->setGeometry(kTextLeft, kPictureTop, textWidth, 40);
    inventoryLabel->setGeometry(kTextLeft, kPictureTop + 50, textWidth / 2, 18);
    salesLabel->setGeometry(kTextLeft + textWidth / 2, kPictureTop + 50, textWidth / 2, 18);
    // Bottom-aligned with the picture: 57 + 110 − 22 = 145.
    priceLabel->setGeometry(kTextLeft, kPictureTop + kPictureSide - 22, textWidth, 22);
}
