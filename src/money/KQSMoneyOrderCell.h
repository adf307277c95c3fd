#pragma once

#include "money/KQSMoneyOrderModel.h"
#include "platform/TableCell.h"

#include <functional>

class MXLabel;
class QLabel;
class QPushButton;

// The card of one trading record: where the order came from, the trade's details, its amounts
// and the resulting income, in four blocks parted by hairlines.
class KQSMoneyOrderCell : public TableCell {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "ID";
    static constexpr int kHeight = 280;
    static constexpr int kStripHeight = 48;
    static constexpr int kDetailsHeight = 134;
    static constexpr int kAmountsHeight = 50;
    static constexpr int kIncomeHeight = 48;

    explicit KQSMoneyOrderCell(QWidget* parent = nullptr);

    void setModel(const KQSMoneyOrderModel& model);
    const KQSMoneyOrderModel& model() const { return model_; }

    // What a touch on the top strip does with the card's record; without an action the strip
    // takes no touches.
    void setStripAction(std::function<void(const KQSMoneyOrderModel&)> action);

    QPushButton* view0;
    QLabel* sourceLabel;
    QLabel* postTimerLabel;
    MXLabel* orderLabel;
    QLabel* typeLabel;
    QLabel* traderLabel;
    QLabel* PayPalLabel;
    QLabel* amountLabel;
    QLabel* withholdLabel;
    QLabel* icomeLabel;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Line {
        QLabel* caption;
        QLabel* value;
    };
    Line addLine(const QString& caption, QLabel* value);
    void placeLine(const Line& line, int top, int height);

    KQSMoneyOrderModel model_;
    std::function<void(const KQSMoneyOrderModel&)> stripAction_;
    QLabel* sourceCaption_;
    QLabel* arrow_;
    QList<Line> details_;
    QList<Line> amounts_;
    QList<QWidget*> hairlines_;
};
