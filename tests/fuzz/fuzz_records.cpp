// JSON -> every record of the app through its field table, and back.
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

template <Record... Rs> struct Records {
    static void read(const QJsonValue& value, const char* const (&names)[sizeof...(Rs)]) {
        size_t i = 0;
        (readRecord<Rs>(names[i++], value), ...);
    }
};

void readEveryRecord(const QJsonValue& value) {
    using Home = Records<KQHomeMoneyModel, KQHomeDayModel, KQHomeOrderModel, KQHomeModel,
                         KQHomeShopModel, KQSMessageDetailModel, KQSMessageModel>;
    Home::read(value, {"KQHomeMoneyModel", "KQHomeDayModel", "KQHomeOrderModel", "KQHomeModel",
                       "KQHomeShopModel", "KQSMessageDetailModel", "KQSMessageModel"});
    using Orders = Records<KQOrderItemCouponModel, KQOrderItemModel, KQOrderBuyerModel,
                           KQOrderBuyerAddressModel, KQOrderWaybillNewsModel,
                           KQOrderStatusDetailModel, KQOrderModel, KQSExpressModel,
                           KQSBuyerAddressModel, KQSProcessModel, KQSWayBillModel>;
    Orders::read(value, {"KQOrderItemCouponModel", "KQOrderItemModel", "KQOrderBuyerModel",
                         "KQOrderBuyerAddressModel", "KQOrderWaybillNewsModel",
                         "KQOrderStatusDetailModel", "KQOrderModel", "KQSExpressModel",
                         "KQSBuyerAddressModel", "KQSProcessModel", "KQSWayBillModel"});
    using Goods = Records<KQSGoodsCategoryModel, KQSGoodsModel, KQSOneGoodsCategoryModel>;
    Goods::read(value, {"KQSGoodsCategoryModel", "KQSGoodsModel", "KQSOneGoodsCategoryModel"});
    using Comments = Records<KQCommentCouponModel, KQCommentOrderItemModel, KQCommentBuyerModel,
                             KQCommentReplyrModel, KQCommentModel>;
    Comments::read(value, {"KQCommentCouponModel", "KQCommentOrderItemModel", "KQCommentBuyerModel",
                           "KQCommentReplyrModel", "KQCommentModel"});
    using Money = Records<KQSMoneyOrderModel, KQPaypalModel>;
    Money::read(value, {"KQSMoneyOrderModel", "KQPaypalModel"});
    using Stats = Records<KQSVisitors_DayModel, KQSVisitors_PageModel, KQSVisitors_SourceModel,
                          KQSVisitorsModel, KQSStatOrderDayModel, KQSConversionModel,
                          KQSOrderStatisticsModel, KQSRevenueStatVO_dayModel,
                          KQSRevenueStat_ItemModel, KQSRevenueStat_sourceModel, KQSRevenueModel>;
    Stats::read(value,
                {"KQSVisitors_DayModel", "KQSVisitors_PageModel", "KQSVisitors_SourceModel",
                 "KQSVisitorsModel", "KQSStatOrderDayModel", "KQSConversionModel",
                 "KQSOrderStatisticsModel", "KQSRevenueStatVO_dayModel", "KQSRevenueStat_ItemModel",
                 "KQSRevenueStat_sourceModel", "KQSRevenueModel"});
    using Others = Records<KQLogisticsModel, KQSSettingShopModel, KQAccount, KQProject>;
    Others::read(value, {"KQLogisticsModel", "KQSSettingShopModel", "KQAccount", "KQProject"});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonValue root =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    readEveryRecord(root);
    // Replies carry their records under "data", often one level further down.
    const QJsonValue data = root.toObject().value(QStringLiteral("data"));
    readEveryRecord(data);
    for (const QJsonValue& inner : data.toObject()) {
        readEveryRecord(inner);
    }
    return 0;
}
