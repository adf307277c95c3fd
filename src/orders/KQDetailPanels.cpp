/*
 * Builds the read-only panels of an order's detail screen: a foldable goods panel, a foldable
 * order information panel and an order progress panel. Each panel creates all its children in its
 * constructor from the models it is given, sizes itself to a width of 375, and places the children
 * at fixed coordinates in resizeEvent. foldHeader gives both foldable panels the same 48-point
 * header and hands back its KQFoldButton. The goods panel stacks one KQDetailMsgBtmView per item
 * above a logistics row, and heightFor derives the panel's height from the item count.
 */
#include "orders/KQDetailPanels.h"

#include "orders/OrderStatus.h"
#include "orders/OrderWidgets.h"
#include "platform/Assets.h"
#include "platform/ImageView.h"
#include "ui/Style.h"

#include <QLabel>
#include <QUrl>

namespace {

const QColor kMidGrey(102, 102, 102);
const QColor kFoldRed(255, 101, 101);
// Left and right margin shared by every panel; text starts at this x, and inner widths subtract it
// on both sides.
constexpr int kInset = 15;
// Width of the fold button; the resizeEvents place it 5 points in from the header's right edge.
constexpr int kFoldWidth = 70;

// The 48-point header of a foldable panel: its title at the left, the fold button at the right.
QWidget* foldHeader(QWidget* panel, const QString& titleText, KQFoldButton*& button) {
    auto* header = new QWidget(panel);
    header->setObjectName(QStringLiteral("messageBG"));
    OrderWidgets::label(header, QStringLiteral("headerTitle"), 13, kMidGrey, titleText)
        ->setGeometry(kInset, 0, 200, KQDetailProductMsgView::kHeaderHeight);
    // The new button goes back through the reference, so the panel's messageBtn member is set
    // while messageBG is still being initialised. It has no geometry until the panel's resizeEvent
    // runs.
    button = new KQFoldButton(header);
    return header;
}

// Lets a label wrap over several lines and keeps its text at the top left of its fixed box, for
// long names, addresses and messages.
QLabel* wrapped(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

KQFoldButton::KQFoldButton(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("messageBtn"));
    setFont(Style::systemFont(13));
    // Right-to-left direction puts the icon after the text, so the arrow sits to the right of the
    // word.
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
            .arg(Style::rgbText(kFoldRed)));
    setIconSize(QSize(12, 12));
    // A new button starts selected, showing the first arrow image and 收起.
    setSelected(true);
}

// Stores the state and always swaps icon and text together: selected gives one image with 收起,
// unselected the other image with 展开.
void KQFoldButton::setSelected(bool selected) {
    selected_ = selected;
    setIcon(Assets::icon(selected ? QStringLiteral("orderManager_shang")
                                  : QStringLiteral("orderManager_xia")));
    setText(selected ? QStringLiteral("收起") : QStringLiteral("展开"));
}

// One goods row built from an item. Quantity, discount and unit price are put into fixed captions,
// the last two through OrderTexts::dollars, and statusText is shown unchanged below the picture.
KQDetailMsgBtmView::KQDetailMsgBtmView(const KQOrderItemModel& item, const QString& statusText,
                                       QWidget* parent)
    : QWidget(parent), iconV(new ImageView(this)),
      title(wrapped(
          OrderWidgets::label(this, QStringLiteral("title"), 15, Style::darkText(), item.name))),
      number(OrderWidgets::label(this, QStringLiteral("number"), 13, Style::greyText(),
                                 QStringLiteral("数量:%1").arg(item.quantity))),
      discount(OrderWidgets::label(
          this, QStringLiteral("discount"), 13, Style::greyText(),
          QStringLiteral("优惠:%1").arg(OrderTexts::dollars(item.discount_amount)))),
      status(OrderWidgets::label(this, QStringLiteral("status"), 12, kMidGrey, statusText)),
      price(OrderWidgets::label(this, QStringLiteral("price"), 13, Style::darkText(),
                                QStringLiteral("单价:%1").arg(OrderTexts::dollars(item.price)))),
      line_(OrderWidgets::block(this, Style::hairline())) {
    setObjectName(QStringLiteral("itemView"));
    iconV->setObjectName(QStringLiteral("iconV"));
    iconV->setContentMode(ImageView::ContentMode::AspectFill);
    // Loads the picture from item.img, passing a placeholder image with the request.
    iconV->setImageUrl(QUrl(item.img), Assets::image(QStringLiteral("imagePicture")));
    // Caps the wrapped title at the 40 points resizeEvent gives it, so a long name can't make the
    // label taller.
    title->setMaximumHeight(40);
}

void KQDetailMsgBtmView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The text column starts to the right of the 90-point picture plus a 12-point gap: 15 + 90 +
    // 12 = 117. qMax keeps the width at zero instead of negative when the row is narrower than
    // 132.
    const int textLeft = kInset + 90 + 12;
    const int textWidth = qMax(0, width() - textLeft - kInset);
    iconV->setGeometry(kInset, 15, 90, 90);
    title->setGeometry(textLeft, 15, textWidth, 40);
    number->setGeometry(textLeft, 60, textWidth, 18);
    discount->setGeometry(textLeft, 84, textWidth, 18);
    // Discount and price share one box at y 84. Discount reads from the left, and price, aligned
    // right on the next line, reads from the right edge of the same row.
    price->setGeometry(textLeft, 84, textWidth, 18);
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The status line spans the full inner width below the picture, whose bottom is at 15 + 90 =
    // 105.
    status->setGeometry(kInset, 120, width() - 2 * kInset, 30);
    line_->setGeometry(0, height() - 1, width(), 1);
}

// Makes one KQDetailMsgBtmView per item inside bottomV, each showing the same statusText, plus a
// flat logistics button below them.
KQDetailProductMsgView::KQDetailProductMsgView(const QList<KQOrderItemModel>& items,
                                               const QString& statusText,
                                               const KQOrderWaybillNewsModel& waybill,
                                               bool showsLogistics, QWidget* parent)
    : QWidget(parent), messageBG(foldHeader(this, QStringLiteral("商品信息"), messageBtn)),
      bottomV(new QWidget(this)), orderModelArr(items), receiveBG(new QPushButton(bottomV)),
      receiveL(OrderWidgets::label(receiveBG, QStringLiteral("receiveL"), 12, kMidGrey)),
      time(OrderWidgets::label(receiveBG, QStringLiteral("time"), 12, kMidGrey)),
      headerLine_(OrderWidgets::block(this, Style::hairline())), arrow_(new QLabel(receiveBG)) {
    setObjectName(QStringLiteral("productMsg"));
    OrderWidgets::fillBackground(this, Qt::white);
    bottomV->setObjectName(QStringLiteral("bottomV"));
    for (const KQOrderItemModel& item : items) {
        ViewArray.append(new KQDetailMsgBtmView(item, statusText, bottomV));
    }
    receiveBG->setObjectName(QStringLiteral("receiveBG"));
    receiveBG->setAccessibleName(QStringLiteral("查看物流"));
    receiveBG->setFlat(true);
    receiveBG->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; }"));
    // A waybill with empty content shows a no-logistics text instead of an empty row.
    receiveL->setText(waybill.content.isEmpty() ? QStringLiteral("暂无物流信息") : waybill.content);
    receiveL->setWordWrap(true);
    time->setText(OrderTexts::timeText(waybill.posttime));
    arrow_->setPixmap(Assets::image(QStringLiteral("Setting_iconfont-tiaozhuan"), QSize(16, 16)));
    // These three children let mouse events pass through, so a press anywhere in the logistics row
    // reaches receiveBG itself.
    for (QWidget* child : {static_cast<QWidget*>(receiveL), static_cast<QWidget*>(time),
                           static_cast<QWidget*>(arrow_)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // When showsLogistics is false the logistics row is hidden, and heightFor leaves its height
    // out.
    receiveBG->setVisible(showsLogistics);
    // The width is fixed at 375. With 2 items and logistics shown, the height is 2 ×
    // KQDetailMsgBtmView::kHeight + kHeaderHeight + kLogisticsHeight.
    resize(375, heightFor(int(items.size()), showsLogistics));
}

// Height of a whole goods panel: one row height per item, the header, and the logistics row only
// when it is shown. Zero items gives just the header, plus the logistics row if shown.
int KQDetailProductMsgView::heightFor(int items, bool showsLogistics) {
    return KQDetailMsgBtmView::kHeight * items + kHeaderHeight +
           (showsLogistics ? kLogisticsHeight : 0);
}

void KQDetailProductMsgView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    messageBG->setGeometry(0, 0, w, kHeaderHeight);
    messageBtn->setGeometry(w - kFoldWidth - 5, 0, kFoldWidth, kHeaderHeight);
    headerLine_->setGeometry(0, kHeaderHeight - 1, w, 1);
    const int bodyHeight = KQDetailMsgBtmView::kHeight * int(ViewArray.size()) + kLogisticsHeight;
    bottomV->setGeometry(0, kHeaderHeight, w, bodyHeight);
    // Row i sits at i × kHeight from the top of bottomV, so the rows stack without gaps. The
    // logistics button starts right after the last row.
    for (int i = 0; i < ViewArray.size(); ++i) {
        ViewArray[i]->setGeometry(0, KQDetailMsgBtmView::kHeight * i, w,
                                  KQDetailMsgBtmView::kHeight);
    }
    receiveBG->setGeometry(0, KQDetailMsgBtmView::kHeight * int(ViewArray.size()), w,
                           kLogisticsHeight);
    // Both text lines leave 24 points on the right for the 16-point arrow and its gap.
    receiveL->setGeometry(kInset, 10, w - 2 * kInset - 24, 32);
    time->setGeometry(kInset, 44, w - 2 * kInset - 24, 16);
    // Centres the 16-point arrow vertically in the logistics row.
    arrow_->setGeometry(w - kInset - 16, (kLogisticsHeight - 16) / 2, 16, 16);
}

// Fills fixed captions from the order: id, buyer nickname, receiver name and phone, both address
// lines, and the buyer's message, or a no-message text when it is empty.
KQDetailOrderMsgView::KQDetailOrderMsgView(const KQOrderModel& order, QWidget* parent)
    : QWidget(parent), messageBG(foldHeader(this, QStringLiteral("订单信息"), messageBtn)),
      bottomV(new QWidget(this)),
      orderNum(OrderWidgets::label(bottomV, QStringLiteral("orderNum"), 14, Style::darkText(),
                                   QStringLiteral("订单编号: %1").arg(order.order_id))),
      buyer(OrderWidgets::label(bottomV, QStringLiteral("buyer"), 14, Style::darkText(),
                                QStringLiteral("买家: %1").arg(order.buyer.nickname))),
      getter(OrderWidgets::label(bottomV, QStringLiteral("getter"), 14, Style::darkText(),
                                 QStringLiteral("收货人: %1").arg(order.address.name))),
      phone(OrderWidgets::label(bottomV, QStringLiteral("phone"), 14, Style::darkText(),
                                order.address.telephone)),
      address(wrapped(OrderWidgets::label(bottomV, QStringLiteral("address"), 14, kMidGrey,
                                          order.address.detail_address))),
      address2(wrapped(OrderWidgets::label(bottomV, QStringLiteral("address2"), 14, kMidGrey,
                                           order.address.detail_address2))),
      buyMsg(wrapped(OrderWidgets::label(bottomV, QStringLiteral("buyMsg"), 14, kMidGrey,
                                         order.message.isEmpty() ? QStringLiteral("暂无留言")
                                                                 : order.message))),
      headerLine_(OrderWidgets::block(this, Style::hairline())),
      buyMsgCaption_(OrderWidgets::label(bottomV, QString(), 14, Style::darkText(),
                                         QStringLiteral("买家留言: "))) {
    setObjectName(QStringLiteral("orderMsg"));
    OrderWidgets::fillBackground(this, Qt::white);
    bottomV->setObjectName(QStringLiteral("bottomV"));
    phone->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(375, kHeight);
}

void KQDetailOrderMsgView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int inner = w - 2 * kInset;
    messageBG->setGeometry(0, 0, w, KQDetailProductMsgView::kHeaderHeight);
    messageBtn->setGeometry(w - kFoldWidth - 5, 0, kFoldWidth,
                            KQDetailProductMsgView::kHeaderHeight);
    headerLine_->setGeometry(0, KQDetailProductMsgView::kHeaderHeight - 1, w, 1);
    bottomV->setGeometry(0, KQDetailProductMsgView::kHeaderHeight, w, kBodyHeight);
    orderNum->setGeometry(kInset, 12, inner, 22);
    buyer->setGeometry(kInset, 40, inner, 22);
    getter->setGeometry(kInset, 68, inner / 2, 22);
    // The receiver's name takes the left half and the phone the right half. inner - inner / 2
    // gives the phone the odd point: an inner width of 345 splits as 172 + 173.
    phone->setGeometry(kInset + inner / 2, 68, inner - inner / 2, 22);
    address->setGeometry(kInset, 96, inner, 38);
    address2->setGeometry(kInset, 136, inner, 38);
    buyMsgCaption_->setGeometry(kInset, 180, 72, 22);
    // The message text starts after the 72-point caption and sits 2 points lower, so its first
    // line lines up with the caption.
    buyMsg->setGeometry(kInset + 72, 182, inner - 72, 40);
}

KQDetailOrderProgressView::KQDetailOrderProgressView(const QList<KQOrderStatusDetailModel>& history,
                                                     QWidget* parent)
    : QWidget(parent), title(OrderWidgets::label(this, QStringLiteral("title"), 15,
                                                 Style::darkText(), QStringLiteral("订单进度"))),
      order(OrderWidgets::label(this, QStringLiteral("order"), 12, kMidGrey)),
      apply(OrderWidgets::label(this, QStringLiteral("apply"), 12, kMidGrey)),
      finshApply(OrderWidgets::label(this, QStringLiteral("finshApply"), 12, kMidGrey)),
      jiesuan(OrderWidgets::label(this, QStringLiteral("jiesuan"), 12, kMidGrey)) {
    setObjectName(QStringLiteral("progress"));
    OrderWidgets::fillBackground(this, Qt::white);
    title->setGeometry(kInset, 12, 200, 24);
    // Each step has a fixed place 28 points below the one before and starts hidden. A step with no
    // history leaves a blank line at its place, and the rows below it don't move up.
    const QList<QPair<QLabel*, int>> rows{
        {order, 48}, {apply, 76}, {finshApply, 104}, {jiesuan, 132}};
    for (const auto& [label, top] : rows) {
        label->setGeometry(kInset, top, 320, 18);
        label->hide();
    }
    const QList<std::tuple<QString, QLabel*, QString>> entries{
        {"payment", order, "买家下单: %1"},
        {"payment-done", apply, "付款至平台: %1"},
        {"deliver", finshApply, "商家发货: %1"},
        {"balance", jiesuan, "结算货款: %1"}};
    // Each history entry fills and shows the label of its status. Statuses not in the table are
    // ignored, and a status that comes twice keeps the time of the later entry.
    for (const KQOrderStatusDetailModel& entry : history) {
        for (const auto& [status, label, format] : entries) {
            if (entry.status == status) {
                label->setText(format.arg(OrderTexts::timeText(entry.posttime)));
                label->show();
            }
        }
    }
    resize(375, kHeight);
}
