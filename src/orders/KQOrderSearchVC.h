#pragma once

#include "app/KQSBaesVC.h"
#include "orders/KQOrderModel.h"
#include "platform/TableView.h"
#include "ui/PagedList.h"

class DropDownMenu;
class KQBaseTableView;
class QLineEdit;
class QPushButton;
class SearchBar;

// What one order search asks for. The time window is fixed when the search starts, so every page
// of its results belongs to the same window.
struct OrderSearchQuery {
    qint64 indexOne = 0;   // time kind: 0 payment time, 1 order time
    qint64 indexTheer = 0; // text kind: goods name, order number, receiver's name, telephone
    QString text;
    QString from; // date-time text of the window's start
    QString to;   // date-time text of the window's end (the moment the search started)
};

// Finds orders of every status by a text and a time window chosen from the drop-down menu; the
// goods rows of the orders found open the order detail.
class KQOrderSearchVC : public KQSBaesVC, public TableDataSource {
    Q_OBJECT
public:
    static constexpr int kListTop = 120;
    static constexpr int kMargin = 12;
    static constexpr int kGapHeight = 12;

    // The menu's columns, in order; the first row of each is its initial title.
    enum Column { TimeKind, Window, TextKind };
    static QStringList timeKinds();
    static QStringList windows();
    static QStringList textKinds();
    // The time windows in days, in the order of windows().
    static qint64 windowDays(qint64 index);

    using Orders = PagedList<KQOrderModel, OrderSearchQuery>;

    explicit KQOrderSearchVC(QWidget* parent = nullptr);

    // Searches from the first page with the field's text and the menu's choices.
    void search();

    SearchBar* topBar() const { return topBar_; }
    QLineEdit* searchField() const;
    QPushButton* rigtBtn() const;
    DropDownMenu* menu() const { return menu_; }
    KQBaseTableView* tableView() const { return tableView_; }
    Orders* pagedList() const { return list_; }
    const QList<KQOrderModel>& dataArray() const { return list_->records(); }
    qint64 indexOne() const { return indexOne_; }
    qint64 indexTwo() const { return indexTwo_; }
    qint64 indexTheer() const { return indexTheer_; }

    // Table data source.
    int numberOfSections(TableView* table) override;
    int numberOfRows(TableView* table, int section) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    int heightForRow(TableView* table, IndexPath indexPath) override;
    int heightForHeader(TableView* table, int section) override;
    QWidget* viewForHeader(TableView* table, int section) override;

protected:
    void viewDidLoad() override;
    void layoutContent() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static KQRequest* getOrderListData(const OrderSearchQuery& query, int start, int size,
                                       ReplyBlock done);
    OrderSearchQuery currentQuery() const;
    void buildMenu();
    void buildTable();
    void menuRowChosen(int column, int row);
    void rowSelected(int section, int row);
    void endEditing();

    SearchBar* topBar_ = nullptr;
    DropDownMenu* menu_ = nullptr;
    KQBaseTableView* tableView_ = nullptr;
    Orders* list_ = nullptr;
    qint64 indexOne_ = 0;
    qint64 indexTwo_ = 0;
    qint64 indexTheer_ = 0;
};
