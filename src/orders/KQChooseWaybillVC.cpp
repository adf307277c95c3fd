/*
 * Lists the express companies, one per grouped section with a 12-point gap between sections. They
 * load through Companies, which is given the table, request and OrderPayload::expressPage, and
 * which is refreshed once when the view loads. Touching a company hands its name and id to
 * chooseReturn and leaves the screen. KQWaybillListCell shows a company's name and keeps its
 * model.
 */
#include "orders/KQChooseWaybillVC.h"

#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/Style.h"

#include <QLabel>

namespace {
constexpr int kRowHeight = 49;
constexpr int kSectionGap = 12;
constexpr int kSideMargin = 12;
constexpr int kTop = 76;
constexpr int kBottomMargin = 24;
constexpr int kNameLeft = 21;
} // namespace

KQWaybillListCell::KQWaybillListCell(QWidget* parent)
    : TableCell(QString::fromLatin1(kIdentifier), parent), leftL(new QLabel(this)) {
    setSelectionStyle(SelectionStyle::None);
    leftL->setObjectName(QStringLiteral("leftL"));
    // Plain text, so a name containing markup characters is shown exactly as written.
    leftL->setTextFormat(Qt::PlainText);
    leftL->setFont(Style::systemFont(15));
    leftL->setStyleSheet(QStringLiteral("color: %1;").arg(Style::rgbText(Style::darkText())));
}

void KQWaybillListCell::setExpressModel(const KQSExpressModel& express) {
    expressModel_ = express;
    leftL->setText(express.name);
    // The name also becomes the accessible name, so assistive tools read out the company.
    setAccessibleName(express.name);
}

void KQWaybillListCell::resizeEvent(QResizeEvent* event) {
    TableCell::resizeEvent(event);
    // Leaves 10 points on the right; a cell narrower than 31 points gets an empty label.
    leftL->setGeometry(kNameLeft, 0, qMax(0, width() - kNameLeft - 10), height());
}

KQChooseWaybillVC::KQChooseWaybillVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQChooseWaybillVC"));
}

void KQChooseWaybillVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    tableView_ = new KQBaseTableView(TableView::Style::Grouped, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setBackgroundColor(Style::background());
    tableView_->setSeparatorsShown(false);
    tableView_->setDataSource(this);
    connect(tableView_, &TableView::rowSelected, this,
            [this](int section, int) { rowSelected(section); });
    list_ = new Companies(tableView_, &KQChooseWaybillVC::request, &OrderPayload::expressPage);
    // The first page is requested as soon as the view loads, not at each appearance.
    list_->refresh();
    tableView_->show();
}

void KQChooseWaybillVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("选择快递"));
}

void KQChooseWaybillVC::layoutContent() {
    tableView_->setGeometry(kSideMargin, kTop, width() - 2 * kSideMargin,
                            height() - kTop - kBottomMargin);
}

KQRequest* KQChooseWaybillVC::request(int start, int size, ReplyBlock done) {
    // Only the paging fields are set on the shared request object before the express list is
    // requested.
    KQProject& bag = KQProject::project();
    bag.size = size;
    bag.start = start;
    return KQHttpClientList::request_ExpressListWith(bag, std::move(done));
}

void KQChooseWaybillVC::rowSelected(int section) {
    // A section outside the current list is ignored.
    if (section < 0 || section >= dataArray().size()) {
        return;
    }
    const KQSExpressModel chosen = dataArray().at(section);
    // chooseReturn may be empty; the screen goes back either way.
    if (chooseReturn) {
        chooseReturn(chosen.name, chosen.company_id);
    }
    back();
}

int KQChooseWaybillVC::numberOfSections(TableView*) {
    return int(dataArray().size());
}

int KQChooseWaybillVC::numberOfRows(TableView*, int) {
    // One row per section, so a company is identified by its section alone.
    return 1;
}

TableCell* KQChooseWaybillVC::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = table->dequeue<KQWaybillListCell>();
    cell->setExpressModel(dataArray().at(indexPath.section));
    return cell;
}

int KQChooseWaybillVC::heightForRow(TableView*, IndexPath) {
    return kRowHeight;
}

int KQChooseWaybillVC::heightForHeader(TableView*, int section) {
    // No band above the first company; 12 points separate each of the others.
    return section == 0 ? 0 : kSectionGap;
}
