// JSON -> every record of the app through its field table, and back. The first byte of an
// input picks the record, the rest is a reply as the service sends it.
//
// Besides not crashing, the lenient reading must settle: a record written out and read again
// gives the same JSON, so nothing the app saves (the account file, cached categories) changes
// or breaks when it is loaded next time.
#include "addresses/KQLogisticsModel.h"
#include "comments/KQCommentModel.h"
#include "goods/KQSGoodsModel.h"
#include "home/HomeRecords.h"
#include "money/KQPaypalModel.h"
#include "money/KQSMoneyOrderModel.h"
#include "orders/KQOrderModel.h"
#include "orders/KQSWayBillModel.h"
#include "orders/OrderStatus.h"
#include "service/KQAccount.h"
#include "service/KQProject.h"
#include "service/Record.h"
#include "settings/KQSSettingShopModel.h"
#include "stats/StatsRecords.h"

#include <QJsonDocument>
#include <cstdio>
#include <cstdlib>

namespace {

void failSettling(const char* record, const QJsonValue& first, const QJsonValue& second) {
    const auto text = [](const QJsonValue& value) {
        return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    };
    std::fprintf(stderr, "%s does not settle:\n  %s\n  %s\n", record, text(first).constData(),
                 text(second).constData());
    std::abort();
}

template <Record R> void readRecord(const char* name, const QJsonValue& value) {
    if (value.isObject()) {
        const QJsonObject once = RecordMapper::toJson(RecordMapper::fromJson<R>(value.toObject()));
        const QJsonObject twice = RecordMapper::toJson(RecordMapper::fromJson<R>(once));
        if (once != twice) {
            failSettling(name, once, twice);
        }
    }
    const QJsonArray once = RecordMapper::toJson(RecordMapper::listFromJson<R>(value));
    const QJsonArray twice = RecordMapper::toJson(RecordMapper::listFromJson<R>(once));
    if (once != twice) {
        failSettling(name, once, twice);
    }
}

struct Reader {
    const char* name;
    void (*read)(const char*, const QJsonValue&);
};

template <Record R> constexpr Reader reader(const char* name) {
    return {name, &readRecord<R>};
}

// A seed's file name ends in the index of its record here: add new records at the end.
const Reader readers[] = {
    reader<KQHomeMoneyModel>("KQHomeMoneyModel"),
    reader<KQHomeDayModel>("KQHomeDayModel"),
    reader<KQHomeOrderModel>("KQHomeOrderModel"),
    reader<KQHomeModel>("KQHomeModel"),
    reader<KQHomeShopModel>("KQHomeShopModel"),
    reader<KQSMessageDetailModel>("KQSMessageDetailModel"),
    reader<KQSMessageModel>("KQSMessageModel"),
    reader<KQOrderItemCouponModel>("KQOrderItemCouponModel"),
    reader<KQOrderItemModel>("KQOrderItemModel"),
    reader<KQOrderBuyerModel>("KQOrderBuyerModel"),
    reader<KQOrderBuyerAddressModel>("KQOrderBuyerAddressModel"),
    reader<KQOrderWaybillNewsModel>("KQOrderWaybillNewsModel"),
    reader<KQOrderStatusDetailModel>("KQOrderStatusDetailModel"),
    reader<KQOrderModel>("KQOrderModel"),
    reader<KQSExpressModel>("KQSExpressModel"),
    reader<KQSBuyerAddressModel>("KQSBuyerAddressModel"),
    reader<KQSProcessModel>("KQSProcessModel"),
    reader<KQSWayBillModel>("KQSWayBillModel"),
    reader<KQSGoodsCategoryModel>("KQSGoodsCategoryModel"),
    reader<KQSGoodsModel>("KQSGoodsModel"),
    reader<KQSOneGoodsCategoryModel>("KQSOneGoodsCategoryModel"),
    reader<KQCommentCouponModel>("KQCommentCouponModel"),
    reader<KQCommentOrderItemModel>("KQCommentOrderItemModel"),
    reader<KQCommentBuyerModel>("KQCommentBuyerModel"),
    reader<KQCommentReplyrModel>("KQCommentReplyrModel"),
    reader<KQCommentModel>("KQCommentModel"),
    reader<KQSMoneyOrderModel>("KQSMoneyOrderModel"),
    reader<KQPaypalModel>("KQPaypalModel"),
    reader<KQSVisitors_DayModel>("KQSVisitors_DayModel"),
    reader<KQSVisitors_PageModel>("KQSVisitors_PageModel"),
    reader<KQSVisitors_SourceModel>("KQSVisitors_SourceModel"),
    reader<KQSVisitorsModel>("KQSVisitorsModel"),
    reader<KQSStatOrderDayModel>("KQSStatOrderDayModel"),
    reader<KQSConversionModel>("KQSConversionModel"),
    reader<KQSOrderStatisticsModel>("KQSOrderStatisticsModel"),
    reader<KQSRevenueStatVO_dayModel>("KQSRevenueStatVO_dayModel"),
    reader<KQSRevenueStat_ItemModel>("KQSRevenueStat_ItemModel"),
    reader<KQSRevenueStat_sourceModel>("KQSRevenueStat_sourceModel"),
    reader<KQSRevenueModel>("KQSRevenueModel"),
    reader<KQLogisticsModel>("KQLogisticsModel"),
    reader<KQSSettingShopModel>("KQSSettingShopModel"),
    reader<KQAccount>("KQAccount"),
    reader<KQProject>("KQProject"),
};

// What the features make of a whole reply: pages of records and the texts the lists show.
void readPayloads(const QJsonObject& reply) {
    for (const KQOrderModel& order : OrderPayload::orderPage(reply)) {
        OrderTexts::dollars(order.amount);
        OrderTexts::timeText(order.posttime);
        OrderTexts::remainingSeconds(order.posttime);
        for (const KQOrderItemModel& item : order.items()) {
            OrderTexts::specValues(item.spec_key);
        }
        order.statusDetails();
    }
    OrderPayload::orderDetail(reply);
    OrderPayload::expressPage(reply);
    GoodsPayload::goodsPage(reply);
    GoodsPayload::categoryTree(reply);
    CommentPayload::commentPage(reply);
    for (const KQSMoneyOrderModel& trade : MoneyPayload::tradePage(reply)) {
        TradeTexts::amount(trade.amount);
        TradeTexts::withhold(trade.withhold);
        TradeTexts::income(trade.income);
        TradeTexts::payPal(trade.PayPal);
        TradeTexts::source(trade.source);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const Reader& reader = readers[data[0] % std::size(readers)];
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1),
                                                     static_cast<qsizetype>(size - 1));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonValue root =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    reader.read(reader.name, root);
    // Replies carry their records under "data", often one level further down.
    const QJsonValue payload = root.toObject().value(QStringLiteral("data"));
    reader.read(reader.name, payload);
    for (const QJsonValue& inner : payload.toObject()) {
        reader.read(reader.name, inner);
    }
    readPayloads(root.toObject());
    return 0;
}
