/*
 * Shows that text from the service carrying markup reaches six screens unrendered. The peer is
 * stubbed so that an order, a closed order's history, a waybill, the express list, a message and
 * the shop name all carry kMarkup. Each screen is created, pushed and settled. Every QLabel whose
 * text still contains the bold tag must use Qt::PlainText. Each screen is popped before the next
 * one is pushed.
 */
#include "home/KQSMessageVC.h"
#include "home/KQSShopVC.h"
#include "orders/KQChooseWaybillVC.h"
#include "orders/KQDetailOrderVC.h"
#include "orders/KQLogistyMsgVC.h"
#include "orders/OrderFixture.h"
#include "orders/OrderScreens.h"

#include <QLabel>
#include <functional>

namespace {

// A bold tag and an image tag: a label drawing rich text would show bold text and try to load the
// picture.
const QString kMarkup = QStringLiteral("<b>粗体</b><img src=\"http://127.0.0.1:1/x.png\">");

// Text from the service that carries markup reaches the owner as it stands: every label that
// shows it draws it as plain text, so it is neither rich text nor a picture fetched from
// anywhere.
class PlainTextTest : public ScreenFixture {
protected:
    // The labels of screen that show the markup, after its replies arrived.
    QList<QLabel*> labelsWithMarkup(Screen* screen) {
        push(screen);
        EXPECT_TRUE(settle());
        QList<QLabel*> found;
        for (QLabel* label : screen->findChildren<QLabel*>()) {
            // A plain-text label keeps the tag in text(), so finding no such label at all means
            // the markup was not shown.
            if (label->text().contains(QStringLiteral("<b>"))) {
                found.append(label);
            }
        }
        return found;
    }
};

TEST_F(PlainTextTest, ServiceTextWithMarkupIsShownLiterally) {
    QJsonObject order = Payload::order("1", "deliver");
    order["source"] = kMarkup;
    order["item_list"] = QJsonArray{Payload::item(kMarkup, 10)};
    // The detail screen is fed this closed order, whose "closed" history entry carries the markup
    // as its reason.
    QJsonObject closed = Payload::order("2", "closed");
    closed["status_list"] = QJsonArray{
        Payload::history("payment", 1463533200000),
        QJsonObject{{"status", "closed"}, {"posttime", "1463619600000"}, {"reason", kMarkup}}};
    const QJsonObject waybill{
        {"waybill_id", "w1"},
        {"number", kMarkup},
        {"company", QJsonObject{{"company_id", "c1"}, {"name", kMarkup}}},
        {"process_list",
         QJsonArray{QJsonObject{{"time", qint64(1463619600000)}, {"content", kMarkup}}}}};
    const QJsonObject message{{"message_id", "1"},
                              {"content", kMarkup},
                              {"viewed", false},
                              {"posttime", "1463619600000"}};
    // The list shows order 1, while the detail request always answers with the closed order 2.
    peer.reply("/order/list.do", PeerReply::json(Envelope::page({order})));
    peer.reply("/order/get.do", success(closed));
    peer.reply("/waybill/get.do", PeerReply::json(Envelope::success(QJsonArray{waybill})));
    peer.reply("/express/list.do", PeerReply::json(Envelope::page(
                                       {QJsonObject{{"company_id", "c1"}, {"name", kMarkup}}})));
    peer.reply("/message/list.do", PeerReply::json(Envelope::page({message})));
    // An empty successful homepage lets the dashboard load, so its title comes from the shop name
    // in system/get.
    peer.reply("/homepage/get.do", success());
    peer.reply("/system/get.do", success({{"name", kMarkup}}));

    struct Case {
        const char* screen;
        std::function<Screen*()> create;
    };
    const QList<Case> cases{
        {"order list", [] { return OrderScreens::orderList(0); }},
        {"closed order", [] { return new KQDetailOrderVC("2"); }},
        {"tracking", [] { return new KQLogistyMsgVC("1"); }},
        {"express picker", [] { return new KQChooseWaybillVC; }},
        {"message centre", [] { return new KQSMessageVC; }},
        {"dashboard title", [] { return new KQSShopVC; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each screen is built fresh by its factory inside the loop.
        const QList<QLabel*> labels = labelsWithMarkup(c.create());
        EXPECT_FALSE(labels.isEmpty()) << "the markup is not shown at all";
        for (QLabel* label : labels) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
        pop();
    }
}

} // namespace
