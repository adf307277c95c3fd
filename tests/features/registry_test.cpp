#include "RegisterFeatures.h"
#include "app/KQSRootVC.h"
#include "home/KQHomeManagerView.h"
#include "home/KQSShopVC.h"
#include "platform/NavigationStack.h"
#include "support/ScreenFixture.h"

#include <QAbstractButton>

namespace {

// Every subsystem registered as the program registers them: a class name misspelt on either
// side would otherwise fall back to a placeholder (a tab) or to nothing (a tile) unnoticed.
class RegistryTest : public ScreenFixture {
protected:
    static void SetUpTestSuite() { registerFeatures(); }
};

TEST_F(RegistryTest, EveryTabStartsWithTheScreenClassItNames) {
    auto* tabs = new KQSRootVC;
    window->setRoot(tabs);
    ASSERT_EQ(tabs->count(), KQSRootVC::tabs().size());
    for (int i = 0; i < tabs->count(); ++i) {
        const QString expected = KQSRootVC::tabs()[i].firstScreen;
        SCOPED_TRACE(expected.toStdString());
        ASSERT_FALSE(tabs->stacks()[i]->screens().isEmpty());
        EXPECT_EQ(tabs->stacks()[i]->screens().first()->metaObject()->className(), expected);
    }
    EXPECT_TRUE(settle());
}

TEST_F(RegistryTest, EveryDashboardTileOpensTheScreenClassItNames) {
    KQSShopVC* shop = open(new KQSShopVC);
    ASSERT_TRUE(settle());
    const QList<KQHomeManagerView::Tile>& tiles = KQHomeManagerView::tiles();
    for (int i = 0; i < tiles.size(); ++i) {
        if (tiles[i].screenClass.isEmpty()) {
            continue; // "敬请期待" opens nothing
        }
        SCOPED_TRACE(tiles[i].screenClass.toStdString());
        // Returning to the dashboard asks again; the activity overlay takes touches meanwhile.
        ASSERT_TRUE(settle());
        QTest::mouseClick(shop->managerView()->button(i), Qt::LeftButton);
        navigation->finishTransition();
        ASSERT_EQ(navigation->screens().size(), 2) << "the tile opened nothing";
        EXPECT_EQ(top()->metaObject()->className(), tiles[i].screenClass);
        ASSERT_TRUE(settle());
        pop();
    }
}

} // namespace
