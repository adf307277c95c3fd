#pragma once

#include "app/KQSBaesVC.h"
#include "money/KQSMoneyOrderModel.h"
#include "money/MoneyOrderRows.h"
#include "ui/PagedList.h"

class KQBaseTableView;

// "收支明细": every income and expense record of the shop, newest first, ten a page, as cards
// whose top strip opens the order's detail.
class KQSMoneyOrderVC : public KQSBaesVC {
    Q_OBJECT
public:
    static constexpr int kSideMargin = 12;
    static constexpr int kListTop = 76;

    using Trades = PagedList<KQSMoneyOrderModel>;

    explicit KQSMoneyOrderVC(QWidget* parent = nullptr);

    // The search button: pushes the trading record search.
    void search();
    // The strip of a card: the order's detail, or nothing for a record without an order number.
    void gotoDetail(const KQSMoneyOrderModel& record);

    const QList<KQSMoneyOrderModel>& dataArray() const { return list_->records(); }
    Trades* pagedList() const { return list_; }
    KQBaseTableView* tableView() const { return tableView_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void layoutContent() override;

private:
    static KQRequest* createData(int start, int size, ReplyBlock done);

    MoneyOrderRows rows_;
    KQBaseTableView* tableView_ = nullptr;
    Trades* list_ = nullptr;
};
