#pragma once

#include <QWidget>

class FormRow;
class KQTextView;
class QLabel;
class QPushButton;

// The form of the shop address editor: the province and city rows, each a button that opens the
// region picker, and the street text.
class KQAddressView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    static constexpr int kDetailMaxLength = 50;
    static inline const QString kChoose = QStringLiteral("请选择");
    static inline const QString kDetailPlaceholder = QStringLiteral("请输入详细地址,不少于5个字");

    explicit KQAddressView(QWidget* parent = nullptr);

    // Puts a region into the province and city rows.
    void setRegion(const QString& province, const QString& city);
    void endEditing();

    QPushButton* provinceBtn;
    QPushButton* consigneeBtn;
    QLabel* proL;
    QLabel* cityL;
    KQTextView* detailAddressV;

signals:
    // Editing of the street text ended (focus left it or the Done key was pressed).
    void detailEditingEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormRow* provinceRow_;
    FormRow* cityRow_;
    QWidget* detailRow_;
    QLabel* detailTitle_;
};
