/*
 * Checks the mapping between JSON objects and plain structs that list their keys in a static
 * fields() table of key-to-member pointers. The structs in the anonymous namespace give the mapper
 * scalars, nested records, optional records and lists. Most tests parse JSON text with the object
 * helper and run it through RecordMapper::fromJson, toJson, assign or listFromJson. A
 * parameterised table pins down how loosely each scalar type accepts numbers, numeric strings,
 * booleans and non-scalars. The last tests cover three things: a table with a repeated key stops
 * the program, getProperties keeps declaration order, and KQProject::project() hands back one
 * shared instance that reads as all null again.
 */
#include "service/Record.h"

#include "service/KQProject.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Holds one member of each scalar type the mapper reads, so a single JSON value can be given to
// all five keys at once.
struct Scalars {
    QString text;
    double real = 0;
    qint64 big = 0;
    int small = 0;
    bool flag = false;
    // The table is a function-local static, so it is built once, on the first call, and then
    // shared by every mapping of Scalars.
    static const RecordFields<Scalars>& fields() {
        static const RecordFields<Scalars> table{{"text", &Scalars::text},
                                                 {"real", &Scalars::real},
                                                 {"big", &Scalars::big},
                                                 {"small", &Scalars::small},
                                                 {"flag", &Scalars::flag}};
        return table;
    }
};

// Order uses Buyer both as an optional nested record and as a plain nested member, so the same
// table serves both paths.
struct Buyer {
    QString uid;
    QString nickname;
    static const RecordFields<Buyer>& fields() {
        static const RecordFields<Buyer> table{{"uid", &Buyer::uid},
                                               {"nickname", &Buyer::nickname}};
        return table;
    }
};

// Element type of Order::item_list; one test sends price and quantity as strings, which must still
// convert inside list elements.
struct Item {
    QString item_id;
    double price = 0;
    int quantity = 0;
    static const RecordFields<Item>& fields() {
        static const RecordFields<Item> table{
            {"item_id", &Item::item_id}, {"price", &Item::price}, {"quantity", &Item::quantity}};
        return table;
    }
};

// Covers the non-scalar member kinds: a list of records, an optional record, a plain record, a
// list of strings, a raw JSON array, an optional string and a date-time; the tests read each of
// them from missing, null and wrong-typed values.
struct Order {
    QString order_id;
    QList<Item> item_list;
    std::optional<Buyer> buyer;
    Buyer address;
    QList<QString> tags;
    QJsonArray status_list;
    std::optional<QString> note;
    QDateTime seen;
    static const RecordFields<Order>& fields() {
        static const RecordFields<Order> table{
            {"order_id", &Order::order_id}, {"item_list", &Order::item_list},
            {"buyer", &Order::buyer},       {"address", &Order::address},
            {"tags", &Order::tags},         {"status_list", &Order::status_list},
            {"note", &Order::note},         {"seen", &Order::seen}};
        return table;
    }
};

// Text that does not parse to an object yields an empty object, so a malformed input maps like a
// record with no keys.
QJsonObject object(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// One row of the lenient-reading table: the raw JSON text, and the value each Scalars member must
// hold after reading it.
struct LenientCase {
    const char* json; // the value given to every field of Scalars
    QString text;
    double real;
    qint64 big;
    int small;
    bool flag;
};

// With this overload gtest names a failing parameter by its JSON text instead of dumping the
// struct's bytes.
void PrintTo(const LenientCase& c, std::ostream* out) {
    *out << c.json;
}

} // namespace

class LenientReading : public ::testing::TestWithParam<LenientCase> {};

// Splices the same raw value after every key, so one row checks all five conversions. For example,
// 12.5 gives text "12.5", real 12.5 and 12 for both integer members.
TEST_P(LenientReading, EveryScalarTypeTakesWhatTheServiceSends) {
    const LenientCase& c = GetParam();
    const QByteArray v = c.json;
    const Scalars s = RecordMapper::fromJson<Scalars>(object(R"({"text":)" + v + R"(,"real":)" + v +
                                                             R"(,"big":)" + v + R"(,"small":)" + v +
                                                             R"(,"flag":)" + v + "}"));
    EXPECT_EQ(s.text, c.text);
    EXPECT_DOUBLE_EQ(s.real, c.real);
    EXPECT_EQ(s.big, c.big);
    EXPECT_EQ(s.small, c.small);
    EXPECT_EQ(s.flag, c.flag);
}

// Rows trace the rules the mapper keeps. Numeric strings parse, padded ones too. Integer members
// drop the fraction (0.1 gives 0). A value too large for int gives 0 for small while big keeps it,
// and 1e300 gives 0 for both and prints back as "1e+300". Flag is true for nonzero numbers, true
// and "yes", and false for 0, "abc" and null. Null, objects and arrays give empty or zero
// everywhere.
INSTANTIATE_TEST_SUITE_P(
    Table, LenientReading,
    ::testing::Values(
        LenientCase{"12", "12", 12, 12, 12, true}, LenientCase{R"("12")", "12", 12, 12, 12, true},
        LenientCase{"12.5", "12.5", 12.5, 12, 12, true},
        LenientCase{R"(" 12.5 ")", " 12.5 ", 12.5, 12, 12, true},
        LenientCase{"0.1", "0.1", 0.1, 0, 0, true},
        LenientCase{"1463533200000", "1463533200000", 1463533200000.0, 1463533200000, 0, true},
        LenientCase{R"("1463533200000")", "1463533200000", 1463533200000.0, 1463533200000, 0, true},
        LenientCase{"-3", "-3", -3, -3, -3, true},
        LenientCase{"1e300", "1e+300", 1e300, 0, 0, true}, LenientCase{"0", "0", 0, 0, 0, false},
        LenientCase{"true", "true", 1, 1, 1, true}, LenientCase{R"("yes")", "yes", 0, 0, 0, true},
        LenientCase{R"("abc")", "abc", 0, 0, 0, false}, LenientCase{"null", "", 0, 0, 0, false},
        LenientCase{"{}", "", 0, 0, 0, false}, LenientCase{"[1]", "", 0, 0, 0, false}));

// An unknown key is skipped, and a null address leaves the plain Buyer empty instead of failing;
// every other member keeps its default.
TEST(Records, MissingKeysGiveEmptyValuesAndUnknownKeysAreIgnored) {
    const Order order = RecordMapper::fromJson<Order>(object(R"({"unknown":1,"address":null})"));
    EXPECT_TRUE(order.order_id.isEmpty());
    EXPECT_TRUE(order.item_list.isEmpty());
    EXPECT_FALSE(order.buyer);
    EXPECT_TRUE(order.address.nickname.isEmpty());
    EXPECT_FALSE(order.note);
    EXPECT_FALSE(order.seen.isValid());
}

// Mixes types on purpose. The number 77 becomes the text "77". String price and quantity convert
// inside list elements. The "junk" element is not an object and is dropped, leaving 2 items. The
// number 2 in tags becomes "2". status_list keeps its objects as raw JSON.
TEST(Records, NestedRecordsAndArraysOfRecordsAreMapped) {
    const Order order = RecordMapper::fromJson<Order>(object(R"({
        "order_id": 77,
        "item_list": [{"item_id":"a","price":"9.99","quantity":"2"}, "junk", {"item_id":"b"}],
        "buyer": {"uid": 5, "nickname": "小明"},
        "address": {"nickname": "收货人"},
        "tags": ["x", 2],
        "status_list": [{"status":"payment"}],
        "note": "hi"
    })"));
    EXPECT_EQ(order.order_id, "77");
    ASSERT_EQ(order.item_list.size(), 2);
    EXPECT_EQ(order.item_list[0].item_id, "a");
    EXPECT_DOUBLE_EQ(order.item_list[0].price, 9.99);
    EXPECT_EQ(order.item_list[0].quantity, 2);
    EXPECT_EQ(order.item_list[1].item_id, "b");
    ASSERT_TRUE(order.buyer);
    EXPECT_EQ(order.buyer->uid, "5");
    EXPECT_EQ(order.buyer->nickname, "小明");
    EXPECT_EQ(order.address.nickname, "收货人");
    EXPECT_EQ(order.tags, (QList<QString>{"x", "2"}));
    EXPECT_EQ(order.status_list.first().toObject().value("status").toString(), "payment");
    EXPECT_EQ(order.note, "hi");
}

// A string where a record is expected leaves the optional empty, and an object where a list is
// expected leaves the list empty.
TEST(Records, ANestedValueThatIsNoObjectGivesNoRecord) {
    const Order order =
        RecordMapper::fromJson<Order>(object(R"({"buyer":"nobody","item_list":{"a":1}})"));
    EXPECT_FALSE(order.buyer);
    EXPECT_TRUE(order.item_list.isEmpty());
}

// toJson writes address as an object although it was never set, and the UTC time with its 5 ms
// part comes back equal, so seen keeps milliseconds through the round trip.
TEST(Records, RecordToJsonAndBackKeepsEveryField) {
    Order order;
    order.order_id = "9";
    order.item_list = {Item{"i", 1.25, 3}};
    order.buyer = Buyer{"u", "n"};
    order.tags = {"t"};
    order.note = "备注";
    order.seen = QDateTime(QDate(2016, 6, 17), QTime(9, 0, 0, 5), Qt::UTC);
    const QJsonObject json = RecordMapper::toJson(order);
    EXPECT_TRUE(json.value("address").isObject());
    const Order back = RecordMapper::fromJson<Order>(json);
    EXPECT_EQ(RecordMapper::toJson(back), json);
    EXPECT_EQ(back.seen, order.seen);
    EXPECT_EQ(back.item_list.value(0).quantity, 3);
}

// assign overwrites only the members whose keys are present; "other" is ignored, and item_id and
// quantity keep "keep" and 1.
TEST(Records, AssignChangesOnlyThePresentKeys) {
    Item item{"keep", 5, 1};
    RecordMapper::assign(item, object(R"({"price":6,"other":true})"));
    EXPECT_EQ(item.item_id, "keep");
    EXPECT_EQ(item.price, 6);
    EXPECT_EQ(item.quantity, 1);
}

// Array order is kept, and a value that is not an array gives an empty list rather than an error.
TEST(Records, ListFromJsonMapsAnArrayInOrder) {
    const auto items = RecordMapper::listFromJson<Item>(
        QJsonDocument::fromJson(R"([{"item_id":"1"},{"item_id":"2"}])").array());
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].item_id, "2");
    EXPECT_TRUE(RecordMapper::listFromJson<Item>(QJsonValue("not a list")).isEmpty());
}

// Has no fields() table of its own; the death test builds one by hand so that it can list a key
// twice.
struct ListedTwice {
    QString name;
    QString title;
};

// The duplicate check runs in the RecordFields constructor and kills the process with a message
// naming the key. The threadsafe style re-executes the test binary for the death check instead of
// forking the current one.
TEST(RecordsDeathTest, AKeyListedTwiceStopsTheProgramWhenTheTableIsBuilt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        (RecordFields<ListedTwice>{{"name", &ListedTwice::name}, {"name", &ListedTwice::title}}),
        "lists the key \"name\" twice");
}

// getProperties returns keys in the order the fields are declared, not sorted, both for KQProject
// and for a test record.
TEST(KQProjectBag, GetPropertiesListsTheFieldsInDeclarationOrder) {
    const QStringList expected{"mobile",
                               "password",
                               "security_code",
                               "start",
                               "size",
                               "goodsName",
                               "address_id",
                               "payment_start_time",
                               "payment_end_time",
                               "order_start_time",
                               "order_end_time",
                               "status",
                               "item_name",
                               "order_id",
                               "name",
                               "telephone",
                               "replied",
                               "comment_id",
                               "content",
                               "subdomain",
                               "reason",
                               "company_id",
                               "waybill_number",
                               "channel_id",
                               "category_id",
                               "start_time",
                               "end_time",
                               "orderby",
                               "item_id",
                               "source",
                               "message_id"};
    EXPECT_EQ(KQProject::getProperties<KQProject>(), expected);
    EXPECT_EQ(KQProject::getProperties<Item>(), (QStringList{"item_id", "price", "quantity"}));
}

// project() returns the same instance each time and clears it on every call, so order_id, start
// and message_id set earlier all map to null. A caller must not expect values to survive a second
// project() call.
TEST(KQProjectBag, ProjectClearsWhatAnotherScreenSet) {
    KQProject& first = KQProject::project();
    first.order_id = "42";
    first.start = 20;
    first.message_id = "m";
    KQProject& second = KQProject::project();
    EXPECT_EQ(&first, &second);
    for (const QJsonValue& value : RecordMapper::toJson(second)) {
        EXPECT_TRUE(value.isNull());
    }
}
