#include "addresses/KQLogisticsModel.h"
#include "comments/KQCommentModel.h"
#include "goods/KQSGoodsModel.h"
#include "home/HomeRecords.h"
#include "money/KQPaypalModel.h"
#include "money/KQSMoneyOrderModel.h"
#include "orders/KQOrderModel.h"
#include "orders/KQSWayBillModel.h"
#include "service/KQHttpClientList.h"
#include "settings/KQSSettingShopModel.h"
#include "stats/StatsRecords.h"
#include "support/E2EFixture.h"

#include <QDate>
#include <QJsonArray>

namespace {

// The records against the replies of the real shop service: every key a record declares is in
// the reply, and every key of the reply is one the record holds, or one listed here as of no use
// to that record, with the reason. A key renamed on either side fails here instead of leaving a
// screen quietly empty.
class ContractTest : public E2EFixture {
protected:
    void SetUp() override {
        E2EFixture::SetUp();
        ASSERT_TRUE(data("login.do", {{"mobile", kMobile}, {"password", kPassword}}).isObject());
    }

    // The "data" of the service's reply to path, through the app's request layer.
    QJsonValue data(const QString& path, const KQParams& params = {}) {
        auto reply = std::make_shared<std::optional<QJsonObject>>();
        KQHttpClientList::baseRequestWithURL(
            KQHttpClientList::urlFor(path), params,
            [reply](const QJsonObject* answer, const ServiceError*) {
                if (answer) {
                    *reply = *answer;
                }
            });
        EXPECT_TRUE(settle());
        EXPECT_TRUE(reply->has_value()) << path.toStdString() << " was not answered with success";
        return *reply ? (*reply)->value("data") : QJsonValue();
    }

    static KQParams page(KQParams params = {}) {
        params << KQParams{{"start", "0"}, {"size", "20"}};
        return params;
    }

    static KQParams statWindow() {
        const QDate today = QDate::currentDate();
        return {{"start_time", today.addDays(-6).toString("yyyy-MM-dd")},
                {"end_time", today.toString("yyyy-MM-dd")},
                {"source", ""}};
    }

    // The list under key of a reply (the reply itself without a key), which must not be empty
    // for the contract to mean anything.
    static QJsonArray listOf(const QJsonValue& data, const char* key = "list") {
        const QJsonArray list = key ? data.toObject().value(key).toArray() : data.toArray();
        EXPECT_FALSE(list.isEmpty()) << (key ? key : "the list") << " is empty in the demo shop";
        return list;
    }
};

// Checks object against record R's field table; unused: reply keys R has no use for; optional:
// keys of R the reply may leave out.
template <Record R>
void expectContract(const QJsonValue& value, const char* where, const QStringList& unused = {},
                    const QStringList& optional = {}) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(value.isObject()) << "no object to map";
    const QJsonObject object = value.toObject();
    const QStringList fields = RecordMapper::fieldNames<R>();
    QStringList missing;
    for (const QString& field : fields) {
        if (!object.contains(field) && !optional.contains(field)) {
            missing << field;
        }
    }
    QStringList ignored;
    for (const QString& key : object.keys()) {
        if (!fields.contains(key) && !unused.contains(key)) {
            ignored << key;
        }
    }
    EXPECT_EQ(missing.join(' ').toStdString(), "") << "keys of the record the reply lacks";
    EXPECT_EQ(ignored.join(' ').toStdString(), "") << "reply keys the record does not hold";
}

template <Record R>
void expectEach(const QJsonArray& list, const char* where, const QStringList& unused = {},
                const QStringList& optional = {}) {
    for (const QJsonValue& element : list) {
        expectContract<R>(element, where, unused, optional);
    }
}

TEST_F(ContractTest, HomeFiguresAndTheShopProfile) {
    const QJsonValue home = data("homepage/get.do");
    expectContract<KQHomeModel>(home, "homepage");
    expectContract<KQHomeMoneyModel>(home["money"], "homepage money");
    expectContract<KQHomeOrderModel>(home["order_stat"], "homepage order_stat");
    expectEach<KQHomeDayModel>(home["order_stat"]["day_list"].toArray(), "homepage day_list");

    const QJsonValue profile = data("system/get.do");
    expectContract<KQSSettingShopModel>(profile, "system/get");
    // The dashboard takes only the shop's name from the same reply.
    expectContract<KQHomeShopModel>(profile, "system/get for the dashboard",
                                    profile.toObject().keys());
}

TEST_F(ContractTest, OrdersTheirItemsAndTheirHistory) {
    const QJsonArray orders = listOf(data("order/list.do", page({{"status", ""}})));
    QJsonArray shown = orders;
    shown << data("order/get.do", {{"order_id", orders[0]["order_id"].toString()}});
    for (const QJsonValue& order : shown) {
        expectContract<KQOrderModel>(order, "order");
        expectContract<KQOrderBuyerAddressModel>(order["address"], "order address");
        expectContract<KQOrderBuyerModel>(order["buyer"], "order buyer");
        expectEach<KQOrderItemModel>(order["item_list"].toArray(), "order item");
        expectEach<KQOrderStatusDetailModel>(order["status_list"].toArray(), "order status");
        if (!order["waybill"].toObject().isEmpty()) { // an empty object before shipping
            expectContract<KQOrderWaybillNewsModel>(order["waybill"], "order waybill");
        }
    }
    expectEach<KQSExpressModel>(listOf(data("express/list.do", page())), "express");
}

TEST_F(ContractTest, WaybillTracking) {
    const QJsonArray shipped = listOf(data("order/list.do", page({{"status", "deliver"}})));
    // An order may go out in several parcels: the reply is a list of waybills.
    const QJsonValue waybill = listOf(
        data("waybill/get.do", {{"order_id", shipped[0]["order_id"].toString()}}), nullptr)[0];
    // The steps are read apart, each measured for its row as it is read.
    expectContract<KQSWayBillModel>(waybill, "waybill", {"process_list"});
    expectContract<KQSBuyerAddressModel>(waybill["address"], "waybill address");
    expectContract<KQSExpressModel>(waybill["company"], "waybill company");
    expectEach<KQSProcessModel>(listOf(waybill, "process_list"), "waybill step");
}

TEST_F(ContractTest, CommentsWithTheirItemBuyerAndReply) {
    const QJsonArray comments = listOf(data("comment/list.do", page()));
    expectEach<KQCommentModel>(comments, "comment");
    for (const QJsonValue& comment : comments) {
        expectContract<KQCommentBuyerModel>(comment["buyer"], "comment buyer");
        // A comment row shows what the buyer paid, never the price before the discount.
        expectContract<KQCommentOrderItemModel>(comment["item"], "comment item",
                                                {"original_price"});
        expectContract<KQCommentCouponModel>(comment["item"]["coupon"], "comment coupon");
        if (!comment["reply"].toObject().isEmpty()) { // an empty object until the owner replies
            expectContract<KQCommentReplyrModel>(comment["reply"], "comment reply");
        }
    }
}

TEST_F(ContractTest, GoodsAndTheirCategories) {
    const QJsonArray goods = listOf(data("item/list.do", page()));
    // The goods screen tells the state by published; status repeats it in words.
    expectEach<KQSGoodsModel>(goods, "goods", {"status"});
    for (const QJsonValue& item : goods) {
        expectEach<KQSGoodsCategoryModel>(item["category_list"].toArray(), "goods category");
    }
    expectEach<KQSGoodsCategoryModel>(listOf(data("item/category/list.do", page())), "category");
    const QJsonArray groups = data("item/category/group.do").toArray();
    EXPECT_FALSE(groups.isEmpty());
    expectEach<KQSOneGoodsCategoryModel>(groups, "category group");
}

TEST_F(ContractTest, MessagesAndWhatTheyPointAt) {
    const QJsonArray messages = listOf(data("message/list.do", page({{"disable_auto_view", "1"}})));
    // A notice of the platform points at nothing: it has no detail.
    expectEach<KQSMessageModel>(messages, "message", {}, {"detail"});
    int details = 0;
    for (const QJsonValue& message : messages) {
        if (message.toObject().contains("detail")) {
            expectContract<KQSMessageDetailModel>(message["detail"], "message detail");
            ++details;
        }
    }
    EXPECT_GT(details, 0);
}

TEST_F(ContractTest, TradingRecordsAndPayoutAccounts) {
    // A trade paid without a PayPal account leaves its name out.
    expectEach<KQSMoneyOrderModel>(listOf(data("money/list.do", page())), "trade", {}, {"PayPal"});
    expectEach<KQPaypalModel>(listOf(data("payaccount/binding/list.do"), nullptr),
                              "payout account");
}

TEST_F(ContractTest, AddressLibrary) {
    expectEach<KQLogisticsModel>(listOf(data("address/list.do"), nullptr), "address");
}

TEST_F(ContractTest, Statistics) {
    const QJsonValue visitors = data("stat/pageview/list.do", statWindow());
    expectContract<KQSVisitorsModel>(visitors, "visitors");
    expectEach<KQSVisitors_DayModel>(listOf(visitors, "day_list"), "visitors day");
    expectEach<KQSVisitors_PageModel>(listOf(visitors, "page_list"), "visitors page");
    expectEach<KQSVisitors_SourceModel>(listOf(visitors, "source_list"), "visitors source");

    const QJsonValue orders = data("stat/order/list.do", statWindow());
    expectContract<KQSOrderStatisticsModel>(orders, "order statistics");
    expectContract<KQSConversionModel>(orders["conversion"], "conversion");
    expectEach<KQSStatOrderDayModel>(listOf(orders, "day_list"), "order statistics day");

    const QJsonValue revenue = data("stat/revenue/list.do", statWindow());
    expectContract<KQSRevenueModel>(revenue, "revenue");
    expectEach<KQSRevenueStatVO_dayModel>(listOf(revenue, "day_list"), "revenue day");
    expectEach<KQSRevenueStat_ItemModel>(listOf(revenue, "item_list"), "revenue goods");
    expectEach<KQSRevenueStat_sourceModel>(listOf(revenue, "source_list"), "revenue source");
}

} // namespace
