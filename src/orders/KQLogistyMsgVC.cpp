/*
 * Shows a waybill's tracking history as a timeline table below a card with the carrier's name and
 * waybill number. viewDidLoad builds the table first and then asks for the waybill. The reply is
 * parsed into a KQSWayBillModel whose process_list becomes the rows, and the reload that follows
 * builds a new header card from that model. Each row is a logTableViewCell that draws its own dot
 * and line segment and highlights the first entry. Row heights and label frames come ready-made
 * from each LogisticsFrameModel.
 */
#include "orders/KQLogistyMsgVC.h"

#include "orders/OrderWidgets.h"
#include "platform/Assets.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/MXLabel.h"
#include "ui/Style.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

namespace {

constexpr int kMargin = 12;
constexpr int kHeaderHeight = 164;
// x of the vertical timeline drawn in every cell.
constexpr double kTimelineX = 21.5;
const QColor kFirstDot(244, 105, 169);
const QColor kFirstDotBorder(252, 214, 232);
const QColor kFirstText(78, 78, 78);
const QColor kOtherGrey(163, 163, 163);

// A section title of the header card: its picture and its words.
void addCardTitle(QWidget* card, const QString& image, const QString& text, int top) {
    OrderWidgets::label(card, QString(), 15, Qt::black, text)->setGeometry(22, top, 300, 44);
    auto* icon = new QLabel(card);
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    icon->setPixmap(Assets::image(image, QSize(18, 18)));
    // The icon sits 13 points into the 44-point title band, which centres the 18-point picture: 13
    // + 18 + 13 = 44.
    icon->setGeometry(14, top + 13, 18, 18);
}

} // namespace

logTableViewCell::logTableViewCell(QWidget* parent)
    : TableCell(QString::fromLatin1(kIdentifier), parent), titleLabel(new QLabel(this)),
      timeLabel(new QLabel(this)) {
    setSelectionStyle(SelectionStyle::None);
    setFocusPolicy(Qt::NoFocus);
    titleLabel->setObjectName(QStringLiteral("contentLabel"));
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    for (QLabel* label : {titleLabel, timeLabel}) {
        // Plain text keeps tracking content from being read as rich-text markup.
        label->setTextFormat(Qt::PlainText);
        label->setFont(Style::systemFont(LogisticsFrameModel::kFontPoints));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void logTableViewCell::setFrameModel(const LogisticsFrameModel& frame, bool first) {
    first_ = first;
    titleLabel->setText(frame.model().content);
    timeLabel->setText(frame.model().time);
    // Label frames come from the frame model, not from a layout here. toAlignedRect rounds out to
    // whole pixels.
    titleLabel->setGeometry(frame.titleFrame().toAlignedRect());
    timeLabel->setGeometry(frame.timerFrame().toAlignedRect());
    // Only the first row gets the dark text colour; every later row is grey.
    const QString colour = Style::rgbText(first ? kFirstText : kOtherGrey);
    titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    timeLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    setAccessibleName(frame.model().content);
    // Repaints so the dot and line match the new first flag, since a dequeued cell can move
    // between the first row and later rows.
    update();
}

void logTableViewCell::paintEvent(QPaintEvent* event) {
    TableCell::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A hairline along the bottom from x 53 to 16 points short of the right edge: under the text,
    // but not across the timeline.
    painter.fillRect(QRectF(53, height() - 0.5, width() - 16 - 53, 0.5), Style::hairline());
    // On the first row the line starts at 23.5, inside the dot, so nothing runs above the newest
    // entry. Later rows draw it from the top, so the segments join up.
    const double lineTop = first_ ? 23.5 : 0;
    painter.fillRect(QRectF(kTimelineX - 0.5, lineTop, 1, height() - lineTop), kOtherGrey);
    if (first_) {
        painter.setPen(QPen(kFirstDotBorder, 2.75));
        painter.setBrush(kFirstDot);
        // The pen is centred on the ellipse edge. Growing the rect by half the 2.75 pen width
        // (1.375) puts the inner edge of the border on the 11-point dot.
        painter.drawEllipse(QRectF(16, 21, 11, 11).adjusted(-1.375, -1.375, 1.375, 1.375));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOtherGrey);
        painter.drawEllipse(QRectF(18.5, 21.5, 7, 7));
    }
}

KQLogistyMsgVC::KQLogistyMsgVC(const QString& orderId, QWidget* parent)
    : KQSBaesVC(parent), order_id_(orderId) {
    setObjectName(QStringLiteral("KQLogistyMsgVC"));
}

void KQLogistyMsgVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    createTabelView();
    createData();
}

void KQLogistyMsgVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("物流信息"));
}

void KQLogistyMsgVC::createData() {
    // Request parameters go into the shared project object; only order_id is set here.
    KQProject& bag = KQProject::project();
    bag.order_id = order_id_;
    KQHttpClientList::getLogisticsMassagerWithProject(
        bag, onReply([this](const QJsonObject& reply) { waybillArrived(reply); }))
        ->guardedBy(this);
}

void KQLogistyMsgVC::createTabelView() {
    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setBackgroundColor(Style::background());
    tableView_->setSeparatorsShown(false);
    tableView_->setDataSource(this);
    tableView_->reloadData();
    tableView_->show();
}

QWidget* KQLogistyMsgVC::createHeaderView() {
    auto* card = OrderWidgets::block(nullptr, Qt::white, QStringLiteral("logisticsHeader"));
    // Widths come from the table's viewport at the moment the card is built.
    const int w = tableView_->viewport()->width();
    addCardTitle(card, QStringLiteral("iconfont-wodedingdan"), QStringLiteral("    订单内容"), 0);
    OrderWidgets::block(card, Style::hairline())->setGeometry(0, 44, w, 1);
    OrderWidgets::label(card, QString(), 14, Style::darkText(), QStringLiteral("物流公司:"))
        ->setGeometry(14, 50, 70, 24);
    // Before the reply arrives model_ is empty and both values show empty text. The reload in
    // waybillArrived builds a new card that shows them.
    nameLabel = OrderWidgets::label(card, QStringLiteral("nameLabel"), 14, Style::darkText(),
                                    model_ ? model_->company.name : QString());
    nameLabel->setGeometry(86, 50, w - 100, 24);
    OrderWidgets::label(card, QString(), 14, Style::darkText(), QStringLiteral("物流单号:"))
        ->setGeometry(14, 80, 70, 24);
    expressLabel = new MXLabel(model_ ? model_->number : QString(), card);
    expressLabel->setObjectName(QStringLiteral("expressLabel"));
    expressLabel->setFont(Style::systemFont(14));
    expressLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg(Style::rgbText(Style::darkText())));
    expressLabel->setGeometry(86, 80, w - 100, 24);
    OrderWidgets::block(card, Style::hairline())->setGeometry(0, 114, w, 1);
    addCardTitle(card, QStringLiteral("orderwuLiu"), QStringLiteral("    快递跟踪"), 118);
    return card;
}

void KQLogistyMsgVC::waybillArrived(const QJsonObject& reply) {
    // The screen width is passed to the parser along with the reply. A reply that doesn't parse
    // returns early and keeps the current rows and card.
    std::optional<KQSWayBillModel> waybill = KQSWayBillModel::fromReply(reply, width());
    if (!waybill) {
        return;
    }
    model_ = std::move(waybill);
    logArray_ = model_->process_list;
    tableView_->reloadData();
}

void KQLogistyMsgVC::layoutContent() {
    const int top = kNaviBarHeight + kMargin;
    tableView_->setGeometry(kMargin, top, width() - 2 * kMargin, height() - top - kMargin);
}

int KQLogistyMsgVC::numberOfRows(TableView*, int) {
    return int(logArray_.size());
}

TableCell* KQLogistyMsgVC::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = table->dequeue<logTableViewCell>();
    // Row 0 is the first entry of process_list and gets the highlighted dot and text.
    cell->setFrameModel(logArray_.at(indexPath.row), indexPath.row == 0);
    return cell;
}

int KQLogistyMsgVC::heightForRow(TableView*, IndexPath indexPath) {
    // Frame heights can be fractional, and ceil rounds them up so no row is shorter than its
    // frame: 67.2 becomes 68.
    return int(std::ceil(logArray_.at(indexPath.row).heiht()));
}

int KQLogistyMsgVC::heightForHeader(TableView*, int) {
    return kHeaderHeight;
}

// Builds a new card on every call, so nameLabel and expressLabel point at the latest one.
QWidget* KQLogistyMsgVC::viewForHeader(TableView*, int) {
    return createHeaderView();
}
