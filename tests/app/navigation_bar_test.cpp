#include "app/RCNavigationbar.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The slots sit where the bar's layout file puts them, whatever the screen's width.
TEST(NavigationBar, SlotsFollowTheLayoutFileAtAnyWidth) {
    for (int width : {375, 320}) {
        QWidget screen;
        screen.resize(width, 667);
        RCNavigationbar* bar = RCNavigationbar::navigationbar(&screen);
        EXPECT_EQ(bar->geometry(), QRect(0, 0, width, 64));
        EXPECT_EQ(bar->left0->geometry(), QRect(0, 20, 44, 44));
        EXPECT_EQ(bar->left1->geometry(), QRect(44, 20, 44, 44));
        EXPECT_EQ(bar->right0->geometry(), QRect(width - 76, 20, 76, 44));
        EXPECT_EQ(bar->right1->geometry(), QRect(width - 120, 20, 44, 44));
        EXPECT_EQ(bar->titleView->geometry(), QRect(100, 20, width - 200, 44));
    }
}

} // namespace

namespace {

// On a 2x screen the hairline is exactly the bar's last device row: 0.5 point at y 63.5.
TEST(NavigationBar, TheSeparatorIsHalfAPointAtTheBarsFoot) {
    QWidget screen;
    screen.resize(375, 100);
    RCNavigationbar* bar = RCNavigationbar::navigationbar(&screen);
    QImage image(bar->size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    bar->render(&image);
    const QColor line(216, 216, 216);
    EXPECT_EQ(image.pixelColor(100, 127), line);
    EXPECT_EQ(image.pixelColor(100, 126), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 125), QColor(Qt::white));
}

} // namespace

namespace {

// The darkest pixel of a rectangle: where a text's stems are fully covered.
QColor darkest(const QImage& image, const QRect& area) {
    QColor found(Qt::white);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < found.lightness()) {
                found = c;
            }
        }
    }
    return found;
}

// The bar paints its own white, and its title and slot texts are the dark grey of the app, not
// the style's black, whether a slot was given an action or shown by its screen directly.
TEST(NavigationBar, PaintsItsWhiteAndDarkGreyTextsHoweverASlotIsShown) {
    const QColor darkGrey(56, 56, 56);
    for (bool throughAction : {true, false}) {
        SCOPED_TRACE(throughAction ? "action" : "shown directly");
        QWidget screen;
        screen.resize(375, 100);
        RCNavigationbar* bar = RCNavigationbar::navigationbar(&screen);
        bar->setTitle(QStringLiteral("店铺"));
        if (throughAction) {
            RCNavigationbar::setTextAction(bar->right0, QStringLiteral("编辑"), [] {});
        } else {
            bar->right0->setText(QStringLiteral("编辑"));
            bar->right0->show();
        }
        screen.show();
        QImage image(bar->size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        bar->render(&image);
        EXPECT_EQ(image.pixelColor(60, 10), QColor(Qt::white));
        EXPECT_EQ(darkest(image, bar->titleView->geometry()), darkGrey);
        EXPECT_EQ(darkest(image, bar->right0->geometry()), darkGrey);
    }
}

} // namespace
