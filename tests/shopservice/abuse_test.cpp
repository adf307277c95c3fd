/*
 * Runs the shop service as a separate process through the ShopServiceTest fixture and checks how
 * it copes with abuse and failure. The cases are repeated wrong passwords, HTTP connection
 * persistence, malformed, slow and idle connections, a connection cap, bad command-line limits,
 * and being killed during a burst of writes. Some tests use the fixture's ServiceClient. Others
 * open raw sockets with connectTo and send bytes built by rawPost, so they control the request
 * framing themselves. restart() is given the options a test needs, so tight timeouts and caps
 * apply only to the test that sets them.
 */
#include "servicefixture.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Two numbers with accounts; the second shows that a stop on one number leaves other numbers
// alone.
const QString kOwner = "13800138000";
const QString kEmptyShop = "13900139000";
// The single refusal text used both for a stopped number and for an unknown one.
const char kTooManyTries[] = "尝试次数过多，请稍后再试";

// A harmless request: the service refuses the number without changing anything.
QByteArray harmless(const QByteArray& version = "HTTP/1.1", const QByteArray& headers = {}) {
    return rawPost("forgot/getSecurityCode.do", "mobile=123", version, headers);
}

// Opens a raw TCP connection to the service's port on loopback. A failed connect is recorded as a
// test failure, but the socket is still returned.
std::unique_ptr<QTcpSocket> connectTo(const ServiceProcess& service) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost("127.0.0.1", quint16(QUrl(service.baseUrl()).port()));
    EXPECT_TRUE(socket->waitForConnected(5000));
    return socket;
}

// Waits until the service closed the connection; false if it was still open after 15 s.
bool closedByService(QTcpSocket& socket) {
    // Checks the state first, because waitForDisconnected returns false on a socket that is
    // already unconnected.
    return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(15000);
}

// Returns only the message, so callers can compare refusals without signing in; the captcha is
// turned off for the request.
QString signInMessage(ServiceClient& client, const QString& mobile, const QString& password) {
    return client
        .post("login.do", {{"mobile", mobile}, {"password", password}, {"need_captcha", "false"}})
        .message();
}

// With a 4 s window, four wrong tries still let the right password in, and that sign-in restarts
// the count. The next five wrong tries stop the number: the right password and an unknown number
// then get the same message, while another number still signs in. The loop polls until the stop
// lifts, bounded by four windows, and checks it lasted the window, less 50 ms of slack.
TEST_F(ShopServiceTest, FiveWrongPasswordsStopSignInsForThatNumberUntilTheWindowPasses) {
    constexpr int kWindowMs = 4000;
    restart({"--sign-in-window", QString::number(kWindowMs / 1000)});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(signInMessage(*m_client, kOwner, "wrong1"), "手机号或密码错误");
    }
    EXPECT_TRUE(m_client->signIn()) << "four wrong passwords leave the number usable";

    QElapsedTimer sinceFirstWrong;
    sinceFirstWrong.start();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(signInMessage(*m_client, kOwner, "wrong1"), "手机号或密码错误")
            << "a right sign-in starts the count again";
        EXPECT_EQ(signInMessage(*m_client, "13900000001", "wrong1"), "手机号或密码错误");
    }
    EXPECT_EQ(signInMessage(*m_client, kOwner, "shop1234"), kTooManyTries)
        << "not even the right password passes";
    EXPECT_EQ(signInMessage(*m_client, "13900000001", "wrong1"), kTooManyTries)
        << "an unknown number is stopped alike, so the answer does not tell which are known";
    EXPECT_TRUE(m_client->signIn("shop1234", kEmptyShop)) << "other numbers are not stopped";

    while (signInMessage(*m_client, kOwner, "shop1234") == kTooManyTries) {
        ASSERT_LT(sinceFirstWrong.elapsed(), 4 * kWindowMs) << "the stop never ended";
    }
    EXPECT_GE(sinceFirstWrong.elapsed(), kWindowMs - 50);
    EXPECT_TRUE(m_client->signIn());
}

// Five wrong passwords stop the number. A reset using the code the fixture captured lifts the
// stop, and the new password signs in.
TEST_F(ShopServiceTest, RecoveringThePasswordLiftsTheSignInStop) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(signInMessage(*m_client, kOwner, "wrong1"), "手机号或密码错误");
    }
    ASSERT_EQ(signInMessage(*m_client, kOwner, "shop1234"), kTooManyTries);
    ASSERT_TRUE(m_client->post("forgot/getSecurityCode.do", {{"mobile", kOwner}}).ok());
    ASSERT_TRUE(
        m_client
            ->post("forgot/resetPassword.do", {{"mobile", kOwner},
                                               {"security_code", m_service.nextCode(kOwner)},
                                               {"password", "newpass1"}})
            .ok());
    EXPECT_TRUE(m_client->signIn("newpass1"));
}

// One row: the request version and headers, whether the connection should stay open, and the
// Connection header expected in the answer.
struct PersistenceCase {
    const char* name;
    QByteArray version;
    QByteArray headers;
    bool kept;
    const char* answerSays; // the Connection header of the answer, if any
};

// Each case pipelines two requests. On a kept connection both get 200. Otherwise the service
// answers the first, closes, and ignores the second. HTTP/1.0 closes unless it asks for
// keep-alive, and HTTP/1.1 closes when close appears among its Connection options, in any case. A
// plain HTTP/1.1 answer has no Connection header, while the others state close or keep-alive.
TEST_F(ShopServiceTest, ConnectionsCloseAfterTheAnswerWhenTheRequestAsks) {
    const QList<PersistenceCase> cases{
        {"HTTP/1.1", "HTTP/1.1", {}, true, nullptr},
        {"HTTP/1.1 close", "HTTP/1.1", "Connection: close\r\n", false, "Connection: close"},
        {"HTTP/1.1 close among options", "HTTP/1.1", "connection: TE, Close\r\n", false,
         "Connection: close"},
        {"HTTP/1.0", "HTTP/1.0", {}, false, "Connection: close"},
        {"HTTP/1.0 keep-alive", "HTTP/1.0", "Connection: Keep-Alive\r\n", true,
         "Connection: keep-alive"},
    };
    for (const PersistenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto socket = connectTo(m_service);
        // A second request right behind the first: answered only on a kept connection.
        socket->write(harmless(c.version, c.headers) + harmless());
        const QByteArray answers = readAnswers(*socket, c.kept ? 2 : 1);
        EXPECT_TRUE(answers.contains("请输入正确的手机号")) << answers.toStdString();
        if (c.answerSays) {
            EXPECT_TRUE(answers.contains(c.answerSays)) << answers.toStdString();
        } else {
            EXPECT_FALSE(answers.contains("Connection:")) << answers.toStdString();
        }
        if (c.kept) {
            EXPECT_EQ(answers.count("HTTP/1.1 200"), 2) << answers.toStdString();
            EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
        } else {
            ASSERT_TRUE(closedByService(*socket));
            // Bytes that arrived after readAnswers returned are counted too, so a late answer to
            // the second request would still be caught.
            EXPECT_EQ((answers + socket->readAll()).count("HTTP/1.1 200"), 1)
                << "nothing after a closing request is answered";
        }
    }
}

// A request line without a method, target and version gets a 400, and the service still serves
// another client afterwards.
TEST_F(ShopServiceTest, AMalformedRequestLineIsRefused) {
    const auto socket = connectTo(m_service);
    socket->write("HELLO THERE\r\nHost: 127.0.0.1\r\n\r\n");
    const QByteArray answer = readAnswers(*socket, 1);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
    EXPECT_TRUE(m_client->post("forgot/getSecurityCode.do", {{"mobile", kOwner}}).ok());
}

struct SlowCase {
    const char* name;
    QByteArray sent;
    const char* answer; // what the service says before it closes, if anything
};

// With a 1 s head timeout and a 2 s idle timeout, four connections stall in different ways. The
// silent one is closed with no bytes. A partial head or body gets 408. A connection idle after an
// answer closes after its one 200. The elapsed bound shows the idle one was not closed early, and
// the client must carry on after its kept connection was closed.
TEST_F(ShopServiceTest, SlowAndIdleConnectionsAreClosedWhileOthersAreServed) {
    restart({"--head-timeout", "1", "--idle-timeout", "2"});
    ASSERT_TRUE(m_client->signIn()) << "the client's connection is open before the waits";
    // A complete sign-in request, used only to cut prefixes from: the first 40 bytes, and
    // everything but the last 5.
    const QByteArray head = rawPost("login.do", "mobile=13800138000&password=wrong1");
    const QList<SlowCase> cases{
        {"silent after connecting", {}, nullptr},
        {"half a request head", head.left(40), "HTTP/1.1 408"},
        {"a body that stops", head.left(head.size() - 5), "HTTP/1.1 408"},
        {"idle after an answer", harmless(), "HTTP/1.1 200"},
    };
    QList<std::shared_ptr<QTcpSocket>> sockets;
    // Every connection is opened and written before any wait, so all their timeouts run at the
    // same time.
    for (const SlowCase& c : cases) {
        sockets.append(connectTo(m_service));
        sockets.last()->write(c.sent);
        sockets.last()->flush();
    }
    QElapsedTimer waited;
    waited.start();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(closedByService(*sockets[i]));
        const QByteArray said = sockets[i]->readAll();
        if (cases[i].answer) {
            EXPECT_TRUE(said.startsWith(cases[i].answer)) << said.toStdString();
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        }
    }
    EXPECT_GE(waited.elapsed(), 1500) << "the idle connection had two seconds";
    EXPECT_TRUE(m_client->post("money/get.do").ok())
        << "a client whose kept connection was closed while idle goes on";
}

// With a cap of 3, three connections that each got an answer fill every place. A fourth gets 503
// with a busy message and is closed. After one held connection closes, the new connection is
// retried until it is served, because the place frees only once the service sees the close.
TEST_F(ShopServiceTest, ConnectionsBeyondTheCapAreTurnedAway) {
    restart({"--max-connections", "3"});
    QList<std::shared_ptr<QTcpSocket>> held;
    for (int i = 0; i < 3; ++i) {
        held.append(connectTo(m_service));
        held.last()->write(harmless());
        ASSERT_TRUE(readAnswers(*held.last(), 1).startsWith("HTTP/1.1 200"));
    }
    const auto turnedAway = connectTo(m_service);
    ASSERT_TRUE(closedByService(*turnedAway));
    const QByteArray answer = turnedAway->readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("服务繁忙，请稍后再试"));

    held.first()->disconnectFromHost();
    held.removeFirst();
    // The freed place is taken again once the service has seen the close.
    QByteArray served;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto socket = connectTo(m_service);
            socket->write(harmless());
            served = readAnswers(*socket, 1);
            return served.startsWith("HTTP/1.1 200");
        },
        10000))
        << served.toStdString();
}

// Zero, non-numeric and negative limits each make the service exit with code 2 and name the option
// on standard error.
TEST_F(ShopServiceTest, ServiceRefusesBadLimits) {
    const QList<QPair<QString, QString>> bad{{"sign-in-window", "0"},
                                             {"head-timeout", "soon"},
                                             {"idle-timeout", "-1"},
                                             {"max-connections", "0"}};
    for (const auto& [option, value] : bad) {
        SCOPED_TRACE(option.toStdString());
        QProcess service;
        service.start(SHOP_SERVICE_BINARY,
                      {"--port", "0", "--data", m_dir.path(), "--" + option, value});
        ASSERT_TRUE(service.waitForFinished(30000));
        EXPECT_EQ(service.exitCode(), 2);
        EXPECT_TRUE(service.readAllStandardError().contains(option.toLatin1()));
    }
}

// Form fields for one address save; n goes into name and detail_address, so each write can be
// recognised after a restart.
Fields addressFields(int n) {
    return {{"address_id", ""},
            {"name", "压测" + QString::number(n)},
            {"province_id", "440000"},
            {"province_name", "广东省"},
            {"city_id", "440100"},
            {"city_name", "广州市"},
            {"county", ""},
            {"postcode", "510000"},
            {"telephone", "13800138000"},
            {"detail_address", QString("压力测试路%1号").arg(n)},
            {"default_receive", "false"},
            {"default_send", "false"}};
}

// Sends 300 address saves without waiting for any reply, records the detail_address of each
// acknowledged save, and kills the service once a quarter of them are acknowledged. After the
// pending replies end and the service restarts, every acknowledged address must be in the stored
// list, and the store must take new writes.
TEST_F(ShopServiceTest, KilledInABurstOfWritesItKeepsEveryAcknowledgedOne) {
    ASSERT_TRUE(m_client->signIn());
    constexpr int kWrites = 300;
    QSet<QString> acknowledged;
    QList<QNetworkReply*> replies;
    for (int n = 0; n < kWrites; ++n) {
        QNetworkRequest request(QUrl(m_client->url("address/save.do")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        replies.append(m_client->network().post(request, formBody(addressFields(n))));
        // The reply is the connection's context, so the handler goes away with it; acknowledged is
        // captured by reference, and the test waits for every reply to be gone before it leaves.
        QObject::connect(replies.last(), &QNetworkReply::finished, replies.last(),
                         [reply = replies.last(), &acknowledged] {
                             const ServiceReply answer = ServiceClient::wait(reply);
                             if (answer.ok()) {
                                 acknowledged.insert(answer.data()["detail_address"].toString());
                             }
                         });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return acknowledged.size() >= kWrites / 4; }, 60000));
    m_service.killNow();
    // If all 300 were acknowledged before the kill, the test would say nothing about a crash in
    // the middle of the burst.
    ASSERT_LT(acknowledged.size(), kWrites) << "the kill came after the burst";
    // Waiting until no reply objects remain means no handler can add to acknowledged once the
    // comparison starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_client->network().findChildren<QNetworkReply*>().isEmpty(); }, 10000));

    restart();
    ASSERT_TRUE(m_client->signIn()) << "the store opens again";
    QSet<QString> stored;
    for (const QJsonValue& address : m_client->post("address/list.do").data().toArray()) {
        stored.insert(address["detail_address"].toString());
    }
    for (const QString& detail : std::as_const(acknowledged)) {
        EXPECT_TRUE(stored.contains(detail)) << detail.toStdString();
    }
    EXPECT_TRUE(m_client->post("address/save.do", addressFields(kWrites)).ok())
        << "and takes writes";
}

} // namespace
