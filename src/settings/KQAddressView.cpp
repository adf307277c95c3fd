/*
 * Builds the address form: two choice rows for province and city, whose buttons and value labels
 * are exposed for the controller to wire, and a white block holding a title and the street field.
 * resizeEvent stacks the three rows kRowHeight apart and places the street field right of its
 * title. An event filter on the street field turns its focus loss into detailEditingEnded, which
 * is how endEditing's focus clearing reaches listeners.
 */
#include "settings/KQAddressView.h"

#include "ui/FormRow.h"
#include "ui/KQTextView.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Width of the street title; the text field starts at the side margin plus this.
constexpr int kTitleWidth = 70;
// Gap above and below the text field inside its row.
constexpr int kDetailInset = 4;
} // namespace

KQAddressView::KQAddressView(QWidget* parent)
    : QWidget(parent), provinceRow_(FormRow::choice(QStringLiteral("选择省份"), kChoose, this)),
      cityRow_(FormRow::choice(QStringLiteral("收货地址"), kChoose, this)),
      detailRow_(Widgets::block(this, Qt::white, QStringLiteral("detailRow"))),
      detailTitle_(Widgets::label(detailRow_, QStringLiteral("detailTitle"), FormRow::kFontSize,
                                  Style::darkText(), QStringLiteral("详细地址"))) {
    setObjectName(QStringLiteral("KQAddressView"));
    provinceBtn = provinceRow_->button();
    provinceBtn->setObjectName(QStringLiteral("provinceBtn"));
    consigneeBtn = cityRow_->button();
    consigneeBtn->setObjectName(QStringLiteral("consigneeBtn"));
    proL = provinceRow_->valueLabel();
    proL->setObjectName(QStringLiteral("proL"));
    cityL = cityRow_->valueLabel();
    cityL->setObjectName(QStringLiteral("cityL"));

    detailAddressV = new KQTextView(detailRow_);
    detailAddressV->setObjectName(QStringLiteral("detailAddressV"));
    detailAddressV->setFont(Style::systemFont(FormRow::kFontSize));
    detailAddressV->setFrameShape(QFrame::NoFrame);
    detailAddressV->setTextColor(Style::darkText());
    detailAddressV->setPlaceholderColor(Style::greyText());
    detailAddressV->setPlaceholder(kDetailPlaceholder);
    detailAddressV->setReturnEndsEditing(true);
    detailAddressV->setMaxLength(kDetailMaxLength);
    // The view watches the field's events, so its own eventFilter sees the field's focus loss.
    detailAddressV->installEventFilter(this);
}

void KQAddressView::setRegion(const QString& province, const QString& city) {
    provinceRow_->setValue(province);
    cityRow_->setValue(city);
}

void KQAddressView::endEditing() {
    // A field without focus is left alone; with no focus loss, no detailEditingEnded is emitted.
    if (detailAddressV->hasFocus()) {
        detailAddressV->clearFocus();
    }
}

bool KQAddressView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == detailAddressV && event->type() == QEvent::FocusOut) {
        emit detailEditingEnded();
    }
    // The event is passed on, not consumed, so the field still handles its own focus loss.
    return QWidget::eventFilter(watched, event);
}

void KQAddressView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    provinceRow_->setGeometry(0, 0, w, kRowHeight);
    cityRow_->setGeometry(0, kRowHeight, w, kRowHeight);
    detailRow_->setGeometry(0, 2 * kRowHeight, w, kRowHeight);
    detailTitle_->setGeometry(FormRow::kSideMargin, 0, kTitleWidth, kRowHeight);
    const int textLeft = FormRow::kSideMargin + kTitleWidth;
    // With side margin m, a 375-wide view gives the field width 375 - m - (m + 70) and height 60 -
    // 8 = 52; std::max stops a narrow view from giving a negative width.
    detailAddressV->setGeometry(textLeft, kDetailInset,
                                std::max(0, w - FormRow::kSideMargin - textLeft),
                                kRowHeight - 2 * kDetailInset);
}
