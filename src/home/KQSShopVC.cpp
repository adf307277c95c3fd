/*
 * Runs the shop's home screen: a scroll view holding a figures panel with a grid of manager tiles
 * below it. Each time the screen appears the navigation bar is set up and, after the first frame,
 * the home figures and shop settings are requested; their replies update the panel and the bar
 * title. Taps on figures or tiles open the matching screen, and the bar's right button opens a web
 * preview of the shop.
 */
#include "home/KQSShopVC.h"

#include "app/RCNavigationbar.h"
#include "app/ScreenClasses.h"
#include "app/WebPage.h"
#include "home/HomeFormat.h"
#include "home/KQHomeDataView.h"
#include "home/KQHomeManagerView.h"
#include "orders/OrderScreens.h"
#include "platform/Defaults.h"
#include "platform/KineticScrollView.h"
#include "platform/PhoneWindow.h"
#include "service/KQAccountTool.h"
#include "service/KQHttpClientList.h"
#include "service/ServiceConfig.h"

#include <QJsonObject>
#include <QPushButton>

namespace {
constexpr int kManagerGap = 12;
constexpr int kTabBarHeight = 49;
} // namespace

KQSShopVC::KQSShopVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSShopVC"));
}

void KQSShopVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    contentScrollView_ = new KineticScrollView(this);
    contentScrollView_->setObjectName(QStringLiteral("contentScrollView"));
    // The viewport paints no background, so the screen's own background shows through.
    contentScrollView_->viewport()->setAutoFillBackground(false);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("content"));
    contentScrollView_->setWidget(content_);
    initDataView();
    initManagerView();
}

void KQSShopVC::initDataView() {
    dataView_ = new KQHomeDataView(content_);
    // Runs before any data has arrived, so the panel starts from default-built figures.
    reloadViews();
    dataView_->btnViewBlock = [this](int n) { btnViewTouched(n); };
}

void KQSShopVC::initManagerView() {
    managerView_ = new KQHomeManagerView(content_);
    managerView_->managerBtnBlock = [this](int i) { managerBtnTouched(i); };
}

void KQSShopVC::layoutContent() {
    contentScrollView_->setGeometry(0, kNaviBarHeight, width(),
                                    std::max(0, height() - kNaviBarHeight));
    dataView_->setGeometry(0, 0, width(), KQHomeDataView::kHeight);
    // bottom() + 1 is the panel's y plus its height, so the tiles start kManagerGap below it.
    managerView_->setGeometry(0, dataView_->geometry().bottom() + 1 + kManagerGap, width(),
                              KQHomeManagerView::kHeight);
    const int managerBottom = managerView_->geometry().bottom() + 1;
    // The height added below the tiles lets the last tile scroll clear of the navigation bar and
    // the tab bar.
    content_->resize(width(), managerBottom + kNaviBarHeight + kTabBarHeight + kManagerGap);
}

void KQSShopVC::viewWillAppear() {
    setUpNaviBar();
    // The figures arrive after the first frame anyway; asking for them waits until it is out.
    PhoneWindow::afterFirstFrame(this, [this] {
        getHomeData();
        getSystemData();
    });
}

void KQSShopVC::setUpNaviBar() {
    const QString stored = Defaults::value(shopNameKey()).toString();
    // A stored shop name wins; otherwise the title comes from the last settings reply, or is empty
    // before one arrives.
    const QString title =
        !stored.isEmpty() ? stored : (settingModel_ ? settingModel_->name : QString());
    RCNavigationbar* bar = KQSBaesVC::setUpNaviBar(title);
    RCNavigationbar::setTextAction(bar->right0, QStringLiteral("店铺预览"), [this] { showShop(); });
    bar->right0->setObjectName(QStringLiteral("showShopBtn"));
}

void KQSShopVC::getHomeData() {
    KQHttpClientList::request_HomepageBlock(onReply([this](const QJsonObject& reply) {
        homeModel_ = RecordMapper::fromJson<KQHomeModel>(reply.value("data").toObject());
        reloadViews();
    }))->guardedBy(this);
}

void KQSShopVC::getSystemData() {
    KQHttpClientList::request_SystemMsgBlock(onReply([this](const QJsonObject& reply) {
        settingModel_ = RecordMapper::fromJson<KQHomeShopModel>(reply.value("data").toObject());
        // Once the server's name is known the stored one is dropped, so later titles come from
        // settingModel_.
        Defaults::remove(shopNameKey());
        // The reply may arrive before the bar exists.
        if (naviBar()) {
            naviBar()->setTitle(settingModel_->name);
        }
    }))->guardedBy(this);
}

void KQSShopVC::reloadViews() {
    const KQHomeOrderModel orders =
        homeModel_ ? homeModel_->order_stat.value_or(KQHomeOrderModel{}) : KQHomeOrderModel{};
    dataView_->setDataArr({HomeFormat::yesterdayAmountText(orders.yesterday_order_amount),
                           HomeFormat::countText(orders.undelivery_order_count),
                           HomeFormat::countText(orders.yesterday_order_count)});
    // With no money section the total shown is 0.
    const double total = homeModel_ && homeModel_->money ? homeModel_->money->total : 0.0;
    dataView_->setTotalMoney(total);
}

void KQSShopVC::btnViewTouched(int n) {
    // 0 opens the money screen, 2 opens the order list on page 2, and 3 opens it on page 0.
    switch (n) {
    case 0:
        pushScreenNamed(QStringLiteral("KQSMoneyVC"));
        break;
    case 2:
        openOrders(2);
        break;
    case 3:
        openOrders(0);
        break;
    default:
        break; // yesterday's income opens nothing
    }
}

void KQSShopVC::managerBtnTouched(int i) {
    const QList<KQHomeManagerView::Tile>& tiles = KQHomeManagerView::tiles();
    // Out-of-range indexes and tiles with no screen class do nothing.
    if (i < 0 || i >= tiles.size() || tiles[i].screenClass.isEmpty()) {
        return;
    }
    // The order list is built through OrderScreens rather than by its class name.
    if (tiles[i].screenClass == QStringLiteral("KQSOrderVC")) {
        openOrders(0);
        return;
    }
    pushScreenNamed(tiles[i].screenClass);
}

void KQSShopVC::openOrders(int page) {
    push(OrderScreens::orderList(page));
}

void KQSShopVC::pushScreenNamed(const QString& className) {
    push(ScreenClasses::create(className));
}

QString KQSShopVC::shopPreviewUrl(const QString& shopId) {
    // The text "index.html?shopId=" and the id follow the storefront base directly, so any
    // separator has to end the base itself.
    return QStringLiteral("%1index.html?shopId=%2").arg(ServiceConfig::storefrontUrl(), shopId);
}

void KQSShopVC::showShop() {
    // Without an account the preview opens with an empty shopId.
    const std::optional<KQAccount> account = KQAccountTool::account();
    push(WebPage::create(shopPreviewUrl(account ? account->shop_id : QString()),
                         QStringLiteral("店铺预览")));
}
