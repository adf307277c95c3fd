/*
 * Checks that every service operation posts a form to its own path. A table of rows pairs each
 * operation with the exact fields it must send. Each row runs twice through the fixture's peer:
 * once with a bag whose every field fullBag has filled, and once with the bag as project() hands
 * it out. That pins both the filled values and what an untouched bag produces. noInput lets
 * operations that take no bag sit in the same table, and orEmpty builds the expected field lists
 * in order. Separate tests cover records other than the bag, the message list's paging and a
 * service address that carries a path.
 */
#include "service/Record.h"
#include "support/ServiceFixture.h"

namespace {

using Fields = QList<QPair<QString, QString>>;
using Call = std::function<KQRequest*(const KQProject&, ReplyBlock)>;

// One operation under test: the path it must post to, how to call it with a bag, and the exact
// ordered form expected for each of the two bags.
struct Row {
    const char* path;
    Call call;
    Fields withFullBag;  // every bag field set to "<name>_v", start 20, size 10
    Fields withEmptyBag; // right after project()
};

// Every field in the record's field list reads a string made of its own name plus "_v", so the
// field mobile becomes "mobile_v". Paging is then set to start 20, size 10, matching paging below.
// It hands back the object project() returns, not a copy.
KQProject& fullBag() {
    KQProject& bag = KQProject::project();
    for (const RecordField<KQProject>& field : KQProject::fields().all()) {
        // Going through read() with a JSON string reaches every listed field without naming any of
        // them here.
        field.read(bag, QJsonValue(QString(field.name()) + "_v"));
    }
    bag.start = 20;
    bag.size = 10;
    return bag;
}

// Adapts an operation that takes only a reply block to the table's Call shape. The bag is ignored,
// so such rows expect no fields either way.
Call noInput(KQRequest* (*operation)(ReplyBlock)) {
    return [operation](const KQProject&, ReplyBlock block) { return operation(std::move(block)); };
}

// Builds the expected pairs in the order given, valued name plus "_v" when full and empty
// otherwise. For example, orEmpty({"mobile"}, true) gives mobile=mobile_v, and with false it gives
// mobile with an empty value. Order matters because forms are compared as lists.
Fields orEmpty(const QStringList& names, bool full) {
    Fields fields;
    for (const QString& name : names) {
        fields.append({name, full ? name + "_v" : QString()});
    }
    return fields;
}

// The paging pair fullBag sets, which the paged operations send after their other fields.
const Fields paging{{"start", "20"}, {"size", "10"}};

// Each operation appears once. An empty withEmptyBag means an untouched bag sends no fields at
// all, while names listed with empty values are fields that still go out blank.
QList<Row> catalogue() {
    using L = KQHttpClientList;
    // Sent with the same values whatever the bag holds, after the bag's own fields.
    const Fields loginFixed{{"need_captcha", "false"}, {"return_token", "1"}, {"remember", "1"}};
    // Filter fields of the order list. With an untouched bag they still go out blank, while the
    // paging pair is left off.
    const QStringList orderFilter{"payment_start_time",
                                  "payment_end_time",
                                  "order_start_time",
                                  "order_end_time",
                                  "status",
                                  "item_name",
                                  "order_id",
                                  "name",
                                  "telephone"};
    const QStringList commentFilter{"start_time", "end_time", "replied", "item_name", "order_id"};
    // The statistics rows send these three from a filled bag and nothing for an untouched one.
    const Fields stat = orEmpty({"start_time", "end_time", "source"}, true);
    // The delete-binding row sends the bag field named channel_id under the form name channel, as
    // its "channel_id_v" value shows. The message list is the one paged list that sends start 0
    // and size 10 for an untouched bag.
    return {
        {"login.do", L::request_Login, orEmpty({"mobile", "password"}, true) + loginFixed,
         orEmpty({"mobile", "password"}, false) + loginFixed},
        {"forgot/getSecurityCode.do", L::request_GetSecurityCode, orEmpty({"mobile"}, true),
         orEmpty({"mobile"}, false)},
        {"forgot/checkSecurityCode.do", L::request_CheckSecurityCode,
         orEmpty({"mobile", "security_code"}, true) + Fields{{"need_captcha", "false"}},
         orEmpty({"mobile", "security_code"}, false) + Fields{{"need_captcha", "false"}}},
        {"logout.do", noInput(L::request_LogoutBlock), {}, {}},
        {"homepage/get.do", noInput(L::request_HomepageBlock), {}, {}},
        {"system/get.do", noInput(L::request_SystemMsgBlock), {}, {}},
        {"system/updateSubdomain.do", L::request_UpdateSubdomainWith, orEmpty({"subdomain"}, true),
         orEmpty({"subdomain"}, false)},
        {"address/list.do", noInput(L::request_addressListBlock), {}, {}},
        {"address/delete.do", L::request_deleteAddressWith, orEmpty({"address_id"}, true),
         orEmpty({"address_id"}, false)},
        {"order/list.do", L::request_OrderListWith, orEmpty(orderFilter, true) + paging,
         orEmpty(orderFilter, false)},
        {"order/get.do", L::request_OrderDetailWith, orEmpty({"order_id"}, true),
         orEmpty({"order_id"}, false)},
        {"order/close.do", L::request_CloseOrderWith, orEmpty({"order_id", "reason"}, true),
         orEmpty({"order_id", "reason"}, false)},
        {"comment/list.do", L::request_CommentListWith, orEmpty(commentFilter, true) + paging,
         orEmpty(commentFilter, false)},
        {"comment/reply.do", L::request_CommentReplyWith, orEmpty({"comment_id", "content"}, true),
         orEmpty({"comment_id", "content"}, false)},
        {"waybill/send.do", L::request_SendGoodWith,
         orEmpty({"order_id", "company_id", "waybill_number"}, true),
         orEmpty({"order_id", "company_id", "waybill_number"}, false)},
        {"express/list.do", L::request_ExpressListWith, paging, {}},
        {"payaccount/binding/list.do", noInput(L::request_paypalAccountWith), {}, {}},
        {"paychannel/paypal/outh/outhUrlForApp.do",
         noInput(L::request_blindPaypalAccountWith),
         {},
         {}},
        {"payaccount/binding/delete.do",
         L::request_deleteBlindPaypalAccountWith,
         {{"channel", "channel_id_v"}},
         {{"channel", ""}}},
        {"item/category/list.do", L::getGoodsGroupWithProject, paging, {}},
        {"item/list.do",
         L::getGoodsListWithProject,
         orEmpty({"category_id", "item_name", "start_time", "end_time", "status", "orderby"},
                 true) +
             paging,
         {}},
        {"item/delete.do", L::deleteGoodsListWithProject, orEmpty({"item_id"}, true), {}},
        {"item/rsync/add.do", L::synchronousFacebookWithProject, orEmpty({"item_id"}, true), {}},
        {"item/stop.do", L::soldOutGoodsWithProject, orEmpty({"item_id"}, true), {}},
        {"item/start.do", L::shelvesGoodsWithProject, orEmpty({"item_id"}, true), {}},
        {"money/get.do", noInput(L::getmoneyManagerBlock), {}, {}},
        {"money/list.do",
         L::getTradingRecordListWithProject,
         orEmpty({"start_time", "end_time", "item_name", "order_id"}, true) + paging,
         {}},
        {"message/list.do",
         L::getMessageListWithProject,
         Fields{{"disable_auto_view", "1"}} + paging,
         {{"disable_auto_view", "1"}, {"start", "0"}, {"size", "10"}}},
        {"message/view.do", L::getMessageViewWithProject, orEmpty({"message_id"}, true),
         orEmpty({"message_id"}, false)},
        {"waybill/get.do", L::getLogisticsMassagerWithProject, orEmpty({"order_id"}, true),
         orEmpty({"order_id"}, false)},
        {"stat/pageview/list.do", L::getStatPageviewListWithProject, stat, {}},
        {"stat/order/list.do", L::getStatOrderListWithProject, stat, {}},
        {"stat/revenue/list.do", L::getStatRevenueListWithProject, stat, {}},
        {"item/category/group.do", noInput(L::getGoodsCatrListBlock), {}, {}},
    };
}

// The screens' records, as far as the catalogue reads them.
struct ShopProfile {
    // Every member has a value so the test can tell which are sent. Only seven go out, and name
    // goes as shop_name.
    QString shop_id = "s1", name = "新店", contacts = "王", logo = "l", province_id = "31",
            provinceName = "上海", city_id = "3101", cityName = "上海市", county = "浦东",
            detail_address = "路 1 号", email = "a@b.c", mobile = "138", subdomain = "x";
};

// A record with every field set except address_id.
struct Address {
    // Left unset here. The save still sends it as a blank address_id field rather than leaving it
    // out.
    std::optional<QString> address_id;
    QString name = "张三", province_id = "44", province_name = "广东", city_id = "4403",
            city_name = "深圳", county = "南山", postcode = "518000", telephone = "139",
            detail_address = "科技园 8 号";
    // The two flags take opposite values so the form shows both "true" and "false".
    bool default_receive = true;
    bool default_send = false;
};

} // namespace

// Adds send(), which checks what every call here must satisfy and returns the one request that
// call produced.
class CatalogueTest : public ServiceFixture {
protected:
    // The peer's requests are counted first so only the one this call adds is returned. The
    // expectations demand exactly one callback carrying a reply and exactly one new request.
    // value() returns an empty request when none arrived, so a missing request fails the
    // expectations instead of crashing.
    PeerRequest send(const std::function<KQRequest*(ReplyBlock)>& call) {
        const int before = static_cast<int>(peer.requests().size());
        auto outcome = std::make_shared<Outcome>();
        waitUntilFinished(call(recorder(outcome)));
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_TRUE(outcome->reply);
        EXPECT_EQ(peer.requests().size(), before + 1);
        return peer.requests().value(before);
    }
};

// The handler answers every path with a success envelope, so any row's path is served without
// being registered.
TEST_F(CatalogueTest, EveryOperationPostsItsPathAndFields) {
    peer.setHandler([](const PeerRequest&) { return PeerReply::json(R"({"status":"success"})"); });
    for (const Row& row : catalogue()) {
        // Names the row in any failure below, since one test walks the whole table.
        SCOPED_TRACE(row.path);
        // fullBag runs inside the lambda, just before the call, so the row gets freshly filled
        // values.
        const PeerRequest full = send([&](ReplyBlock b) { return row.call(fullBag(), b); });
        EXPECT_EQ(full.method, "POST");
        EXPECT_EQ(full.path, QByteArray("/") + row.path);
        EXPECT_EQ(full.form, row.withFullBag);
        const PeerRequest empty =
            send([&](ReplyBlock b) { return row.call(KQProject::project(), b); });
        EXPECT_EQ(empty.form, row.withEmptyBag);
    }
}

// Only start is changed here, yet size must still arrive as 10.
TEST_F(CatalogueTest, TheMessageListSendsTheBagsPaging) {
    peer.reply("message/list.do", PeerReply::json(R"({"status":"success"})"));
    KQProject& bag = KQProject::project();
    bag.start = 20;
    const PeerRequest got =
        send([&](ReplyBlock b) { return KQHttpClientList::getMessageListWithProject(bag, b); });
    EXPECT_EQ(got.field("start"), "20");
    EXPECT_EQ(got.field("size"), "10");
}

// The profile is a plain record, not the bag. Its name goes out as shop_name, and members such as
// logo, mobile and subdomain are held but not sent.
TEST_F(CatalogueTest, TheShopProfileIsSentWithItsNameAsShopName) {
    peer.reply("system/update.do", PeerReply::json(R"({"status":"success"})"));
    const PeerRequest got = send(
        [](ReplyBlock b) { return KQHttpClientList::request_UpdateMsgWith(ShopProfile{}, b); });
    EXPECT_EQ(got.form, (Fields{{"shop_name", "新店"},
                                {"contacts", "王"},
                                {"email", "a@b.c"},
                                {"province_id", "31"},
                                {"city_id", "3101"},
                                {"county", "浦东"},
                                {"detail_address", "路 1 号"}}));
}

// The form keeps the record's member order, with address_id blank and the booleans spelled as the
// words true and false.
TEST_F(CatalogueTest, AnAddressSendsItsFlagsAsTrueOrFalse) {
    peer.reply("address/save.do", PeerReply::json(R"({"status":"success"})"));
    const PeerRequest got =
        send([](ReplyBlock b) { return KQHttpClientList::request_saveAddressWith(Address{}, b); });
    EXPECT_EQ(got.form, (Fields{{"address_id", ""},
                                {"name", "张三"},
                                {"province_id", "44"},
                                {"province_name", "广东"},
                                {"city_id", "4403"},
                                {"city_name", "深圳"},
                                {"county", "南山"},
                                {"postcode", "518000"},
                                {"telephone", "139"},
                                {"detail_address", "科技园 8 号"},
                                {"default_receive", "true"},
                                {"default_send", "false"}}));
}

// setServiceUrl returns an empty string when it accepts the address. Appending "api" to the peer's
// base URL must give the base path /api/, and the operation's path must be added after it, not
// replace it.
TEST_F(CatalogueTest, TheServiceAddressMayCarryAPath) {
    ASSERT_EQ(ServiceConfig::setServiceUrl(peer.baseUrl().toString() + "api"), QString());
    peer.reply("api/logout.do", PeerReply::json(R"({"status":"success"})"));
    // The function goes in directly since logout needs no bag.
    const PeerRequest got = send(KQHttpClientList::request_LogoutBlock);
    EXPECT_EQ(got.path, "/api/logout.do");
}
