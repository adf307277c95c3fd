#pragma once

#include "app/KQSBaesVC.h"
#include "money/KQSMoneyOrderModel.h"
#include "money/MoneyOrderRows.h"
#include "ui/PagedList.h"

class DropDownMenu;
class KQBaseTableView;
class SearchBar;

// What one trading-record search asks for. The window's ends are fixed when the search starts, so
// that its later pages belong to the same window.
struct MoneySearchQuery {
    QString start_time;
    QString end_time;
    QString item_name;
    QString order_id;
};

// The trading record search: a time window of 7 to 365 days and a text that is either a goods
// name or an order number. Nothing is asked until the owner searches.
class KQSMoneySearchVC : public KQSBaesVC {
    Q_OBJECT
public:
    static constexpr int kMenuTop = 64;
    static constexpr int kListTop = 120;
    static constexpr int kSideMargin = 12;

    using Trades = PagedList<KQSMoneyOrderModel, MoneySearchQuery>;

    // The windows of the menu's first column, in days.
    static const QList<int>& windowDays();

    explicit KQSMoneySearchVC(QWidget* parent = nullptr);

    // Searches from the first page with the window of index and the field's text, read as
    // gourIndex() says.
    void createSearchDateWithIndex(qint64 index);
    // Ends editing: the keyboard goes away.
    void hiddenKay();

    qint64 index() const { return index_; }
    qint64 gourIndex() const { return gourIndex_; }
    const QList<KQSMoneyOrderModel>& dataArray() const { return list_->records(); }
    Trades* pagedList() const { return list_; }
    SearchBar* topBar() const { return topBar_; }
    DropDownMenu* menu() const { return menu_; }
    KQBaseTableView* tableView() const { return tableView_; }

protected:
    void viewDidLoad() override;
    void layoutContent() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    MoneySearchQuery queryWithIndex(qint64 index) const;
    void textFieldShouldReturn();
    void menuChosen(int column, int row);
    static KQRequest* searchPage(const MoneySearchQuery& query, int start, int size,
                                 ReplyBlock done);

    qint64 index_ = 0;
    qint64 gourIndex_ = 0;
    MoneyOrderRows rows_;
    SearchBar* topBar_ = nullptr;
    DropDownMenu* menu_ = nullptr;
    KQBaseTableView* tableView_ = nullptr;
    Trades* list_ = nullptr;
};
