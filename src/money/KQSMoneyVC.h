#pragma once

#include "app/KQSBaesVC.h"
#include "platform/TableView.h"

#include <QJsonObject>
#include <QList>
#include <functional>

class KQBaseTableView;
class QLabel;

// "资金管理": the shop's cumulative income and the way to the payout account and the trading
// records. The figure is asked for at every appearance; until it arrives the screen shows the
// last figure this device saw for the signed-in shop.
class KQSMoneyVC : public KQSBaesVC, public TableDataSource {
    Q_OBJECT
public:
    // One row of the overview: its picture, its text and the screen it opens.
    struct Row {
        QString img;
        QString title;
        std::function<Screen*()> opens;
    };

    static constexpr int kTopHeight = 143;
    static constexpr int kRowHeight = 60;
    static constexpr int kSectionGap = 12;
    static constexpr int kMoneyPoints = 60;
    // What the figure reads before any is known for the signed-in shop.
    static inline const QString kUnknownMoney = QStringLiteral("--");

    explicit KQSMoneyVC(QWidget* parent = nullptr);

    // The user-defaults entry with the last summary: {"shop_id": ..., "data": {...}}.
    static QString cacheKey() { return QStringLiteral("userMoney"); }
    // Dollars with two decimals and no currency sign, as the dashboard shows them.
    static QString moneyText(double dollars);

    const QList<QList<Row>>& dataArray() const { return dataArray_; }
    KQBaseTableView* tableView() const { return tableView_; }
    QLabel* moneyLabel() const { return moneyLabel_; }

    void createData();
    void didSelectRow(IndexPath indexPath);

    int numberOfSections(TableView* table) override;
    int numberOfRows(TableView* table, int section) override;
    TableCell* cellForRow(TableView* table, IndexPath indexPath) override;
    int heightForRow(TableView* table, IndexPath indexPath) override;
    int heightForHeader(TableView* table, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void layoutContent() override;

private:
    void createTopView();
    void createTableView();
    void showCachedMoney();
    void moneyLoaded(const QJsonObject& reply);
    void showMoney(const QJsonObject& summary);
    void fitMoneyFont();

    QList<QList<Row>> dataArray_;
    QWidget* topView_ = nullptr;
    QLabel* captionLabel_ = nullptr;
    QLabel* moneyLabel_ = nullptr;
    QWidget* lineView_ = nullptr;
    KQBaseTableView* tableView_ = nullptr;
};
