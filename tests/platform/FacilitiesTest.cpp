// Mouse events go through the window system, so they land on whatever lies on top.
#define QTEST_QPA_MOUSE_HANDLING

#include "Printers.h"
#include "platform/ActivityOverlay.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Documents.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/PhoneWindow.h"
#include "platform/Toast.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// EXPECT rather than ASSERT lets the window be returned even if it was never exposed; the
// unique_ptr destroys the window when the test ends, so later tests that expect no current window
// see none.
std::unique_ptr<PhoneWindow> shownWindow() {
    auto window = std::make_unique<PhoneWindow>();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

class ToastTest : public ::testing::Test {
protected:
    // Fixing the clock lets the tests step toast lifetimes in exact milliseconds.
    void SetUp() override { Clock::useTestClock(QDateTime::currentDateTime()); }
    void TearDown() override {
        // Advancing one full duration before the real clock comes back ends any toast left over,
        // so the next test starts with none.
        Clock::advance(Toast::durationMs);
        Clock::useRealClock();
    }
};
} // namespace

// The first toast appears at t0 and the second at t0 + 400; at t0 + 999 both still show, at t0 +
// 1000 the first is gone, and at t0 + 1400 the second is too.
TEST_F(ToastTest, EachToastIsGoneOneSecondAfterItAppeared) {
    auto window = shownWindow();
    Toast::showError(QStringLiteral("请检查网络连接"));
    Clock::advance(400);
    Toast::showSuccess(QStringLiteral("保存成功"));
    EXPECT_EQ(Toast::visibleTexts(), (QStringList{"请检查网络连接", "保存成功"}));
    EXPECT_EQ(window->findChildren<QWidget*>("toast").size(), 2);

    Clock::advance(599);
    EXPECT_EQ(Toast::visibleTexts().size(), 2);
    Clock::advance(1);
    EXPECT_EQ(Toast::visibleTexts(), QStringList{"保存成功"});
    Clock::advance(400);
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
    // Running the deferred deletions removes the expired toast widgets, which are then no longer
    // children of the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<QWidget*>("toast").isEmpty());
}

// With no window the texts are still recorded, and they expire on the same clock.
TEST_F(ToastTest, TextsAreRecordedWithoutAnyWindow) {
    ASSERT_EQ(PhoneWindow::current(), nullptr);
    Toast::showMessage(QStringLiteral("删除成功"));
    EXPECT_EQ(Toast::visibleTexts(), QStringList{"删除成功"});
    Clock::advance(Toast::durationMs);
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
}

// The window is gone while its toast is still showing, and the toast must still expire when the
// clock moves on.
TEST_F(ToastTest, ClosingTheWindowUnderAToastIsHarmless) {
    auto window = shownWindow();
    Toast::showError(QStringLiteral("x"));
    window.reset();
    Clock::advance(Toast::durationMs);
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
}

// The opaque root covers the whole window, yet the first-frame signal still fires, and it fires
// only once even after the window is hidden and shown again.
TEST(PhoneWindowTest, ReportsTheFirstFrameOnceEvenUnderAnOpaqueRoot) {
    PhoneWindow window(QSize(320, 568));
    auto* root = new QWidget;
    root->setAutoFillBackground(true);
    (new QLabel(QStringLiteral("店铺预览"), root))->setGeometry(20, 20, 120, 30);
    window.setRoot(root);
    QSignalSpy frames(&window, &PhoneWindow::firstFramePainted);
    window.show();
    ASSERT_TRUE(frames.wait(5000));
    EXPECT_EQ(root->geometry(), QRect(0, 0, 320, 568));
    window.hide();
    window.show();
    QTest::qWait(50);
    EXPECT_EQ(frames.size(), 1);

    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(window.saveScreenshot(dir.filePath("frame.png"), error));
    EXPECT_EQ(QImage(dir.filePath("frame.png")).size(), QSize(320, 568));
    // A file in a folder that does not exist fails and leaves a message in error.
    EXPECT_FALSE(window.saveScreenshot(dir.filePath("missing/frame.png"), error));
    EXPECT_FALSE(error.isEmpty());

    // The frame as painted is the window as rendered: nothing has changed since.
    ASSERT_TRUE(window.savePaintedFrame(dir.filePath("painted.png"), error)) << qPrintable(error);
    const QImage painted(dir.filePath("painted.png"));
    // Both images are converted to RGB32 so that only the pixels are compared, not the image
    // formats.
    EXPECT_EQ(painted.convertToFormat(QImage::Format_RGB32),
              QImage(dir.filePath("frame.png")).convertToFormat(QImage::Format_RGB32));
    error.clear();
    EXPECT_FALSE(window.savePaintedFrame(dir.filePath("missing/painted.png"), error));
    EXPECT_FALSE(error.isEmpty());
}

// The define at the top sends the clicks through the window system, so the overlay lying on top of
// the button is what receives them.
TEST(ActivityOverlayTest, SwallowsClicksWhileShown) {
    auto window = shownWindow();
    auto* root = new QWidget;
    auto* button = new QPushButton(QStringLiteral("确定"), root);
    button->setGeometry(100, 300, 175, 44);
    window->setRoot(root);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    ActivityOverlay::show();
    EXPECT_TRUE(ActivityOverlay::isShown());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);

    ActivityOverlay::hide();
    EXPECT_FALSE(ActivityOverlay::isShown());
    // After hide the click at (20, 20), inside the 175 × 44 button, reaches the button again.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(clicks, 1);
}

// With no window, show and hide still change the state that isShown reports.
TEST(ActivityOverlayTest, KeepsItsStateWithoutAWindow) {
    ASSERT_EQ(PhoneWindow::current(), nullptr);
    ActivityOverlay::show();
    EXPECT_TRUE(ActivityOverlay::isShown());
    ActivityOverlay::hide();
    EXPECT_FALSE(ActivityOverlay::isShown());
}

TEST(DefaultsTest, ValuesSurviveANewStoreInstance) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Defaults::redirectTo(dir.path());
    const QVariantList categories{QVariantMap{{"id", 7}, {"name", "鞋"}}};
    Defaults::setValue("shopName", QStringLiteral("小店"));
    Defaults::setValue("GoodsCategory", categories);
    Defaults::setValue("userMoney", 12.5);
    Defaults::setValue("gone", 1);
    Defaults::remove("gone");

    // Redirecting again to the same folder reloads the store from its file, so the values must
    // have been written there; the removed key is gone.
    Defaults::redirectTo(dir.path());
    EXPECT_EQ(Defaults::value("shopName").toString(), QStringLiteral("小店"));
    EXPECT_EQ(Defaults::value("GoodsCategory").toList(), categories);
    EXPECT_DOUBLE_EQ(Defaults::value("userMoney").toDouble(), 12.5);
    EXPECT_FALSE(Defaults::contains("gone"));
    EXPECT_FALSE(Defaults::value("gone").isValid());
    EXPECT_TRUE(QFile::exists(dir.filePath("defaults.ini")));
    // The redirection is ended before the temporary folder is deleted at the end of the scope.
    Defaults::redirectTo({});
}

TEST(DocumentsTest, RedirectedFolderHoldsTheFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("documents");
    // Redirecting creates the folder, and files are named inside it.
    Documents::redirectTo(folder);
    EXPECT_EQ(Documents::filePath("account.data"), folder + "/account.data");
    EXPECT_TRUE(QDir(folder).exists());
    Documents::redirectTo({});
}

TEST(NotificationCenterTest, DeliversUntilStoppedOrOwnerGone) {
    const QString name = QStringLiteral("notificationOrderSendGoods");
    auto owner = std::make_unique<QObject>();
    QObject keeper;
    int ownerCalls = 0;
    int keeperCalls = 0;
    int otherCalls = 0;
    // Two observers of one name and one of another name: a post reaches only the first two.
    NotificationCenter::observe(name, owner.get(), [&] { ++ownerCalls; });
    const auto token = NotificationCenter::observe(name, &keeper, [&] { ++keeperCalls; });
    NotificationCenter::observe(QStringLiteral("notificationPaymentTimeOver"), &keeper,
                                [&] { ++otherCalls; });

    NotificationCenter::post(name);
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(keeperCalls, 1);
    EXPECT_EQ(otherCalls, 0);

    // Destroying the owner drops its observation, and stopping the token drops the keeper's for
    // this name, so nothing is left for the name and nobody is called.
    owner.reset();
    NotificationCenter::stopObserving(token);
    NotificationCenter::post(name);
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(keeperCalls, 1);
    EXPECT_EQ(NotificationCenter::observerCount(name), 0);
    // Removes the keeper's remaining observation of the other name.
    NotificationCenter::stopObserving(&keeper);
}

TEST(NotificationCenterTest, ObserverDestroyedByAnEarlierObserverIsNotCalled) {
    const QString name = QStringLiteral("notificationPaymentTimeOver");
    QObject first;
    auto second = std::make_unique<QObject>();
    int secondCalls = 0;
    // The first observer destroys the second during the same post, and the second's callback must
    // then not run.
    NotificationCenter::observe(name, &first, [&] { second.reset(); });
    NotificationCenter::observe(name, second.get(), [&] { ++secondCalls; });
    NotificationCenter::post(name);
    EXPECT_EQ(secondCalls, 0);
    NotificationCenter::stopObserving(&first);
}

TEST(AssetsTest, KnownNamesDrawAtTheirSizeAndMissingOnesAreEmpty) {
    const QPixmap back = Assets::image(QStringLiteral("iconfont-back"));
    ASSERT_FALSE(back.isNull());
    // The picture is 22 × 22 in device-independent units, and its pixel size grows with the device
    // pixel ratio.
    EXPECT_EQ(back.deviceIndependentSize().toSize(), QSize(22, 22));
    EXPECT_EQ(back.size(), QSize(22, 22) * back.devicePixelRatio());
    EXPECT_EQ(Assets::image(QStringLiteral("iconfont-back"), QSize(44, 44))
                  .deviceIndependentSize()
                  .toSize(),
              QSize(44, 44));
    EXPECT_FALSE(Assets::icon(QStringLiteral("iconfont-back")).isNull());
    // Asked for by its own size, the picture is the one drawn already, not a second drawing.
    EXPECT_EQ(Assets::image(QStringLiteral("iconfont-back"), QSize(22, 22)).cacheKey(),
              back.cacheKey());

    // An empty name, an unknown name and a name with a relative path all give null pictures and
    // icons.
    for (const QString& name : {QString(), QStringLiteral("no-such-picture"),
                                QStringLiteral("../images/iconfont-back")}) {
        EXPECT_TRUE(Assets::image(name).isNull()) << qPrintable(name);
        EXPECT_TRUE(Assets::icon(name).isNull()) << qPrintable(name);
    }
}

TEST(KeyboardTest, RisesForATextFieldAndFallsWhenNoneHasFocus) {
    auto window = shownWindow();
    auto* root = new QWidget;
    auto* field = new QLineEdit(root);
    auto* button = new QPushButton(QStringLiteral("登录"), root);
    button->setGeometry(0, 100, 100, 44);
    window->setRoot(root);
    // Focus events only arrive in an active window, so the test waits for activation before moving
    // focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    Keyboard* keyboard = Keyboard::instance();
    QSignalSpy frames(keyboard, &Keyboard::willChangeFrame);
    QSignalSpy rises(keyboard, &Keyboard::risen);
    QSignalSpy falls(keyboard, &Keyboard::fallen);

    field->setFocus();
    ASSERT_TRUE(keyboard->isRisen());
    EXPECT_EQ(rises.size(), 1);
    // The risen keyboard fills the bottom Keyboard::height of the 375 × 667 screen.
    EXPECT_EQ(frames.last().at(0).toRect(),
              QRect(0, 667 - Keyboard::height, 375, Keyboard::height));

    // Giving focus to a button, which is not a text field, lowers the keyboard, and its frame
    // moves below the screen at 667.
    button->setFocus();
    EXPECT_FALSE(keyboard->isRisen());
    EXPECT_EQ(falls.size(), 1);
    EXPECT_EQ(frames.last().at(0).toRect().top(), 667);

    // Focusing the field and then clearing its focus counts one more rise and one more fall.
    field->setFocus();
    field->clearFocus();
    EXPECT_EQ(rises.size(), 2);
    EXPECT_EQ(falls.size(), 2);
}
