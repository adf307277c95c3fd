/*
 * Searches trading records by payment time window and by either item name or order number. The
 * drop-down menu sets the window (index_) and what the text means (gourIndex_). Pressing search or
 * choosing a menu row builds a MoneySearchQuery from both choices and the current text and hands
 * it to the paged list. The list then loads pages through searchPage and tradePage into the table.
 * A pull-down uses a query built at that moment. Focus leaves the search field when a load
 * finishes, the list is dragged, a row is selected, a menu row is chosen or the screen is pressed.
 */
#include "money/KQSMoneySearchVC.h"

#include "platform/DropDownMenu.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/SearchBar.h"
#include "ui/Timestamp_Time.h"

#include <QLineEdit>
#include <QScroller>

namespace {

// Column indices follow the order menuColumns builds; kOrderNumberKind is the row of the second
// column that means order number.
constexpr int kWindowColumn = 0;
constexpr int kTextKindColumn = 1;
constexpr qint64 kOrderNumberKind = 1;

QList<DropDownMenu::Column> menuColumns() {
    QStringList windows;
    // One row per window, in windowDays order, so a chosen row is also an index into windowDays.
    for (int days : KQSMoneySearchVC::windowDays()) {
        windows.append(QStringLiteral("%1天").arg(days));
    }
    return {
        {QStringLiteral("支付时间"), windows, 0},
        {QStringLiteral("商品名称"), {QStringLiteral("商品名称"), QStringLiteral("订单号")}, 0}};
}

} // namespace

const QList<int>& KQSMoneySearchVC::windowDays() {
    static const QList<int> days{7, 30, 90, 180, 365};
    return days;
}

KQSMoneySearchVC::KQSMoneySearchVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSMoneySearchVC"));
}

void KQSMoneySearchVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    topBar_ =
        new SearchBar({QStringLiteral(" 搜索商品名称"), SearchBar::CancelSide::Left, 0}, this);
    connect(topBar_, &SearchBar::searchRequested, this, [this] { textFieldShouldReturn(); });
    connect(topBar_, &SearchBar::cancelled, this, [this] { back(); });

    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    list_ = new Trades(tableView_, &KQSMoneySearchVC::searchPage, &MoneyPayload::tradePage);
    // A search that fails leaves the records found before, and their query for load-more.
    list_->setKeepsRowsUntilReply(true);
    // A pull-down replaces the list, so it may search with the text of this moment.
    connect(list_, &PagedListBase::pulled, this,
            [this] { list_->setQueryForNextRefresh(queryWithIndex(index_)); });
    connect(list_, &PagedListBase::finished, this, &KQSMoneySearchVC::hiddenKay);
    connect(tableView_->scroller(), &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Dragging) {
            hiddenKay();
        }
    });
    connect(tableView_, &TableView::rowSelected, this, &KQSMoneySearchVC::hiddenKay);
    rows_.attach(tableView_, list_->records());

    menu_ = new DropDownMenu(this);
    menu_->setColumns(menuColumns());
    connect(menu_, &DropDownMenu::rowChosen, this, &KQSMoneySearchVC::menuChosen);
}

void KQSMoneySearchVC::layoutContent() {
    topBar_->setGeometry(0, 0, width(), SearchBar::Height);
    menu_->setGeometry(0, kMenuTop, width(), DropDownMenu::Height);
    tableView_->setGeometry(kSideMargin, kListTop, width() - 2 * kSideMargin,
                            height() - kListTop - kSideMargin);
}

void KQSMoneySearchVC::mousePressEvent(QMouseEvent* event) {
    hiddenKay();
    KQSBaesVC::mousePressEvent(event);
}

void KQSMoneySearchVC::hiddenKay() {
    topBar_->searchField()->clearFocus();
}

MoneySearchQuery KQSMoneySearchVC::queryWithIndex(qint64 index) const {
    // An index outside windowDays falls back to the first entry, 7 days; for example, index 2
    // gives 90 days, from stringWithDateDay(-90) to stringWithDateDay(0).
    const qint64 days = windowDays().value(int(index), windowDays().first());
    const QString text = topBar_->text();
    // Only one of item_name and order_id carries the text, and the other is left empty.
    const bool byOrderNumber = gourIndex_ == kOrderNumberKind;
    return {Timestamp_Time::stringWithDateDay(-days), Timestamp_Time::stringWithDateDay(0),
            byOrderNumber ? QString() : text, byOrderNumber ? text : QString()};
}

void KQSMoneySearchVC::createSearchDateWithIndex(qint64 index) {
    list_->setQuery(queryWithIndex(index));
}

void KQSMoneySearchVC::textFieldShouldReturn() {
    createSearchDateWithIndex(index_);
}

void KQSMoneySearchVC::menuChosen(int column, int row) {
    hiddenKay();
    if (column == kWindowColumn) {
        // Choosing in either column searches again at once with both current choices and the
        // current text.
        index_ = row;
    } else if (column == kTextKindColumn) {
        gourIndex_ = row;
    }
    createSearchDateWithIndex(index_);
}

KQRequest* KQSMoneySearchVC::searchPage(const MoneySearchQuery& query, int start, int size,
                                        ReplyBlock done) {
    // Every page, load-more included, writes all four fields from the query the list holds, not
    // from the live text, and overwrites what the unfiltered list cleared.
    KQProject& bag = KQProject::project();
    bag.start_time = query.start_time;
    bag.end_time = query.end_time;
    bag.item_name = query.item_name;
    bag.order_id = query.order_id;
    bag.start = start;
    bag.size = size;
    return KQHttpClientList::getTradingRecordListWithProject(bag, std::move(done));
}
