/*
 * Builds the money overview: a white top block with a caption and the income figure, over a plain
 * table of two one-row sections that open the payout account screen or the trading records. At
 * each appearance createData shows the summary cached for the signed-in shop, if there is one, and
 * then asks the server. An object under "data" in the reply replaces both the figure and the
 * cache. showMoney reads the total through MoneySummary's field table and formats it with
 * moneyText. fitMoneyFont then shrinks the font until the text fits the label, so it depends on
 * the width that layoutContent gives the label.
 */
#include "money/KQSMoneyVC.h"

#include "app/ScreenClasses.h"
#include "money/KQSBankCardVC.h"
#include "money/MoneyRowCell.h"
#include "platform/Defaults.h"
#include "service/KQAccountTool.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/PlainLabel.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <optional>

namespace {

constexpr int kTextLeft = 10;
constexpr int kCaptionTop = 33;
constexpr int kCaptionHeight = 15;
constexpr int kCaptionGap = 17;
constexpr int kMoneyHeight = 60;
// fitMoneyFont never goes below this size, so a figure still too wide at 12 points keeps 12
// points.
constexpr int kSmallestMoneyPoints = 12;

// The one member of the money summary the overview reads; numeric text counts as a number.
struct MoneySummary {
    double total = 0;

    // Built on the first call and shared by every mapping afterwards; only "total" is listed, so
    // no other key of the summary is read.
    static const RecordFields<MoneySummary>& fields() {
        static const RecordFields<MoneySummary> table{{"total", &MoneySummary::total}};
        return table;
    }
};

// Empty when no one is signed in; an empty id makes cachedSummary return nothing and cacheSummary
// write nothing.
QString signedInShopId() {
    const std::optional<KQAccount> account = KQAccountTool::account();
    return account ? account->shop_id : QString();
}

// The cached summary, only when it was cached for shopId: another owner's income is never shown.
std::optional<QJsonObject> cachedSummary(const QString& shopId) {
    // Nothing stored converts to an empty map, so a first run gets no shop id match and no cached
    // summary.
    const QVariantMap cache = Defaults::value(KQSMoneyVC::cacheKey()).toMap();
    if (shopId.isEmpty() || cache.value(QStringLiteral("shop_id")).toString() != shopId) {
        return std::nullopt;
    }
    return QJsonObject::fromVariantMap(cache.value(QStringLiteral("data")).toMap());
}

// Overwrites the single entry, so the device keeps only the summary of the last shop that received
// one.
void cacheSummary(const QString& shopId, const QJsonObject& summary) {
    if (shopId.isEmpty()) {
        return;
    }
    Defaults::setValue(KQSMoneyVC::cacheKey(),
                       QVariantMap{{QStringLiteral("shop_id"), shopId},
                                   {QStringLiteral("data"), summary.toVariantMap()}});
}

} // namespace

KQSMoneyVC::KQSMoneyVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSMoneyVC"));
    // Each row's factory runs only when its row is touched, so neither screen exists before then;
    // heightForHeader puts a gap above the second section.
    dataArray_ = {{{QStringLiteral("moneyManager_ka"), QStringLiteral("收款账户"),
                    [] { return new KQSBankCardVC; }}},
                  {{QStringLiteral("moneyManager_order"), QStringLiteral("收支明细"),
                    // Created by name: the trading records come from their own part of this folder.
                    [] { return ScreenClasses::create(QStringLiteral("KQSMoneyOrderVC")); }}}};
}

// Always two decimals: 1234.5 gives "1234.50" and 3 gives "3.00".
QString KQSMoneyVC::moneyText(double dollars) {
    return QString::asprintf("%.2f", dollars);
}

// Both builders run once, before layoutContent places anything; the figure reads kUnknownMoney
// until a summary arrives.
void KQSMoneyVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    createTopView();
    createTableView();
}

void KQSMoneyVC::createTopView() {
    topView_ = Widgets::block(this, Qt::white, QStringLiteral("topView"));
    captionLabel_ = makePlainLabel(topView_, QStringLiteral("captionLabel"), 12, Style::greyText());
    captionLabel_->setText(QStringLiteral("累计收入(美元)"));
    moneyLabel_ =
        makePlainLabel(topView_, QStringLiteral("moneyLabel"), kMoneyPoints, Style::darkText());
    moneyLabel_->setText(kUnknownMoney);
    lineView_ = Widgets::block(topView_, Style::hairline(), QStringLiteral("lineView"));
}

void KQSMoneyVC::createTableView() {
    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setBackgroundColor(Style::background());
    tableView_->setRowHeight(kRowHeight);
    // This screen answers the table's counts, cells and heights from dataArray_.
    tableView_->setDataSource(this);
    connect(tableView_, &TableView::rowSelected, this, [this](int section, int row) {
        didSelectRow({section, row});
    });
    tableView_->reloadData();
}

void KQSMoneyVC::layoutContent() {
    const int w = width();
    topView_->setGeometry(0, kNaviBarHeight, w, kTopHeight);
    captionLabel_->setGeometry(kTextLeft, kCaptionTop, w - 2 * kTextLeft, kCaptionHeight);
    // The caption starts 33 points down and is 15 tall; the figure sits 17 below it, at y = 65
    // within the block.
    moneyLabel_->setGeometry(kTextLeft, kCaptionTop + kCaptionHeight + kCaptionGap,
                             w - 2 * kTextLeft, kMoneyHeight);
    // Half a point, drawn as the thinnest line a pixel allows.
    lineView_->setGeometry(0, kTopHeight - 1, w, 1);
    const int tableTop = kNaviBarHeight + kTopHeight;
    // Clamped so that a window shorter than the bar plus the 143-point block gives an empty table
    // rather than a negative height.
    tableView_->setGeometry(0, tableTop, w, std::max(0, height() - tableTop));
    // Refit on every layout, because the fit depends on the label's width, and that width follows
    // the window.
    fitMoneyFont();
}

void KQSMoneyVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("资金管理"));
    createData();
}

// The cached figure shows at once and the reply overwrites it later; shopId is captured now, so
// the reply is cached under the shop that asked.
void KQSMoneyVC::createData() {
    const QString shopId = signedInShopId();
    if (const std::optional<QJsonObject> cached = cachedSummary(shopId)) {
        showMoney(*cached);
    }
    KQHttpClientList::getmoneyManagerBlock(onReply([this, shopId](const QJsonObject& reply) {
        const QJsonValue data = reply.value(QStringLiteral("data"));
        // A reply without a summary object says nothing about the income: keep what is shown.
        if (data.isObject()) {
            showMoney(data.toObject());
            cacheSummary(shopId, data.toObject());
        }
    }))->guardedBy(this);
}

void KQSMoneyVC::showMoney(const QJsonObject& summary) {
    moneyLabel_->setText(moneyText(RecordMapper::fromJson<MoneySummary>(summary).total));
    fitMoneyFont();
}

// Steps down one point at a time from 60. A text wider than the label at 60 points that first fits
// at 48 ends at 48; a text that never fits stops at 12.
void KQSMoneyVC::fitMoneyFont() {
    int points = kMoneyPoints;
    const QString text = moneyLabel_->text();
    while (points > kSmallestMoneyPoints &&
           QFontMetrics(Style::systemFont(points)).horizontalAdvance(text) > moneyLabel_->width()) {
        --points;
    }
    moneyLabel_->setFont(Style::systemFont(points));
}

void KQSMoneyVC::didSelectRow(IndexPath indexPath) {
    // value() gives a default Row for an index outside dataArray_, and its empty opens makes the
    // touch do nothing.
    const Row row = dataArray_.value(indexPath.section).value(indexPath.row);
    if (row.opens) {
        push(row.opens());
    }
}

int KQSMoneyVC::numberOfSections(TableView*) {
    return int(dataArray_.size());
}

int KQSMoneyVC::numberOfRows(TableView*, int section) {
    return int(dataArray_.value(section).size());
}

TableCell* KQSMoneyVC::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = table->dequeue<MoneyRowCell>();
    // Unlike didSelectRow, this indexes directly; it relies on the table asking only for rows that
    // numberOfRows reported.
    const Row& row = dataArray_[indexPath.section][indexPath.row];
    cell->setObjectName(QStringLiteral("row%1").arg(indexPath.section));
    cell->setRow(row.img, row.title);
    return cell;
}

int KQSMoneyVC::heightForRow(TableView*, IndexPath) {
    return kRowHeight;
}

int KQSMoneyVC::heightForHeader(TableView*, int section) {
    // No band above the first section; a 12-point band separates the second from it.
    return section == 0 ? 0 : kSectionGap;
}
