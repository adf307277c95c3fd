/*
 * Runs the goods search: a search bar with a category button laid over its left end, a paged goods
 * list in a table, and a two-level category menu. Each search sends category_id_ and the bar's
 * text as one query to the paged list, which fetches pages through fetchGoods. Choosing from the
 * menu sets the category and searches again, and pulling the list clears the category for the next
 * refresh.
 */
#include "goods/KQSSearchVC.h"

#include "platform/Assets.h"
#include "service/KQHttpClientList.h"
#include "ui/KQBaseTableView.h"
#include "ui/SearchBar.h"
#include "ui/Style.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kMargin = 12;

QString allCategoriesTitle() {
    return QStringLiteral("选择分组");
}

// Fills the shared KQProject::project() object; the time, status and order fields are emptied so
// values set for other requests do not narrow this search.
KQRequest* fetchGoods(const GoodsSearchQuery& query, int start, int size, ReplyBlock done) {
    KQProject& bag = KQProject::project();
    bag.category_id = query.category_id;
    bag.item_name = query.item_name;
    bag.start_time = QString();
    bag.end_time = QString();
    bag.status = QString();
    bag.orderby = QString();
    bag.start = start;
    bag.size = size;
    return KQHttpClientList::getGoodsListWithProject(bag, std::move(done));
}

QIcon foldIcon() {
    QIcon icon;
    icon.addPixmap(Assets::image(QStringLiteral("kqsSearch_packup")), QIcon::Normal, QIcon::Off);
    icon.addPixmap(Assets::image(QStringLiteral("kqsSearch_an")), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

KQSSearchVC::KQSSearchVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSSearchVC"));
}

void KQSSearchVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    // The bar leaves room at its left for the category button, which lies over it.
    searchBar_ = new SearchBar(
        {QStringLiteral(" 搜索商品名称"), SearchBar::CancelSide::Right, kCategoryButtonWidth},
        this);
    connect(searchBar_, &SearchBar::searchRequested, this, [this] { textFieldShouldReturn(); });
    connect(searchBar_, &SearchBar::cancelled, this, [this] { back(); });

    selectGourpBtn_ = new QPushButton(allCategoriesTitle(), this);
    selectGourpBtn_->setObjectName(QStringLiteral("selectGourpBtn"));
    selectGourpBtn_->setCheckable(true);
    selectGourpBtn_->setFont(Style::systemFont(12));
    selectGourpBtn_->setIcon(foldIcon());
    // Right-to-left puts the fold icon after the title.
    selectGourpBtn_->setLayoutDirection(Qt::RightToLeft);
    selectGourpBtn_->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: white; color: %1; }")
            .arg(Style::rgbText(Style::darkText())));
    // clicked arrives after the checkable button has toggled, so selectgourp reads the new state.
    connect(selectGourpBtn_, &QPushButton::clicked, this, [this] { selectgourp(); });

    tableView_ = new KQBaseTableView(TableView::Style::Plain, this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    // fetchGoods loads the pages, and GoodsPayload::goodsPage takes the goods out of each reply.
    list_ = new Goods(tableView_, fetchGoods, &GoodsPayload::goodsPage);
    // A search that fails leaves the goods found before.
    list_->setKeepsRowsUntilReply(true);
    // A pull sets the query used for the next refresh, without the category.
    connect(list_, &PagedListBase::pulled, this, &KQSSearchVC::dropCategoryFilter);
    connect(list_, &PagedListBase::finished, this, [this] { searchField()->clearFocus(); });
    // Dragging the list takes focus away from the search field.
    connect(tableView_->scroller(), &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Dragging) {
            searchField()->clearFocus();
        }
    });
    rows_.attach(tableView_, list_->records());

    menuView_ = new KQSGoodsSearchMenuView(this);
    menuView_->delegate = this;
    layoutContent();
    // The first search runs with no category and the bar's starting text.
    createSearchDateWithIndex();
}

QLineEdit* KQSSearchVC::searchField() const {
    return searchBar_ ? searchBar_->searchField() : nullptr;
}

void KQSSearchVC::createSearchDateWithIndex(int) {
    list_->setQuery({category_id_, searchBar_->text()});
}

void KQSSearchVC::textFieldShouldReturn() {
    createSearchDateWithIndex();
    searchField()->clearFocus();
}

void KQSSearchVC::selectgourp() {
    if (selectGourpBtn_->isChecked()) {
        menuView_->showMenuSuperView();
    } else {
        menuView_->hiddenMenu();
    }
}

void KQSSearchVC::dropCategoryFilter() {
    category_id_.clear();
    selectGourpBtn_->setText(allCategoriesTitle());
    // The query is stored for the next refresh instead of starting a search here.
    list_->setQueryForNextRefresh({category_id_, searchBar_->text()});
}

void KQSSearchVC::goodsSearchMenuView(KQSGoodsSearchMenuView*,
                                      const KQSOneGoodsCategoryModel& modelOne,
                                      const std::optional<KQSGoodsCategoryModel>& modelTwo) {
    // The button stayed checked while the menu was open; toggling it back and calling selectgourp
    // hides the menu.
    selectGourpBtn_->toggle();
    selectgourp();
    // A second-level choice wins; when there is none, the first-level category's id is used.
    category_id_ = modelTwo ? modelTwo->category_id : modelOne.category_id;
    createSearchDateWithIndex();
    selectGourpBtn_->setText(modelTwo ? modelTwo->name : modelOne.name);
}

void KQSSearchVC::layoutContent() {
    // Layout can run before viewDidLoad has built the widgets.
    if (!tableView_) {
        return;
    }
    const int w = width();
    searchBar_->setGeometry(0, 0, w, SearchBar::Height);
    selectGourpBtn_->setGeometry(0, SearchBar::BandHeight, kCategoryButtonWidth,
                                 SearchBar::BarHeight);
    // Raised so the button stays above the search bar it overlaps.
    selectGourpBtn_->raise();
    // Inset by kMargin on the left, right and bottom, from kListTop down.
    tableView_->setGeometry(kMargin, kListTop, w - 2 * kMargin, height() - kListTop - kMargin);
}
