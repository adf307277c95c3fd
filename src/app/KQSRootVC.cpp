/*
 * Root shown once signed in. For each entry of the static tab table it adds a navigation stack and
 * a tab button in a white bar. A stack's first screen comes from ScreenClasses by class name, or
 * is a placeholder titled like the tab when none is returned. The buttons share a QButtonGroup,
 * exclusive by default, with ids from 100 upward. A click maps the id back to a stack index, and
 * the first tab is selected during construction.
 */
#include "app/KQSRootVC.h"

#include "app/KQSBaesVC.h"
#include "app/KQSNavigtionVC.h"
#include "app/RCNavigationbar.h"
#include "app/ScreenClasses.h"
#include "app/TabBarButton.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {
// A button's id is kFirstTag plus its tab's index; rootClick subtracts it again to pick the stack.
constexpr int kFirstTag = 100;

// Stands in for a tab whose screen has not been written yet: the tab's title and nothing else.
class PendingTabScreen : public KQSBaesVC {
public:
    // The placeholder shows the tab's title in its navigation bar and nothing else.
    explicit PendingTabScreen(QString title) : title_(std::move(title)) {}

protected:
    void viewWillAppear() override { setUpNaviBar(title_); }

private:
    QString title_;
};

// The white bar over the tab container's own bar; its buttons share its width in thirds.
class RootTabBar : public QWidget {
protected:
    // Integer division hands the rounding remainder to later buttons and fills the width exactly.
    // At width 376 the buttons start at 0, 125 and 250 and are 125, 125 and 126 wide.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>();
        const int count = int(buttons.size());
        for (int i = 0; i < count; ++i) {
            const int x = i * width() / count;
            buttons[i]->setGeometry(x, 0, (i + 1) * width() / count - x, height());
        }
    }
};
} // namespace

KQSRootVC::KQSRootVC(QWidget* parent) : TabContainer(parent), group_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("rootVC"));
    createSubVC();
}

const QList<KQSRootVC::Tab>& KQSRootVC::tabs() {
    static const QList<Tab> table{
        {QStringLiteral("店铺"), QStringLiteral("tabbar_shouye"), QStringLiteral("tabbar_shouye_l"),
         QStringLiteral("KQSShopVC")},
        {QStringLiteral("消息"), QStringLiteral("tabbar_xiaoxi"), QStringLiteral("tabbar_xiaoxi_l"),
         QStringLiteral("KQSMessageVC")},
        {QStringLiteral("个人"), QStringLiteral("tabbar_geren"), QStringLiteral("tabbar_geren_l"),
         QStringLiteral("KQSSettingVC")},
    };
    return table;
}

Screen* KQSRootVC::firstScreen(const Tab& tab) {
    // A null result means ScreenClasses has nothing for that name, and the placeholder is used
    // instead.
    if (Screen* screen = ScreenClasses::create(tab.firstScreen)) {
        return screen;
    }
    return new PendingTabScreen(tab.title);
}

void KQSRootVC::createSubVC() {
    tabBarView = new RootTabBar;
    tabBarView->setObjectName(QStringLiteral("tabBarView"));
    Widgets::fillBackground(tabBarView, Qt::white);
    const int count = int(tabs().size());
    for (int i = 0; i < count; ++i) {
        const Tab& tab = tabs()[i];
        // Stacks are added in table order, so stack i matches the button with id kFirstTag + i.
        addStack(new KQSNavigtionVC(firstScreen(tab)));
        auto* button = new TabBarButton(tab.title, tab.icon, tab.selectedIcon, tabBarView);
        button->setObjectName(QStringLiteral("tab%1").arg(kFirstTag + i));
        group_->addButton(button, kFirstTag + i);
        itmes.append(button);
    }
    // The group reports the id; the lambda turns it back into the button for rootClick.
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int tag) { rootClick(group_->button(tag)); });
    setTabBarView(tabBarView);
    // Selects the first tab at construction, so the button and the shown stack agree from the
    // start.
    rootClick(itmes.first());
}

QAbstractButton* KQSRootVC::selectedButton() const {
    return group_->checkedButton();
}

void KQSRootVC::rootClick(QAbstractButton* button) {
    button->setChecked(true);
    setCurrentIndex(group_->id(button) - kFirstTag);
}
