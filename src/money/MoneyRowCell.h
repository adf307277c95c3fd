#pragma once

#include "platform/TableCell.h"

class QLabel;

// A row of the money overview: picture, title and the disclosure arrow.
class MoneyRowCell : public TableCell {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "MoneyRowCell";

    explicit MoneyRowCell(QWidget* parent = nullptr);

    QLabel* iconView;
    QLabel* titleLabel;
    QLabel* arrowView;

    void setRow(const QString& img, const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
