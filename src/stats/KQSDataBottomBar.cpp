/*
 * Builds three tab buttons from the kind table into an exclusive button group whose ids are their
 * indices, with the first one checked. A touch reaches clickedWithBtn through idClicked and is
 * forwarded to the index callback. clickedChangIndexBtn checks a tab from code without calling
 * that callback. Resizing splits the width evenly among the buttons.
 */
#include "stats/KQSDataBottomBar.h"

#include "app/TabBarButton.h"
#include "stats/StatsLook.h"

#include <QButtonGroup>

namespace {

struct Kind {
    const char* title;
    const char* icon;
    const char* selectedIcon;
};

const Kind kKinds[] = {
    {"访客", "DataStatistics_man_nor", "DataStatistics_man_select"},
    {"订单", "DataStatistics_order_nor", "DataStatistics_order_select"},
    {"营收", "DataStatistics_money_nor", "DataStatistics_money_select"},
};

TabBarButton::Look kindLook() {
    TabBarButton::Look look;
    look.iconTop = 6;
    look.iconSize = QSize(25, 25);
    look.titlePoints = 12;
    look.titleHeight = 12;
    look.selectedColour = StatsLook::red();
    return look;
}

} // namespace

KQSDataBottomBar::KQSDataBottomBar(QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("bottomBar"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    for (const Kind& kind : kKinds) {
        auto* button = new TabBarButton(QString::fromUtf8(kind.title), kind.icon, kind.selectedIcon,
                                        kindLook(), this);
        // The id and the object name both come from btns_.size() before the append, so they are 0,
        // 1 and 2 in table order.
        button->setObjectName(QStringLiteral("kindTab%1").arg(btns_.size()));
        group_->addButton(button, int(btns_.size()));
        btns_ << button;
    }
    // idClicked is emitted for touches, including a touch on the tab that is already checked.
    // setChecked in select() does not emit it.
    connect(group_, &QButtonGroup::idClicked, this, &KQSDataBottomBar::clickedWithBtn);
    select(0);
}

int KQSDataBottomBar::selectedIndex() const {
    return group_->checkedId();
}

void KQSDataBottomBar::clickedWithBtn(int k) {
    if (index) {
        index(k);
    }
}

void KQSDataBottomBar::clickedChangIndexBtn(int k) {
    select(k);
}

void KQSDataBottomBar::select(int k) {
    // An id outside 0..2 finds no button and falls through to clearing the selection.
    if (QAbstractButton* button = group_->button(k)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last checked button by itself.
    if (QAbstractButton* current = group_->checkedButton()) {
        group_->setExclusive(false);
        current->setChecked(false);
        group_->setExclusive(true);
    }
}

void KQSDataBottomBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (int i = 0; i < btns_.size(); ++i) {
        // Integer division spreads the remainder. A width of 100 gives x 0, 33 and 66 with widths
        // 33, 33 and 34, so the last button ends exactly at the right edge.
        const int x = width() * i / int(btns_.size());
        btns_[i]->setGeometry(x, 0, width() * (i + 1) / int(btns_.size()) - x, kHeight);
    }
}
