/*
 * Order search screen: a search bar, a three-column drop-down menu, and a paged table of results
 * grouped by order. The menu's choices are kept in indexOne_, indexTwo_ and indexTheer_.
 * currentQuery combines them with the field text into an OrderSearchQuery, and search hands that
 * to the PagedList, which calls getOrderListData for each page. Each order found is one section,
 * with a row per goods item, and selecting a row pushes that order's detail screen.
 */
#include "orders/KQOrderSearchVC.h"

#include "orders/KQDetailOrderVC.h"
#include "orders/KQSActivistCell.h"
#include "platform/DropDownMenu.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/SearchBar.h"
#include "ui/Style.h"
#include "ui/Timestamp_Time.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScroller>
#include <array>

namespace {

// Days for each window, position for position with windows().
constexpr std::array<qint64, 5> kWindowDays{7, 30, 90, 180, 365};

// The grey gap above every order but the first.
QWidget* gapView() {
    auto* gap = new QWidget;
    gap->setAttribute(Qt::WA_StyledBackground);
    gap->setStyleSheet(QStringLiteral("background: %1;").arg(Style::rgbText(Style::background())));
    return gap;
}

} // namespace

QStringList KQOrderSearchVC::timeKinds() {
    return {QStringLiteral("支付时间"), QStringLiteral("下单时间")};
}

QStringList KQOrderSearchVC::windows() {
    return {QStringLiteral("7天"), QStringLiteral("30天"), QStringLiteral("90天"),
            QStringLiteral("180天"), QStringLiteral("365天")};
}

QStringList KQOrderSearchVC::textKinds() {
    return {QStringLiteral("商品名称"), QStringLiteral("订单号"), QStringLiteral("收货人姓名"),
            QStringLiteral("收货人电话")};
}

// An index out of range falls back to the first window: index 2 gives 90, while 5 or -1 gives 7.
qint64 KQOrderSearchVC::windowDays(qint64 index) {
    return index >= 0 && index < qint64(kWindowDays.size()) ? kWindowDays.at(size_t(index))
                                                            : kWindowDays.front();
}

KQOrderSearchVC::KQOrderSearchVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQOrderSearchVC"));
}

QLineEdit* KQOrderSearchVC::searchField() const {
    return topBar_->searchField();
}

QPushButton* KQOrderSearchVC::rigtBtn() const {
    return topBar_->cancelButton();
}

void KQOrderSearchVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    // The placeholder names the goods whatever text kind is chosen.
    topBar_ = new SearchBar({QStringLiteral(" 搜索商品名称")}, this);
    // The search key starts a search from the field; the cancel button leaves the screen.
    connect(topBar_, &SearchBar::searchRequested, this, [this] { search(); });
    connect(topBar_, &SearchBar::cancelled, this, [this] { back(); });
    buildTable();
    buildMenu();
}

void KQOrderSearchVC::buildMenu() {
    menu_ = new DropDownMenu(this);
    menu_->setObjectName(QStringLiteral("menu"));
    // Each column starts titled with its first entry, matching the zero indices the screen starts
    // with.
    menu_->setColumns({{timeKinds().first(), timeKinds()},
                       {windows().first(), windows()},
                       {textKinds().first(), textKinds()}});
    connect(menu_, &DropDownMenu::rowChosen, this, &KQOrderSearchVC::menuRowChosen);
}

// The table and its pull controls exist from the start, so a pull before the first search
// meets the list's own rules: a pull-down searches as the Search key would, a pull-up has no
// results to extend and sends nothing.
void KQOrderSearchVC::buildTable() {
    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setSeparatorsShown(false);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setRowHeight(KQSActivistCell::kHeight);
    tableView_->setDataSource(this);
    connect(tableView_, &TableView::rowSelected, this, &KQOrderSearchVC::rowSelected);
    connect(tableView_->scroller(), &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Dragging) {
            endEditing();
        }
    });

    list_ = new Orders(tableView_, &KQOrderSearchVC::getOrderListData, &OrderPayload::orderPage);
    // A search that fails leaves the orders found before.
    list_->setKeepsRowsUntilReply(true);
    // Before any search, the first refresh is already set to the initial menu choices and the
    // field's current text.
    list_->setQueryForNextRefresh(currentQuery());
    connect(list_, &PagedListBase::pulled, this,
            [this] { list_->setQueryForNextRefresh(currentQuery()); });
    // When a page request finishes, focus leaves the search field.
    connect(list_, &PagedListBase::finished, this, &KQOrderSearchVC::endEditing);
}

void KQOrderSearchVC::search() {
    list_->setQuery(currentQuery());
}

OrderSearchQuery KQOrderSearchVC::currentQuery() const {
    const qint64 days = windowDays(indexTwo_);
    // The window ends today and starts the chosen number of days earlier. A 30-day choice gives
    // stringWithDateDay(-30) to stringWithDateDay(0).
    return {indexOne_, indexTheer_, searchField()->text(), Timestamp_Time::stringWithDateDay(-days),
            Timestamp_Time::stringWithDateDay(0)};
}

KQRequest* KQOrderSearchVC::getOrderListData(const OrderSearchQuery& query, int start, int size,
                                             ReplyBlock done) {
    // Every field left unset, the status filter among them, goes out as an empty text.
    KQProject& bag = KQProject::project();
    bag.size = size;
    bag.start = start;
    // Time kind 0 fills the payment times; any other value fills the order times.
    if (query.indexOne == 0) {
        bag.payment_start_time = query.from;
        bag.payment_end_time = query.to;
    } else {
        bag.order_start_time = query.from;
        bag.order_end_time = query.to;
    }
    // The text kind picks the one field that carries the text: 0 goods name, 1 order id, 2
    // receiver's name, and 3 or any other value telephone.
    switch (query.indexTheer) {
    case 0:
        bag.item_name = query.text;
        break;
    case 1:
        bag.order_id = query.text;
        break;
    case 2:
        bag.name = query.text;
        break;
    default:
        bag.telephone = query.text;
        break;
    }
    return KQHttpClientList::request_OrderListWith(bag, std::move(done));
}

void KQOrderSearchVC::menuRowChosen(int column, int row) {
    endEditing();
    switch (column) {
    case TimeKind:
        indexOne_ = row;
        break;
    case Window:
        indexTwo_ = row;
        break;
    case TextKind:
        indexTheer_ = row;
        break;
    default:
        // An unknown column changes nothing and sends no request.
        return;
    }
    search();
}

void KQOrderSearchVC::rowSelected(int section, int) {
    // The section is the order's index in the results; selections outside the results are ignored.
    if (section >= 0 && section < dataArray().size()) {
        push(new KQDetailOrderVC(dataArray().at(section).order_id));
    }
}

void KQOrderSearchVC::endEditing() {
    // Moving focus to the screen takes it off the field. The topBar_ check covers calls made
    // before viewDidLoad has created the bar.
    if (topBar_ && searchField()->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void KQOrderSearchVC::mousePressEvent(QMouseEvent* event) {
    endEditing();
    KQSBaesVC::mousePressEvent(event);
}

void KQOrderSearchVC::layoutContent() {
    const int w = width();
    topBar_->setGeometry(0, 0, w, SearchBar::Height);
    menu_->setGeometry(0, SearchBar::Height, w, DropDownMenu::Height);
    // The list starts at the fixed kListTop, below the bar and the menu.
    tableView_->setGeometry(kMargin, kListTop, w - 2 * kMargin, height() - kListTop - kMargin);
}

int KQOrderSearchVC::numberOfSections(TableView*) {
    return int(dataArray().size());
}

int KQOrderSearchVC::numberOfRows(TableView*, int section) {
    return int(dataArray().at(section).item_list.size());
}

TableCell* KQOrderSearchVC::cellForRow(TableView* table, IndexPath indexPath) {
    auto* cell = table->dequeue<KQSActivistCell>();
    cell->setOrderItemModel(dataArray().at(indexPath.section).item(indexPath.row));
    return cell;
}

int KQOrderSearchVC::heightForRow(TableView*, IndexPath) {
    return KQSActivistCell::kHeight;
}

int KQOrderSearchVC::heightForHeader(TableView*, int section) {
    // The first order has no gap above it; every later order gets the 12-point grey gap.
    return section == 0 ? 0 : kGapHeight;
}

QWidget* KQOrderSearchVC::viewForHeader(TableView*, int section) {
    return section == 0 ? nullptr : gapView();
}
