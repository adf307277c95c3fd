/*
 * Builds the card of one trading record. The top strip is a button holding the source and an
 * arrow; below it are five caption–value detail lines, two amount lines and a right-aligned income
 * line, with hairlines on top of the last three blocks. The constructor creates every widget once
 * and pairs captions with values in details_ and amounts_. setModel only changes texts, and
 * resizeEvent places everything from the cell width and the fixed block heights. The strip stays
 * disabled until setStripAction gives it an action, which is called with the record last given to
 * setModel.
 */
#include "money/KQSMoneyOrderCell.h"

#include "platform/Assets.h"
#include "ui/MXLabel.h"
#include "ui/PlainLabel.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Shared font size, side inset, caption-to-value gap, arrow side and detail line height in pixels;
// kDetailsPadding moves the detail lines below the strip's hairline.
constexpr int kFontSize = 12;
constexpr int kSideMargin = 12;
constexpr int kCaptionGap = 6;
constexpr int kArrowSize = 16;
constexpr int kLineHeight = 26;
constexpr int kDetailsPadding = 2;

// Value labels default to grey; the strip's source label passes dark text.
QLabel* valueLabel(QWidget* parent, const QString& name, const QColor& colour = Style::greyText()) {
    return makePlainLabel(parent, name, kFontSize, colour);
}

} // namespace

// Initialisers run in header declaration order, where view0 comes before sourceLabel,
// sourceCaption_ and arrow_, so the strip exists before the labels parented to it.
KQSMoneyOrderCell::KQSMoneyOrderCell(QWidget* parent)
    : TableCell(QString::fromLatin1(kIdentifier), parent), view0(new QPushButton(this)),
      sourceLabel(valueLabel(view0, QStringLiteral("sourceLabel"), Style::darkText())),
      postTimerLabel(valueLabel(this, QStringLiteral("postTimerLabel"))),
      orderLabel(new MXLabel(this)), typeLabel(valueLabel(this, QStringLiteral("typeLabel"))),
      traderLabel(valueLabel(this, QStringLiteral("traderLabel"))),
      PayPalLabel(valueLabel(this, QStringLiteral("PayPalLabel"))),
      amountLabel(valueLabel(this, QStringLiteral("amountLabel"))),
      withholdLabel(valueLabel(this, QStringLiteral("withholdLabel"))),
      icomeLabel(makePlainLabel(this, QStringLiteral("icomeLabel"), kFontSize, Style::darkText(),
                                Qt::AlignRight | Qt::AlignVCenter)),
      sourceCaption_(
          makePlainLabel(view0, QStringLiteral("sourceCaption"), kFontSize, Style::darkText())),
      arrow_(new QLabel(view0)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);

    view0->setObjectName(QStringLiteral("view0"));
    view0->setFlat(true);
    view0->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; }"));
    view0->setEnabled(false);
    // Passes the stored copy model_, so the action gets the record from the latest setModel call.
    connect(view0, &QPushButton::clicked, this, [this] {
        if (stripAction_) {
            stripAction_(model_);
        }
    });
    sourceCaption_->setText(QStringLiteral("订单来源:"));
    arrow_->setPixmap(
        Assets::image(QStringLiteral("Setting_iconfont-tiaozhuan"), QSize(kArrowSize, kArrowSize)));
    // Transparent to the mouse, so presses on the caption, source or arrow land on view0.
    for (QWidget* child : {static_cast<QWidget*>(sourceCaption_),
                           static_cast<QWidget*>(sourceLabel), static_cast<QWidget*>(arrow_)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    orderLabel->setObjectName(QStringLiteral("orderLabel"));
    orderLabel->setFont(Style::systemFont(kFontSize));
    orderLabel->setTextFormat(Qt::PlainText);
    // orderLabel is an MXLabel, so it is styled by hand to match the makePlainLabel value labels:
    // the same font size, plain text and grey window text.
    QPalette grey = orderLabel->palette();
    grey.setColor(QPalette::WindowText, Style::greyText());
    orderLabel->setPalette(grey);
    orderLabel->setForegroundRole(QPalette::WindowText);

    // The order of these lists sets the top-to-bottom order used in resizeEvent.
    details_ = {addLine(QStringLiteral("创建时间:"), postTimerLabel),
                addLine(QStringLiteral("订单号:"), orderLabel),
                addLine(QStringLiteral("交易类型:"), typeLabel),
                addLine(QStringLiteral("交易对象:"), traderLabel),
                addLine(QStringLiteral("PayPal账户名:"), PayPalLabel)};
    amounts_ = {addLine(QStringLiteral("交易金额:"), amountLabel),
                addLine(QStringLiteral("扣款金额:"), withholdLabel)};
    hairlines_ = {Widgets::block(this, Style::hairline()), Widgets::block(this, Style::hairline()),
                  Widgets::block(this, Style::hairline())};
    // Starting size only; resizeEvent lays the cell out again whenever the table gives it a real
    // width.
    resize(351, kHeight);
}

// Captions are dark and have no object name; the value label keeps its own colour.
KQSMoneyOrderCell::Line KQSMoneyOrderCell::addLine(const QString& caption, QLabel* value) {
    QLabel* label = makePlainLabel(this, QString(), kFontSize, Style::darkText());
    label->setText(caption);
    return {label, value};
}

// Every label is set on each call, so a reused cell keeps nothing from its previous record.
void KQSMoneyOrderCell::setModel(const KQSMoneyOrderModel& model) {
    model_ = model;
    const QString source = TradeTexts::source(model.source);
    sourceLabel->setText(source);
    view0->setAccessibleName(QStringLiteral("订单来源: %1").arg(source));
    postTimerLabel->setText(model.posttime);
    orderLabel->setText(model.order_id);
    typeLabel->setText(model.type);
    traderLabel->setText(model.trader);
    PayPalLabel->setText(TradeTexts::payPal(model.PayPal));
    amountLabel->setText(TradeTexts::amount(model.amount));
    withholdLabel->setText(TradeTexts::withhold(model.withhold));
    icomeLabel->setText(TradeTexts::income(model.income));
    setAccessibleName(QStringLiteral("%1 %2").arg(model.type, icomeLabel->text()));
}

void KQSMoneyOrderCell::setStripAction(std::function<void(const KQSMoneyOrderModel&)> action) {
    stripAction_ = std::move(action);
    view0->setEnabled(bool(stripAction_));
}

// The caption is sized to its text and the value takes the rest, less the right margin. With width
// 351 and a caption 60 wide, the value starts at 12+60+6 = 78 and is 351-78-12 = 261 wide.
void KQSMoneyOrderCell::placeLine(const Line& line, int top, int height) {
    const int captionWidth = line.caption->fontMetrics().horizontalAdvance(line.caption->text());
    line.caption->setGeometry(kSideMargin, top, captionWidth, height);
    const int valueLeft = kSideMargin + captionWidth + kCaptionGap;
    line.value->setGeometry(valueLeft, top, std::max(0, width() - valueLeft - kSideMargin), height);
}

void KQSMoneyOrderCell::resizeEvent(QResizeEvent* event) {
    TableCell::resizeEvent(event);
    const int w = width();
    view0->setGeometry(0, 0, w, kStripHeight);
    const int captionWidth =
        sourceCaption_->fontMetrics().horizontalAdvance(sourceCaption_->text());
    sourceCaption_->setGeometry(kSideMargin, 0, captionWidth, kStripHeight);
    const int sourceLeft = kSideMargin + captionWidth + kCaptionGap;
    // With width 351, the arrow starts at 351-12-16 = 323 and is centred in the strip at (48-16)/2
    // = 16.
    const int arrowLeft = w - kSideMargin - kArrowSize;
    sourceLabel->setGeometry(sourceLeft, 0, std::max(0, arrowLeft - sourceLeft - kCaptionGap),
                             kStripHeight);
    arrow_->setGeometry(arrowLeft, (kStripHeight - kArrowSize) / 2, kArrowSize, kArrowSize);

    const int detailsTop = kStripHeight;
    // Detail lines start at 48+2 = 50 and step by 26 (50, 76, 102, 128, 154); the last ends at
    // 180, inside the details block, which ends at 48+134 = 182.
    for (int i = 0; i < details_.size(); ++i) {
        placeLine(details_.at(i), detailsTop + kDetailsPadding + i * kLineHeight, kLineHeight);
    }
    const int amountsTop = detailsTop + kDetailsHeight;
    // Integer division splits the amounts block evenly: 50 / 2 = 25 per line.
    const int amountLine = kAmountsHeight / int(amounts_.size());
    for (int i = 0; i < amounts_.size(); ++i) {
        placeLine(amounts_.at(i), amountsTop + i * amountLine, amountLine);
    }
    // The income block starts at 48+134+50 = 232 and ends at 232+48 = 280, which is kHeight.
    const int incomeTop = amountsTop + kAmountsHeight;
    icomeLabel->setGeometry(kSideMargin, incomeTop, w - 2 * kSideMargin, kIncomeHeight);

    // Hairlines lie on the first pixel row of the details, amounts and income blocks (48, 182,
    // 232); tops must hold one entry per hairline, three of each.
    const int tops[] = {detailsTop, amountsTop, incomeTop};
    for (int i = 0; i < hairlines_.size(); ++i) {
        hairlines_.at(i)->setGeometry(0, tops[i], w, 1);
    }
}
