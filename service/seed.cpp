/*
 * Fills a Store with one complete demo shop and, separately, one empty shop, using fixed tables
 * and index arithmetic so every run gives the same ids and the same relationships. A private
 * Seeder holds the store, a reference time in epoch milliseconds and a trade counter. Its run()
 * inserts the shop, couriers, categories and goods, then sixty orders with their items, status
 * history, trades and waybills. Comments are then built from those orders' items, followed by
 * messages, addresses, daily statistics and older orders. seedDemoShop runs the whole sequence in
 * one transaction and returns whether the commit succeeded.
 */
#include "seed.h"

#include "requestrules.h"
#include "statdays.h"
#include "store.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Every time in this file is in milliseconds, matching m_now and QDateTime::fromMSecsSinceEpoch.
constexpr qint64 kMinute = 60LL * 1000;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
constexpr char kPaypalAccount[] = "demo.seller@paypal.example";

// Buyer fields go into each order's address JSON. An order picks its buyer as kBuyers[i % 8], so
// the table must keep exactly eight rows.
struct Buyer {
    const char* nickname;
    const char* province;
    const char* city;
    const char* postcode;
    const char* telephone;
    const char* street;
};

const Buyer kBuyers[] = {
    {"Emily Johnson", "California", "Los Angeles", "90012", "+1 213-555-0142", "350 S Grand Ave"},
    {"Michael Brown", "New York", "New York", "10001", "+1 212-555-0178", "500 W 33rd St"},
    {"Sophia Martinez", "Texas", "Houston", "77002", "+1 713-555-0110", "1001 Fannin St"},
    {"James Wilson", "Washington", "Seattle", "98101", "+1 206-555-0199", "1420 5th Ave"},
    {"Olivia Davis", "Florida", "Miami", "33131", "+1 305-555-0123", "801 Brickell Ave"},
    {"William Garcia", "Illinois", "Chicago", "60601", "+1 312-555-0165", "233 S Wacker Dr"},
    {"Ava Thompson", "Massachusetts", "Boston", "02110", "+1 617-555-0133", "100 Federal St"},
    {"Liam Anderson", "Oregon", "Portland", "97204", "+1 503-555-0187", "1120 SW 5th Ave"},
};

// A top-level category has an empty parent. seedCategoriesAndGoods takes a second-level id's
// parent from its first two characters, so top-level ids must stay two characters long.
struct Category {
    const char* id;
    const char* parent;
    const char* name;
};

// The last one has no goods and no second level, so the empty state of a category can be seen;
// it comes last, so every earlier id and the first page of the list stay as they were.
const Category kCategories[] = {
    {"11", "", "服装"},      {"111", "11", "女装"},     {"112", "11", "男装"},
    {"113", "11", "童装"},   {"12", "", "鞋包"},        {"121", "12", "女鞋"},
    {"122", "12", "男鞋"},   {"123", "12", "箱包"},     {"13", "", "数码配件"},
    {"131", "13", "手机壳"}, {"132", "13", "耳机"},     {"133", "13", "充电器"},
    {"14", "", "家居"},      {"141", "14", "厨房用品"}, {"142", "14", "收纳整理"},
    {"15", "", "节日礼品"},
};

// variant is stored on order lines as spec_key. An empty category leaves the item ungrouped, with
// no item_categories rows.
struct Goods {
    const char* name;
    const char* category;
    const char* variant;
};

// There must be exactly forty rows: seedCategoriesAndGoods loops to 40, and seedItems takes goods
// indexes modulo 40.
const Goods kGoods[] = {
    {"夏季碎花雪纺连衣裙", "111", "颜色=蓝色,尺码=M"},
    {"高腰阔腿牛仔裤", "111", "颜色=浅蓝,尺码=S"},
    {"法式复古衬衫", "111", "颜色=白色,尺码=L"},
    {"针织开衫外套", "111", "颜色=米色,尺码=M"},
    {"纯棉圆领男士T恤", "112", "颜色=黑色,尺码=XL"},
    {"商务休闲西装外套", "112", "颜色=藏青,尺码=L"},
    {"男士速干运动短裤", "112", "颜色=灰色,尺码=M"},
    {"连帽卫衣", "112", "颜色=酒红,尺码=L"},
    {"儿童卡通印花套装", "113", "颜色=黄色,尺码=110"},
    {"婴儿纯棉连体衣", "113", "颜色=粉色,尺码=73"},
    {"女童公主纱裙", "113", "颜色=白色,尺码=120"},
    {"男童防风夹克", "113", "颜色=绿色,尺码=130"},
    {"尖头细跟高跟鞋", "121", "颜色=黑色,尺码=37"},
    {"平底乐福鞋", "121", "颜色=棕色,尺码=38"},
    {"厚底休闲帆布鞋", "121", "颜色=白色,尺码=36"},
    {"真皮商务皮鞋", "122", "颜色=黑色,尺码=42"},
    {"轻便透气跑步鞋", "122", "颜色=灰色,尺码=43"},
    {"户外登山靴", "122", "颜色=卡其,尺码=41"},
    {"真皮手提托特包", "123", "颜色=焦糖,规格=大号"},
    {"双肩通勤电脑包", "123", "颜色=黑色,规格=15寸"},
    {"迷你斜挎链条包", "123", "颜色=红色,规格=小号"},
    {"万向轮登机箱", "123", "颜色=银色,规格=20寸"},
    {"iPhone 15 透明防摔壳", "131", "颜色=透明,型号=15"},
    {"磁吸皮革手机壳", "131", "颜色=棕色,型号=15 Pro"},
    {"卡通硅胶手机壳", "131", "颜色=粉色,型号=14"},
    {"蓝牙降噪耳机", "132", "颜色=黑色"},
    {"运动挂耳式耳机", "132", "颜色=白色"},
    {"头戴式游戏耳机", "132", "颜色=红黑"},
    {"氮化镓65W快充充电器", "133", "规格=美规"},
    {"三合一无线充电座", "133", "颜色=白色"},
    {"20000mAh移动电源", "133", "颜色=黑色"},
    {"不锈钢保温杯", "141", "颜色=墨绿,容量=500ml"},
    {"硅胶厨具五件套", "141", "颜色=灰色"},
    {"日式陶瓷餐具套装", "141", "规格=四人份"},
    {"手冲咖啡壶", "141", "容量=600ml"},
    {"可折叠收纳箱", "142", "颜色=米白,规格=大号"},
    {"透明抽屉式收纳盒", "142", "规格=三层"},
    {"衣柜真空压缩袋", "142", "规格=8件装"},
    {"桌面化妆品收纳架", "142", "颜色=白色"},
    {"香薰蜡烛礼盒", "", "规格=3只装"},
};

// Each entry is {company_id, display name}. Its row order becomes pos, and seedWaybill picks a
// courier as kExpress[i % 8].
const char* const kExpress[][2] = {
    {"SF", "顺丰速运"},    {"EMS", "中国邮政EMS"}, {"DHL", "DHL国际快递"}, {"UPS", "UPS"},
    {"FEDEX", "联邦快递"}, {"YTO", "圆通速递"},    {"ZTO", "中通快递"},    {"YUN", "云途物流"},
};

// An order's status is kStatusCycle[i % 7], so indexes 6, 13, 20 and so on are closed orders.
const char* const kStatusCycle[] = {"payment", "payment-done", "deliver", "receive",
                                    "balance", "comment",      "closed"};

// The empty entry gives every order with i % 4 == 1 an empty source, on both the order and its
// trades.
const char* const kSources[] = {"Facebook", "", "独立站", "Instagram"};

const char* const kCommentTexts[] = {
    "质量很好，和图片一样，物流也很快！",
    "Great quality, fits perfectly. Will buy again.",
    "颜色比想象中稍深一点，不过整体满意。",
    "包装很用心，送朋友很合适。",
    "Arrived a bit late but the product is nice.",
    "做工精细，性价比高，推荐购买。",
    "尺码偏小，建议买大一号。",
    "Not as described, the material feels cheap.",
    "第二次购买了，一如既往的好。",
    "客服回复很及时，问题很快解决了。",
};

// Scores pair with kCommentTexts by the same index n % 10, so both tables must keep ten entries.
const int kScores[] = {5, 5, 4, 5, 3, 5, 4, 2, 5, 1};

// The price is derived from the goods index and then passed through cents(). Index 1 gives 9.99 +
// 37 + 0.5 = 47.49; index 4 gives 9.99 + (148 % 120 = 28) + 0.5 = 38.49.
double goodsPrice(int index) {
    return cents(9.99 + (index * 37 % 120) + (index % 3) * 0.5);
}

// Indexes 4, 9, 14 and so on (every fifth item, eight of forty) are unpublished.
bool goodsPublished(int index) {
    return (index + 1) % 5 != 0;
}

// Indexes 2, 7, 12 and so on have no stock. The others get 20 + (index*7) % 180, so index 0 has 20
// and index 1 has 27.
qint64 goodsInventory(int index) {
    return (index + 1) % 5 == 3 ? 0 : 20 + (index * 7) % 180;
}

// Compact UTF-8 JSON, used for the coupon and address columns.
QString json(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

class Seeder {
public:
    Seeder(Store& store, qint64 now) : m_store(store), m_now(now) {}

    // The order matters. seedComments reads the order_history and order_items rows written by the
    // sixty seedOrder calls. seedPastOrders runs last, so its orders get no comments, and its
    // trade ids continue after the recent ones through m_trades.
    void run() {
        seedShop();
        seedExpress();
        seedCategoriesAndGoods();
        for (int i = 0; i < 60; ++i) {
            seedOrder(i);
        }
        seedComments();
        seedMessages();
        seedAddresses();
        seedStatistics();
        seedPastOrders();
    }

private:
    // The shop's login password is hashed with a new salt. The PayPal binding is dated ninety days
    // before m_now.
    void seedShop() {
        const QString salt = newSalt();
        m_store.run("INSERT INTO shops (shop_id, mobile, password_hash, salt, name, contacts, logo,"
                    " province_id, city_id, county, detail_address, email, subdomain)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {kDemoShopId, kDemoMobile, hashPassword(kDemoPassword, salt), salt,
                     "悦购跨境旗舰店", "陈晓明", "img/logo/1.png", "440000", "440300", "南山区",
                     "粤海街道科技园路1号", "owner@yuegou-shop.example", ""});
        m_store.run("INSERT INTO paypal_bindings (shop_id, channel_id, channel_name, account,"
                    " posttime) VALUES (?, 'Paypal', 'PayPal', ?, ?)",
                    {kDemoShopId, kPaypalAccount, m_now - 90 * kDay});
    }

    void seedExpress() {
        int pos = 0;
        for (const auto& company : kExpress) {
            m_store.run("INSERT INTO express (company_id, name, pos) VALUES (?, ?, ?)",
                        {company[0], company[1], pos++});
        }
    }

    // Categories share one timestamp, two hundred days back. pos follows table order, so appending
    // to kCategories leaves existing positions unchanged.
    void seedCategoriesAndGoods() {
        int pos = 0;
        for (const Category& category : kCategories) {
            m_store.run("INSERT INTO categories (category_id, shop_id, parent_id, name, posttime,"
                        " pos) VALUES (?, ?, ?, ?, ?, ?)",
                        {category.id, kDemoShopId, category.parent, category.name,
                         m_now - 200 * kDay, pos++});
        }
        for (int i = 0; i < 40; ++i) {
            const Goods& goods = kGoods[i];
            // Item ids run 2001 to 2040. seedItems rebuilds the same id as 2001 + g.
            const QString itemId = QString::number(2001 + i);
            // Only the ungrouped last goods row fails this test. It gets the 未分组 group label
            // instead of category links.
            const bool filed = QString(goods.category).size() > 0;
            // An item's modification time steps back three hours per index and its post time is 30
            // + i days ago. Every fourth item (i % 4 == 0) is flagged for Facebook.
            m_store.run(
                "INSERT INTO items (item_id, shop_id, name, img, price, inventory,"
                " sale_count, lmodify, posttime, published, to_facebook, gourp)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {itemId, kDemoShopId, goods.name, "img/goods/" + QString::number(i + 1) + ".png",
                 goodsPrice(i), goodsInventory(i), (i * 13) % 300 + 3, m_now - i * 3 * kHour,
                 m_now - (30 + i) * kDay, goodsPublished(i), i % 4 == 0, filed ? "" : "未分组"});
            if (filed) {
                const QString child = goods.category;
                // Each filed item gets two links: its top-level parent at pos 0 and its own
                // category at pos 1. For example, "111" links "11" then "111".
                m_store.run("INSERT INTO item_categories (item_id, category_id, pos)"
                            " VALUES (?, ?, 0), (?, ?, 1)",
                            {itemId, child.left(2), itemId, child});
            }
        }
    }

    // Unpaid orders are spaced forty minutes apart in groups of seven: i = 0 starts forty minutes
    // ago and i = 7 starts eighty. Other statuses step back five hours per index, plus an age for
    // each status. The age is 0 for statuses missing from the table (payment-done, closed), so an
    // order with status deliver and i = 2 starts 15 hours plus one day ago.
    qint64 orderStart(int i, const QString& status) const {
        if (status == "payment") {
            return m_now - (i / 7 + 1) * 40 * kMinute;
        }
        static const QHash<QString, qint64> age{{"deliver", kDay},
                                                {"receive", 6 * kDay},
                                                {"balance", 8 * kDay},
                                                {"comment", 10 * kDay}};
        return m_now - (i + 1) * 5 * kHour - age.value(status);
    }

    // pos is shared by reference across one order's calls, which keeps its history rows numbered
    // 0, 1, 2 in call order. Only closed rows record the seller as operator.
    void history(const QString& orderId, int& pos, const QString& status, qint64 time,
                 qint64 expiry = 0, const QString& reason = {}, double refund = 0) {
        m_store.run("INSERT INTO order_history (order_id, pos, status, posttime, expiry_time,"
                    " operator, reason, refund_amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {orderId, pos++, status, time, expiry, status == "closed" ? "seller" : "buyer",
                     reason, refund});
    }

    // Each order gets 1 + i % 3 lines. Line k uses goods (i*3 + k*7) % 40 and quantity 1 + (i + k)
    // % 3. For i = 4 that makes two lines: goods 12 with quantity 2 less a 2.0 coupon, then goods
    // 19 with quantity 3. The return value is the sum of line amounts; coupon totals are added to
    // discounts.
    double seedItems(const QString& orderId, int i, double& discounts) {
        double sum = 0;
        const int count = 1 + i % 3;
        for (int k = 0; k < count; ++k) {
            const int g = (i * 3 + k * 7) % 40;
            const int quantity = 1 + (i + k) % 3;
            // Only the first line of orders with i % 4 == 0 carries the 2.0 coupon. Every other
            // line stores an empty coupon object, so coupon_json is never empty.
            const double discount = (k == 0 && i % 4 == 0) ? 2.0 : 0.0;
            const double amount = cents(goodsPrice(g) * quantity - discount);
            const QJsonObject coupon =
                discount > 0 ? QJsonObject{{"name", "满20减2"}, {"over", 20.0}, {"money", 2.0}}
                             : QJsonObject{{"name", ""}, {"over", 0.0}, {"money", 0.0}};
            m_store.run("INSERT INTO order_items (order_id, pos, item_id, name, img, spec_key,"
                        " price, original_price, quantity, discount_amount, amount, coupon_json)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {orderId, k, QString::number(2001 + g), kGoods[g].name,
                         "img/goods/" + QString::number(g + 1) + ".png", kGoods[g].variant,
                         goodsPrice(g), cents(goodsPrice(g) * 1.2), quantity, discount, amount,
                         json(coupon)});
            sum += amount;
            discounts += discount;
        }
        return sum;
    }

    void seedOrder(int i) {
        const QString status = kStatusCycle[i % 7];
        // Unpaid means awaiting payment, or closed with an odd index. For example, i = 6 is closed
        // after payment and i = 13 is closed unpaid.
        const bool paid = status != "payment" && !(status == "closed" && i % 2 == 1);
        seedOrder(i, status, orderStart(i, status), paid);
    }

    // Orders of the months before, one trade each and a refund for the closed one, so that the
    // search's windows of 30, 90, 180 and 365 days find different trades. They come after every
    // other record, so the ids and first pages of the recent ones stay as they were.
    void seedPastOrders() {
        struct Past {
            int daysOld;
            const char* status;
        };
        const Past past[] = {
            {45, "balance"}, {120, "balance"}, {200, "balance"}, {300, "closed"}, {400, "balance"}};
        // Indexes continue from 60, so order ids 100061 to 100065 follow the recent ones, and
        // buyers, couriers and line items keep being derived from i.
        int i = 60;
        for (const Past& order : past) {
            seedOrder(i++, order.status, m_now - order.daysOld * kDay, true);
        }
    }

    // Writes one order and everything hanging off it. Every order begins with a payment history
    // row that expires a day later. Paid orders add payment-done thirty minutes later, plus an
    // income trade. Closed orders stop after their closing row. Orders awaiting payment or just
    // paid stop before shipping. Every later status gets a deliver row twenty hours in and a
    // waybill.
    void seedOrder(int i, const QString& status, qint64 t0, bool paid) {
        const QString orderId = QString::number(100001 + i);
        const Buyer& buyer = kBuyers[i % 8];
        // Orders with i % 3 == 0 ship free. Shipping is stored as both total_cost and
        // original_cost and is added into amount, while original_amount also adds back the coupon
        // discounts.
        const double shipping = i % 3 == 0 ? 0.0 : 6.5;
        double discounts = 0;
        const double amount = cents(seedItems(orderId, i, discounts) + shipping);
        const QJsonObject address{
            {"address_id", QString::number(9001 + i % 8)},
            {"name", buyer.nickname},
            {"country_id", "US"},
            {"country_name", "United States"},
            {"province_name", buyer.province},
            {"city", buyer.city},
            {"postcode", buyer.postcode},
            {"telephone", buyer.telephone},
            {"detail_address", buyer.street},
            {"detail_address2", i % 2 ? "Apt " + QString::number(100 + i) : ""},
            {"default_address", "1"}};
        m_store.run(
            "INSERT INTO orders (order_id, shop_id, status, rights_status, source, posttime,"
            " payment_time, total_cost, original_cost, amount, original_amount, message,"
            " buyer_uid, buyer_nickname, receiver_name, receiver_telephone, address_json)"
            " VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {orderId, kDemoShopId, status, kSources[i % 4], t0,
             paid ? QVariant(t0 + 30 * kMinute) : QVariant(), shipping, shipping, amount,
             cents(amount + discounts), i % 5 == 0 ? "请尽快发货，谢谢！" : "",
             QString::number(700001 + i % 8), buyer.nickname, buyer.nickname, buyer.telephone,
             json(address)});
        int pos = 0;
        history(orderId, pos, "payment", t0, t0 + kDay);
        if (paid) {
            history(orderId, pos, "payment-done", t0 + 30 * kMinute);
            seedTrade(orderId, buyer.nickname, kSources[i % 4], t0 + 30 * kMinute, amount);
        }
        if (status == "closed") {
            // A paid close happens two hours in and refunds the full amount, both in history and
            // as a negative trade. An unpaid close happens when the one-day payment window ends,
            // with no refund.
            const qint64 closedAt = paid ? t0 + 2 * kHour : t0 + kDay;
            history(orderId, pos, "closed", closedAt, 0,
                    paid ? "买家申请取消订单" : "买家超时未付款", paid ? amount : 0.0);
            if (paid) {
                seedTrade(orderId, buyer.nickname, kSources[i % 4], closedAt, -amount);
            }
            return;
        }
        if (status == "payment" || status == "payment-done") {
            return;
        }
        const qint64 shipped = t0 + 20 * kHour;
        history(orderId, pos, "deliver", shipped, shipped + 15 * kDay);
        // Only deliver orders lack a receive row. seedComments depends on this, since it comments
        // only on orders with a receive row.
        const bool received = status != "deliver";
        if (received) {
            history(orderId, pos, "receive", shipped + 4 * kDay);
        }
        if (status == "balance" || status == "comment") {
            history(orderId, pos, "balance", shipped + 5 * kDay);
        }
        if (status == "comment") {
            history(orderId, pos, "comment", shipped + 6 * kDay);
        }
        seedWaybill(orderId, i, shipped, shipping, received, buyer.city);
    }

    void seedTrade(const QString& orderId, const QString& trader, const QString& source,
                   qint64 time, double amount) {
        // A negative amount marks a refund, which carries no fees. Otherwise the payment fee is
        // 2.9% plus 0.30 and the platform fee is 2%. At 100.00 that is 3.20 + 2.00 = 5.20 withheld
        // and 94.80 income. For a refund, income equals the negative amount.
        const bool refund = amount < 0;
        const double paymentCharge = refund ? 0.0 : cents(amount * 0.029 + 0.30);
        const double platformCharge = refund ? 0.0 : cents(amount * 0.02);
        const double withhold = cents(paymentCharge + platformCharge);
        m_store.run("INSERT INTO trades (trade_id, shop_id, order_id, trader, posttime, type,"
                    " source, amount, withhold, payment_charge, platform_charge, commission,"
                    " point, point_amount, income, paypal)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?)",
                    {QString::number(50001 + m_trades++), kDemoShopId, orderId, trader, time,
                     refund ? "退款" : "订单收入", source, amount, withhold, paymentCharge,
                     platformCharge, cents(amount - withhold), kPaypalAccount});
    }

    void seedWaybill(const QString& orderId, int i, qint64 shipped, double cost, bool received,
                     const QString& city) {
        // The waybill number is the courier code followed by 1000000000 + i*7919. For example, i =
        // 2 gives DHL1000015838.
        const auto& company = kExpress[i % 8];
        const QString number = QString(company[0]) + QString::number(1000000000LL + i * 7919LL);
        // The id returned by insert links the tracking steps below to this waybill.
        const qint64 waybillId =
            m_store.insert("INSERT INTO waybills (order_id, company_id, number, posttime, cost)"
                           " VALUES (?, ?, ?, ?, ?)",
                           {orderId, company[0], number, shipped, cost});
        const QList<QPair<qint64, QString>> steps{
            {shipped, QString("【深圳市】%1 已揽收").arg(company[1])},
            {shipped + 3 * kHour, "快件已到达【深圳国际转运中心】"},
            {shipped + 10 * kHour, "快件已出口清关，航班已起飞"},
            {shipped + 2 * kDay, QString("快件已到达【%1】分拨中心").arg(city)},
            {shipped + 3 * kDay, "派送中，派送员电话 +1 555-0100"},
        };
        for (const auto& [time, content] : steps) {
            // Steps later than m_now are skipped, so recently shipped orders show only the
            // tracking reached so far.
            if (time <= m_now) {
                m_store.run(
                    "INSERT INTO waybill_steps (waybill_id, time, content) VALUES (?, ?, ?)",
                    {waybillId, time, content});
            }
        }
        // The signed-for step is added only for received orders, two hours before the receive time
        // recorded in history.
        if (received) {
            m_store.run("INSERT INTO waybill_steps (waybill_id, time, content) VALUES (?, ?, ?)",
                        {waybillId, shipped + 4 * kDay - 2 * kHour, "已签收，签收人：本人"});
        }
    }

    void seedComments() {
        // The receive join leaves only orders that were received. With one receive row per order,
        // COUNT(i.pos) is the order's number of item lines.
        QSqlQuery orders =
            m_store.run("SELECT o.order_id, o.buyer_uid, o.buyer_nickname, h.posttime, COUNT(i.pos)"
                        " FROM orders o JOIN order_history h ON h.order_id = o.order_id"
                        " AND h.status = 'receive' JOIN order_items i ON i.order_id = o.order_id"
                        " GROUP BY o.order_id ORDER BY o.order_id");
        // Rows are copied out first so the inserts below do not run while this query is still
        // being read.
        QList<QVariantList> rows;
        while (orders.next()) {
            rows.append({orders.value(0), orders.value(1), orders.value(2), orders.value(3),
                         orders.value(4)});
        }
        int n = 0;
        // Round r comments on item line r of every order with more than r lines. This spreads
        // comments across orders before giving any order a second one, and stops at thirty
        // comments or three rounds.
        for (int round = 0; n < 30 && round < 3; ++round) {
            for (const QVariantList& row : rows) {
                if (n >= 30 || round >= row.at(4).toInt()) {
                    continue;
                }
                // Each comment is posted one hour after receipt plus one more hour per round.
                const qint64 time = row.at(3).toLongLong() + (1 + round) * kHour;
                // Comments whose n % 5 is 0 or 2 get a reply id, text and time three hours later.
                // All three reply columns stay NULL on the others.
                const bool replied = n % 5 == 0 || n % 5 == 2;
                m_store.run("INSERT INTO comments (comment_id, shop_id, order_id, item_pos,"
                            " content, score, posttime, buyer_uid, buyer_nickname, reply_id,"
                            " reply_content, reply_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                            " ?, ?)",
                            {QString::number(30001 + n), kDemoShopId, row.at(0), round,
                             kCommentTexts[n % 10], kScores[n % 10], time, row.at(1), row.at(2),
                             replied ? QVariant("R" + QString::number(30001 + n)) : QVariant(),
                             replied ? QVariant("感谢您的支持，期待再次光临！") : QVariant(),
                             replied ? QVariant(time + 3 * kHour) : QVariant()});
                ++n;
            }
        }
    }

    void seedMessages() {
        struct Note {
            int orderIndex;
            const char* text;
        };
        // orderIndex is a seedOrder index, so the message links to order 100001 + index. -1 marks
        // a shop-level system message with no order.
        const Note notes[] = {
            {1, "买家已付款，请尽快发货"},    {8, "买家已付款，请尽快发货"},
            {-1, "您的店铺资料已通过审核"},   {2, "订单已发货，等待买家收货"},
            {15, "买家已付款，请尽快发货"},   {3, "买家已确认收货"},
            {5, "买家评价了您的订单"},        {9, "订单已发货，等待买家收货"},
            {-1, "PayPal 收款账户绑定成功"},  {6, "订单已关闭"},
            {12, "买家评价了您的订单"},       {10, "买家已确认收货"},
            {22, "买家已付款，请尽快发货"},   {-1, "平台规则更新：跨境物流时效要求调整"},
            {16, "订单已发货，等待买家收货"},
        };
        int n = 0;
        for (const Note& note : notes) {
            const QString orderId =
                note.orderIndex >= 0 ? QString::number(100001 + note.orderIndex) : QString();
            const QString content =
                orderId.isEmpty() ? QString(note.text) : "订单" + orderId + "：" + note.text;
            m_store.run("INSERT INTO messages (message_id, shop_id, content, viewed, url, posttime,"
                        " type, order_id) VALUES (?, ?, ?, ?, '', ?, ?, ?)",
                        {QString::number(60001 + n), kDemoShopId, content, n >= 6,
                         m_now - (n + 1) * 3 * kHour, orderId.isEmpty() ? "system" : "order",
                         orderId});
            ++n;
        }
    }

    void seedAddresses() {
        // Each row holds: name, province id and name, city id and name, county, postcode,
        // telephone, street, and a role. Only "send" and "receive" set the default flags, so one
        // address is the default sender and one the default receiver.
        const char* const addresses[][10] = {
            {"张伟", "440000", "广东省", "440300", "深圳市", "南山区", "518000", "13800138001",
             "科技园南区高新南七道18号", "send"},
            {"李娜", "330000", "浙江省", "330100", "杭州市", "西湖区", "310000", "13900139002",
             "文三路90号东部软件园3号楼", "receive"},
            {"王强", "310000", "上海市", "310100", "上海市", "浦东新区", "200120", "13700137003",
             "陆家嘴环路1000号", ""},
            {"刘洋", "330000", "浙江省", "330700", "金华市", "义乌市", "322000", "15800158004",
             "国际商贸城二区东门12街", ""},
        };
        for (const auto& a : addresses) {
            m_store.run("INSERT INTO addresses (shop_id, name, province_id, province_name, city_id,"
                        " city_name, county, postcode, telephone, detail_address,"
                        " default_receive, default_send) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                        " ?, ?)",
                        {kDemoShopId, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8],
                         QString(a[9]) == "receive", QString(a[9]) == "send"});
        }
    }

    // The stored history: the same figures a day without a row reads as.
    void seedStatistics() {
        // Today is the local date of m_now. The loop writes 180 rows, from today back to 179 days
        // ago.
        const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
        for (int d = 0; d < 180; ++d) {
            const StatDay day = syntheticStatDay(today.addDays(-d));
            m_store.run("INSERT INTO stat_days (shop_id, postdate, user_count, pageview,"
                        " total_order_count, trade_order_count, send_order_count,"
                        " refund_order_count, amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {kDemoShopId, day.postdate, day.userCount, day.pageview, day.totalOrders,
                         day.tradeOrders, day.sendOrders, day.refundOrders, day.amount});
        }
    }

    Store& m_store;
    qint64 m_now;
    // The next trade-id offset, advanced by each seedTrade call.
    int m_trades = 0;
};

} // namespace

// All demo rows are written under one transaction, and the result is whatever commit() reports.
bool seedDemoShop(Store& store, qint64 now) {
    StoreTransaction transaction(store);
    Seeder(store, now).run();
    return transaction.commit();
}

bool seedEmptyShop(Store& store) {
    // An existing shop with this mobile means the empty shop is already there. The function
    // returns success without writing anything, so calling it again adds no duplicate.
    if (store.scalar("SELECT COUNT(*) FROM shops WHERE mobile = ?", {kEmptyShopMobile})
            .toLongLong() > 0) {
        return true;
    }
    StoreTransaction transaction(store);
    const QString salt = newSalt();
    // The empty shop shares the demo password, but with its own salt. Its logo, region and address
    // fields are stored as empty strings.
    store.run("INSERT INTO shops (shop_id, mobile, password_hash, salt, name, contacts, logo,"
              " province_id, city_id, county, detail_address, email, subdomain)"
              " VALUES (?, ?, ?, ?, ?, ?, '', '', '', '', '', ?, '')",
              {kEmptyShopId, kEmptyShopMobile, hashPassword(kDemoPassword, salt), salt, "新开小店",
               "林小红", "owner@new-shop.example"});
    return transaction.commit();
}
