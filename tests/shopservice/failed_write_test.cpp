/*
 * Checks that when the store refuses a change, each write endpoint answers with an error envelope
 * and the busy message and leaves no visible change. refuseChangesTo opens a second SQLite
 * connection to the same shop.sqlite file the running service uses. Through it, it installs BEFORE
 * INSERT, UPDATE and DELETE triggers that abort. The service's own connection then hits those
 * aborts on its next write to that table. The test signs in, snapshots the profile, arms each
 * case's table and posts the case, then compares the profile and confirms a read still succeeds.
 */
#include "servicefixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The running service's store starts refusing every change to a table, as a full disk or a
// damaged file would: a trigger added through a second connection.
class FailedWriteTest : public ShopServiceTest {
protected:
    void refuseChangesTo(const QString& table) {
        // A fresh UUID as the connection name keeps this connection apart from the default one and
        // from earlier calls, so removeDatabase below drops only it.
        const QString connection = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
            db.setDatabaseName(m_dir.filePath("shop.sqlite"));
            ASSERT_TRUE(db.open());
            for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
                QSqlQuery query(db);
                // IF NOT EXISTS makes arming the same table twice harmless, as the two shops cases
                // do; names such as refuse_items_DELETE are distinct for each table and change.
                const QString sql = QString("CREATE TRIGGER IF NOT EXISTS refuse_%1_%2 BEFORE %2"
                                            " ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                        .arg(table, change);
                ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
            }
            db.close();
        }
        // The inner scope has already destroyed db here, because removing a connection while a
        // QSqlDatabase handle to it still lives leaves it in use.
        QSqlDatabase::removeDatabase(connection);
    }
};

TEST_F(FailedWriteTest, AWriteTheStoreRefusesIsAnsweredWithARefusalAndChangesNothing) {
    ASSERT_TRUE(m_client->signIn());
    const QJsonObject profileBefore = m_client->post("system/get.do").data().toObject();
    struct Case {
        const char* path;
        Fields fields;
        const char* table;
    };
    const QList<Case> cases{
        {"system/update.do",
         {{"shop_name", "新店名"},
          {"contacts", "李四"},
          {"email", "li@example.com"},
          {"province_id", "330000"},
          {"city_id", "330100"},
          {"county", "西湖区"},
          {"detail_address", "文三路1号"}},
         "shops"},
        {"system/updateSubdomain.do", {{"subdomain", "my-shop"}}, "shops"},
        {"item/stop.do", {{"item_id", "2001"}}, "items"},
        {"item/start.do", {{"item_id", "2005"}}, "items"},
        {"item/delete.do", {{"item_id", "2002"}}, "items"},
        {"message/view.do", {{"message_id", "60001"}}, "messages"},
        {"address/delete.do", {{"address_id", "3"}}, "addresses"},
        {"comment/reply.do", {{"comment_id", "30002"}, {"content", "谢谢惠顾"}}, "comments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Triggers are only ever added, so a table stays refusing for every later case as well.
        refuseChangesTo(c.table);
        const ServiceReply reply = m_client->post(c.path, c.fields);
        EXPECT_EQ(reply.envelope.value("status").toString().toStdString(), "error");
        EXPECT_EQ(reply.message().toStdString(), "服务繁忙，请稍后再试");
    }
    // The profile comes from shops, whose two updates both hit the triggers, so it must equal the
    // snapshot taken before anything was armed.
    EXPECT_EQ(m_client->post("system/get.do").data().toObject(), profileBefore);
    const ServiceReply shop = m_client->post("item/list.do", {{"start", "0"}, {"size", "50"}});
    // items is armed by now, yet listing goods must still succeed, since the triggers fire only on
    // changes.
    ASSERT_TRUE(shop.ok()) << "reading still works";
}

} // namespace
