/*
 * Checks the kit widgets through their public accessors and rendered pixels: the text view's
 * placeholder, which shows in its own colour while the view is empty and unfocused but never
 * counts as text; the tab strip, which reports only selections made by touch; the label's
 * long-press copy menu, timed by the test clock; the table's lazily made empty-state overlay; and
 * filled blocks on a scroll area's viewport. The text-view tests need a window that really holds
 * focus, so the fixture shows and activates one before each test.
 */
#include "platform/Clock.h"
#include "ui/KQBaseTableView.h"
#include "ui/KQSBottumsView.h"
#include "ui/KQTextView.h"
#include "ui/MXLabel.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A text view inside a window with a second focusable field, so that editing can begin and end.
struct TextViewFixture : ::testing::Test {
    // The window owns both children through parenting, so they are destroyed with the fixture.
    QWidget window;
    KQTextView* view = new KQTextView(&window);
    QLineEdit* other = new QLineEdit(&window);

    void SetUp() override {
        window.resize(300, 200);
        other->move(0, 150);
        window.show();
        window.activateWindow();
        // Focus changes made by beginEditing and endEditing only take effect in an active window,
        // so the test stops here if activation never happens.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus is moved away before the placeholder is set, so every test starts with the view
        // unfocused and showing the placeholder.
        endEditing();
        view->setPlaceholder(QStringLiteral("请输入回复内容"));
    }
    void beginEditing() { view->setFocus(Qt::MouseFocusReason); }
    void endEditing() { other->setFocus(Qt::MouseFocusReason); }
    // The tests treat the palette's Text role as the colour currently drawn, whether placeholder
    // or real text.
    QColor shownColor() const { return view->palette().color(QPalette::Text); }
};

// realText is what the view displays, while text is the user's content, which is empty while the
// placeholder shows.
TEST_F(TextViewFixture, PlaceholderIsShownButNeverReturned) {
    EXPECT_EQ(view->realText(), "请输入回复内容");
    EXPECT_EQ(view->text(), "");
    EXPECT_EQ(shownColor(), view->placeholderColor());
    EXPECT_EQ(view->accessibleName(), "请输入回复内容");
}

TEST_F(TextViewFixture, TypingThenClearingBringsThePlaceholderBack) {
    beginEditing();
    EXPECT_EQ(view->realText(), "");
    QTest::keyClicks(view, "hello");
    EXPECT_EQ(view->text(), "hello");
    EXPECT_EQ(shownColor(), view->realTextColor());
    // Clearing alone is not enough: the placeholder only returns once focus leaves the view, so
    // the checks follow endEditing.
    view->selectAll();
    QTest::keyClick(view, Qt::Key_Backspace);
    endEditing();
    EXPECT_EQ(view->text(), "");
    EXPECT_EQ(view->realText(), "请输入回复内容");
    EXPECT_EQ(shownColor(), view->placeholderColor());
}

TEST_F(TextViewFixture, EmptyTextShowsThePlaceholderInItsColour) {
    view->setText(QStringLiteral("已有内容"));
    EXPECT_EQ(view->text(), "已有内容");
    view->setText(QString());
    EXPECT_EQ(view->realText(), "请输入回复内容");
    EXPECT_EQ(shownColor(), view->placeholderColor());
}

// Content equal to the placeholder wording cannot be told apart from the placeholder, so text
// reports it as empty.
TEST_F(TextViewFixture, TypingThePlaceholderWordsReadsAsEmpty) {
    beginEditing();
    // Key clicks carry Latin text only; Chinese arrives through the input method as a commit.
    view->insertPlainText(QStringLiteral("请输入回复内容"));
    EXPECT_EQ(view->text(), "");
}

// A text colour set while the placeholder shows is stored as realTextColor and only appears once
// real text is set.
TEST_F(TextViewFixture, ColoursFollowWhatIsDisplayed) {
    view->setTextColor(Qt::blue);
    EXPECT_EQ(shownColor(), view->placeholderColor()) << "placeholder keeps its colour";
    EXPECT_EQ(view->realTextColor(), QColor(Qt::blue));
    view->setPlaceholderColor(Qt::green);
    EXPECT_EQ(shownColor(), QColor(Qt::green));
    view->setPlaceholder(QStringLiteral("新的提示"));
    EXPECT_EQ(view->realText(), "新的提示");
    view->setText(QStringLiteral("正文"));
    EXPECT_EQ(shownColor(), QColor(Qt::blue));
}

// The indexes of the underlines drawn in the selected red.
QList<int> redLines(const QList<QWidget*>& lines) {
    // Samples pixel (1, 1) of each grabbed underline; the underlines are 2 pixels high, so that
    // pixel lies inside them.
    QList<int> red;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i]->grab().toImage().pixelColor(1, 1) == Style::selectedRed()) {
            red.append(i);
        }
    }
    return red;
}

TEST(TabStrip, TouchSelectsAndReportsCodeSelectsSilently) {
    KQSBottumsView strip;
    strip.resize(375, KQSBottumsView::kHeight);
    QList<int> reported;
    strip.indexBlock = [&](int index) { reported.append(index); };
    // Only three buttons are made, so the fourth title is dropped.
    strip.setTitles({QStringLiteral("全部"), QStringLiteral("未回复"), QStringLiteral("已回复"),
                     QStringLiteral("多余")});
    ASSERT_EQ(strip.btns().size(), 3);
    EXPECT_EQ(strip.selectedIndex(), 0);
    // 375 split over three tabs gives 125 each; the 50-wide underline is centred, 125 + (125 - 50)
    // / 2 = 162, and sits in the bottom 2 pixels, 50 - 2 = 48.
    EXPECT_EQ(strip.btns()[1]->geometry(), QRect(125, 0, 125, 50));
    EXPECT_EQ(strip.lines()[1]->geometry(), QRect(162, 48, 50, 2));

    QTest::mouseClick(strip.btns()[1], Qt::LeftButton);
    EXPECT_EQ(reported, QList<int>{1});
    EXPECT_EQ(strip.selectedIndex(), 1);
    EXPECT_TRUE(strip.btns()[1]->isChecked());
    EXPECT_FALSE(strip.btns()[0]->isChecked());
    EXPECT_EQ(redLines(strip.lines()), QList<int>{1});

    QTest::mouseClick(strip.btns()[1], Qt::LeftButton);
    EXPECT_EQ(reported, (QList<int>{1, 1})) << "touching the selected tab reports again";
    EXPECT_TRUE(strip.btns()[1]->isChecked());

    // Selecting from code moves the check and the red underline but does not call indexBlock.
    strip.scrollBtnChangeWithIndex(2);
    EXPECT_EQ(strip.selectedIndex(), 2);
    EXPECT_EQ(redLines(strip.lines()), QList<int>{2});
    EXPECT_EQ(reported.size(), 2) << "selection from code is not reported";

    // An index past the last tab leaves no tab selected, and selectedIndex reports -1.
    strip.scrollBtnChangeWithIndex(7);
    EXPECT_EQ(strip.selectedIndex(), -1);
    for (QPushButton* b : strip.btns()) {
        EXPECT_FALSE(b->isChecked());
    }
    EXPECT_TRUE(redLines(strip.lines()).isEmpty());

    // New titles reset the selection to the first tab.
    strip.setTitles({QStringLiteral("销售中"), QStringLiteral("已售罄"), QStringLiteral("仓库中")});
    EXPECT_EQ(strip.selectedIndex(), 0);
    EXPECT_EQ(redLines(strip.lines()), QList<int>{0});
    QTest::mouseClick(strip.btns()[2], Qt::LeftButton);
    EXPECT_EQ(reported.last(), 2);
    EXPECT_EQ(redLines(strip.lines()), QList<int>{2});
}

TEST(CopyableLabel, LongPressOffersCopy) {
    // The test clock lets the press last an exact time without waiting; the menu must appear at
    // kLongPressMs and not one millisecond earlier.
    Clock::useTestClock(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    MXLabel label(QStringLiteral("SF1234567890"));
    label.resize(200, 20);
    label.show();
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
    Clock::advance(MXLabel::kLongPressMs - 1);
    EXPECT_EQ(label.copyMenu(), nullptr);
    Clock::advance(1);
    ASSERT_NE(label.copyMenu(), nullptr);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
    const QList<QAction*> actions = label.copyMenu()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), "复制");
    // The clipboard is cleared first, so the text read afterwards can only have come from the
    // action.
    QGuiApplication::clipboard()->clear();
    actions[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "SF1234567890");
    // Later tests expect real time again.
    Clock::useRealClock();
}

TEST(CopyableLabel, ShortPressOffersNothing) {
    Clock::useTestClock(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    MXLabel label(QStringLiteral("SF1"));
    label.show();
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    Clock::advance(100);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 5));
    // The menu must not appear after the release either, however much time passes.
    Clock::advance(1000);
    EXPECT_EQ(label.copyMenu(), nullptr);
    Clock::useRealClock();
}

TEST(EmptyState, NullViewLiesOverTheRowsWithItsPictureCentred) {
    KQBaseTableView table;
    table.resize(375, 500);
    table.show();
    EXPECT_FALSE(table.hasNullView());
    // The null view is made on the first call to nullView, which is why hasNullView was false
    // before it.
    KQNullView* empty = table.nullView();
    EXPECT_EQ(table.nullView(), empty) << "made once";
    EXPECT_EQ(table.overlayView(), empty);
    // The overlay follows the viewport's size through events, so the comparison retries until they
    // arrive.
    QTRY_COMPARE(empty->size(), table.viewport()->size());
    EXPECT_EQ(empty->picture()->geometry(),
              QRect((375 - 150) / 2, (table.viewport()->height() - 158) / 2, 150, 158));
    EXPECT_FALSE(empty->picture()->pixmap().isNull());
}

} // namespace

namespace {

// A filled block keeps its own colour wherever it sits, also on a scroll area's viewport, whose
// children would otherwise paint the viewport's Base.
TEST(FilledBackground, KeepsItsColourOnAScrollAreasViewport) {
    QAbstractScrollArea area;
    area.resize(120, 120);
    // A red Base on the viewport would show through any child that paints the viewport's Base
    // instead of its own colour.
    QPalette viewportColours = area.viewport()->palette();
    viewportColours.setColor(QPalette::Base, Qt::red);
    area.viewport()->setPalette(viewportColours);
    QWidget* block = Widgets::block(nullptr, Style::hairline());
    QWidget* filled = new QWidget;
    Widgets::fillBackground(filled, Style::hairline());
    for (QWidget* each : {block, filled}) {
        each->setParent(area.viewport());
        // The block sits at x 0 and the filled widget at x 50, so the sampled points (10, 10) and
        // (60, 10) fall one inside each.
        each->setGeometry(each == block ? 0 : 50, 0, 40, 40);
        each->show();
    }
    QImage image(area.size(), QImage::Format_RGB32);
    area.render(&image);
    EXPECT_EQ(image.pixelColor(10, 10), Style::hairline());
    EXPECT_EQ(image.pixelColor(60, 10), Style::hairline());
}

} // namespace
