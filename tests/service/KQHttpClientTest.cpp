/*
 * Tests how a request treats the service's reply envelope and the transport beneath it, against
 * the fixture's local peer. A reply whose status is exactly "success" reaches the callback whole.
 * A failure envelope shows its message as a toast and skips the callback. Transport, HTTP, parsing
 * and certificate failures show the network-failure toast and call back with a ServiceError of a
 * set kind. Further tests pin the shared activity overlay, early ending when a guard object is
 * destroyed, exact form encoding, and the logo-upload and password-reset posts, neither of which
 * shows the overlay.
 */
#include "platform/ActivityOverlay.h"
#include "support/ServiceFixture.h"

#include <QImage>
#include <QPointer>
#include <QSslConfiguration>
#include <ostream>

namespace {

// The toast each transport, parsing or certificate failure below expects.
const QString networkFailure = QStringLiteral("请检查网络连接");

// Builds a success envelope whose data is depth arrays nested in one another; nested(2) gives data
// [[]].
QByteArray nested(int depth) {
    return R"({"status":"success","data":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// Repeats a 40-byte item until the list holds at least bytes bytes, then chops the trailing comma
// so the array stays valid JSON. For 20 MiB that is 20971520 / 40 = 524288 items. reserve() sizes
// the buffer once so appending does not keep reallocating.
QByteArray largeEnvelope(int bytes) {
    const QByteArray item = R"({"order_id":"1234567890","amount":12.5},)";
    QByteArray list;
    list.reserve(bytes + item.size());
    while (list.size() < bytes) {
        list += item;
    }
    list.chop(1);
    return R"({"status":"success","data":{"list":[)" + list + "]}}";
}

// A JSON reply with its content type and HTTP status overridden, for cases where the body and its
// labels disagree.
PeerReply withType(const QByteArray& type, const QByteArray& body, int status = 200) {
    PeerReply reply = PeerReply::json(body);
    reply.contentType = type;
    reply.status = status;
    return reply;
}

} // namespace

class EnvelopeTest : public ServiceFixture {};

// The "extra" key outside data must survive, so the callback gets the whole envelope, not just its
// data. Success shows no toast.
TEST_F(EnvelopeTest, SuccessReachesTheCallbackWhole) {
    peer.reply("homepage/get.do",
               PeerReply::json(R"({"status":"success","data":{"income":3.5},"extra":1})"));
    auto outcome = std::make_shared<Outcome>();
    EXPECT_EQ(waitUntilFinished(KQHttpClientList::request_HomepageBlock(recorder(outcome))), 1);
    ASSERT_EQ(outcome->calls, 1);
    ASSERT_TRUE(outcome->reply);
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(outcome->reply->value("data").toObject().value("income").toDouble(), 3.5);
    EXPECT_EQ(outcome->reply->value("extra").toInt(), 1);
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
}

// One bad reply and what it must cause.
struct BadReplyCase {
    const char* name;
    std::function<PeerReply()> reply;
    QString toast;     // the one toast shown
    bool callbackRuns; // with an error (never with a failure envelope)
    ServiceError::Kind kind;
    // Only the never-answering case lowers this, so its timeout fires quickly.
    int timeoutMs = ServiceConfig::defaultTimeoutMs;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const BadReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class BadReplyTest : public ServiceFixture, public ::testing::WithParamInterface<BadReplyCase> {};

// Whatever the failure, the overlay shows while the request is pending and is gone once it ends.
// Exactly one toast appears and no reply is delivered. Transport failures call back with the
// case's error kind, while failure envelopes never call back.
TEST_P(BadReplyTest, ShowsItsToastAndCallsBackOnlyOnTransportFailures) {
    const BadReplyCase& c = GetParam();
    // Set before the request starts so it governs this request.
    ServiceConfig::setTimeoutMs(c.timeoutMs);
    peer.reply("order/list.do", c.reply());
    auto outcome = std::make_shared<Outcome>();
    KQProject& bag = KQProject::project();
    bag.start = 0;
    bag.size = 10;
    KQRequest* request = KQHttpClientList::request_OrderListWith(bag, recorder(outcome));
    EXPECT_TRUE(ActivityOverlay::isShown());
    // The wait allows ten seconds past the case's timeout, so even the never-answering case, at
    // 300 ms, must end well inside it.
    EXPECT_EQ(waitUntilFinished(request, c.timeoutMs + 10000), 1);
    EXPECT_FALSE(ActivityOverlay::isShown());
    EXPECT_EQ(Toast::visibleTexts(), QStringList{c.toast});
    EXPECT_FALSE(outcome->reply);
    if (c.callbackRuns) {
        EXPECT_EQ(outcome->calls, 1);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind, c.kind);
    } else {
        EXPECT_EQ(outcome->calls, 0);
    }
}

// A body that is not a JSON object, or a failed transport or HTTP status, calls back with an
// error. An object whose status is not exactly "success" is a failure envelope. StatusInCapitals
// shows the status check is case-sensitive, and its kind goes unused because no callback runs.
INSTANTIATE_TEST_SUITE_P(
    Table, BadReplyTest,
    ::testing::Values(
        BadReplyCase{"TruncatedJson", [] { return PeerReply::json(R"({"status":"succ)"); },
                     networkFailure, true, ServiceError::Kind::BadReply},
        BadReplyCase{
            "HtmlErrorPageWithStatus200",
            [] { return withType("text/html", "<html><body>502 Bad Gateway</body></html>"); },
            networkFailure, true, ServiceError::Kind::BadReply},
        BadReplyCase{
            "Status500WithJsonBody",
            [] { return withType("application/json", R"({"status":"success","data":{}})", 500); },
            networkFailure, true, ServiceError::Kind::HttpStatus},
        BadReplyCase{"JsonArrayAtTheRoot",
                     [] { return PeerReply::json(R"([{"status":"success"}])"); }, networkFailure,
                     true, ServiceError::Kind::BadReply},
        BadReplyCase{"StatusInCapitals",
                     [] { return PeerReply::json(R"({"status":"SUCCESS","message":"大小写"})"); },
                     "大小写", false, ServiceError::Kind::Network},
        BadReplyCase{"NoStatus", [] { return PeerReply::json(R"({"message":"没有状态"})"); },
                     "没有状态", false, ServiceError::Kind::Network},
        BadReplyCase{"NoMessage", [] { return PeerReply::json(R"({"status":"fail"})"); }, "", false,
                     ServiceError::Kind::Network},
        BadReplyCase{"UnacceptedContentType",
                     [] { return withType("application/xml", R"({"status":"success"})"); },
                     networkFailure, true, ServiceError::Kind::BadReply},
        BadReplyCase{"NoContentType", [] { return withType("", R"({"status":"success"})"); },
                     networkFailure, true, ServiceError::Kind::BadReply},
        BadReplyCase{
            "InvalidUtf8",
            [] { return PeerReply::json("{\"status\":\"success\",\"data\":\"\xff\xfe\xc3\"}"); },
            networkFailure, true, ServiceError::Kind::BadReply},
        BadReplyCase{"FiftyThousandDeepNesting", [] { return PeerReply::json(nested(50000)); },
                     networkFailure, true, ServiceError::Kind::BadReply},
        BadReplyCase{"NeverAnswers",
                     [] {
                         // Holds the connection open with no answer, so only the 300 ms timeout
                         // can end the request.
                         PeerReply silent;
                         silent.neverAnswer = true;
                         return silent;
                     },
                     networkFailure, true, ServiceError::Kind::Timeout, 300},
        BadReplyCase{"DroppedConnection",
                     [] {
                         // Closes the connection without a reply, which must count as a network
                         // failure.
                         PeerReply drop;
                         drop.dropConnection = true;
                         return drop;
                     },
                     networkFailure, true, ServiceError::Kind::Network},
        BadReplyCase{"Redirect",
                     [] {
                         // The 302 itself must end the request with an HTTP status error. Its
                         // Location points at port 1 on the loopback host.
                         PeerReply moved = withType("text/html", "", 302);
                         moved.headers = {{"Location", "http://127.0.0.1:1/elsewhere.do"}};
                         return moved;
                     },
                     networkFailure, true, ServiceError::Kind::HttpStatus}),
    [](const auto& info) { return std::string(info.param.name); });

// The 20 MiB body holds 524288 items, so more than 400000 shows nothing was cut short. The last
// item arriving whole shows the end was parsed too.
TEST_F(EnvelopeTest, TwentyMegabyteReplyIsParsedWhole) {
    const QByteArray body = largeEnvelope(20 * 1024 * 1024);
    peer.reply("order/list.do", PeerReply::json(body));
    auto outcome = std::make_shared<Outcome>();
    waitUntilFinished(
        KQHttpClientList::request_OrderListWith(KQProject::project(), recorder(outcome)));
    ASSERT_TRUE(outcome->reply);
    const QJsonArray list = outcome->reply->value("data").toObject().value("list").toArray();
    EXPECT_GT(list.size(), 400000);
    EXPECT_EQ(list.last().toObject().value("order_id").toString(), "1234567890");
}

// A text/html type with a charset is accepted when the body is JSON, unlike application/xml or no
// content type in the table above.
TEST_F(EnvelopeTest, JsonWithTheHtmlContentTypeIsAccepted) {
    peer.reply("money/get.do", withType("text/html; charset=utf-8", R"({"status":"success"})"));
    auto outcome = std::make_shared<Outcome>();
    waitUntilFinished(KQHttpClientList::getmoneyManagerBlock(recorder(outcome)));
    EXPECT_TRUE(outcome->reply);
}

// Trusts the test authority besides the system's authorities while it lives, so that a
// certificate it signed fails only for what is wrong with that certificate.
class TestAuthorityTrusted {
public:
    // Copies the current default first so the destructor can restore it exactly. Only the test
    // authority is added.
    TestAuthorityTrusted() : before_(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = before_;
        trusting.addCaCertificate(TestPeer::testAuthority());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // Restoring on scope exit sends later tests back to the system's authorities alone.
    ~TestAuthorityTrusted() { QSslConfiguration::setDefaultConfiguration(before_); }

private:
    QSslConfiguration before_;
};

// One certificate fault: the kind of server the peer runs, and a word its error detail must
// contain.
struct CertificateCase {
    const char* name;
    TestPeer::Transport transport;
    const char* fault; // what the failure's detail names
};

void PrintTo(const CertificateCase& c, std::ostream* out) {
    *out << c.name;
}

class CertificateTest : public ServiceFixture,
                        public ::testing::WithParamInterface<CertificateCase> {};

// The authority is trusted throughout, so each case fails only for its own fault. The error must
// be Tls, its detail must name the fault in any case, and the peer must count no login post.
TEST_P(CertificateTest, IsATransportFailureAndNoRequestLeaves) {
    const TestAuthorityTrusted trusted;
    // A second peer serving over TLS; the fixture's own peer plays no part here.
    TestPeer https(GetParam().transport);
    https.reply("login.do", PeerReply::json(R"({"status":"success"})"));
    ServiceConfig::setServiceUrl(https.baseUrl().toString());
    auto outcome = std::make_shared<Outcome>();
    waitUntilFinished(KQHttpClientList::request_Login(KQProject::project(), recorder(outcome)));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->kind, ServiceError::Kind::Tls);
    // The streamed detail shows the actual message when it lacks the fault word.
    EXPECT_TRUE(outcome->error->detail.contains(GetParam().fault, Qt::CaseInsensitive))
        << outcome->error->detail.toStdString();
    EXPECT_FALSE(outcome->reply);
    EXPECT_EQ(Toast::visibleTexts(), QStringList{networkFailure});
    EXPECT_EQ(https.count("login.do"), 0);
}

// Untrusted expects the detail to report a self-signed certificate.
INSTANTIATE_TEST_SUITE_P(
    Table, CertificateTest,
    ::testing::Values(CertificateCase{"Untrusted", TestPeer::Transport::Https, "self-signed"},
                      CertificateCase{"Expired", TestPeer::Transport::HttpsExpired, "expired"},
                      CertificateCase{"ForAnotherHost", TestPeer::Transport::HttpsOtherHost,
                                      "host name"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same setup with a certificate that is signed by the trusted authority, current and for this
// host must succeed. That shows the setup itself does not cause the failures above.
TEST_F(EnvelopeTest, ATrustedCurrentCertificateForThisHostIsAccepted) {
    const TestAuthorityTrusted trusted;
    TestPeer https(TestPeer::Transport::HttpsSigned);
    https.reply("login.do", PeerReply::json(R"({"status":"success"})"));
    ServiceConfig::setServiceUrl(https.baseUrl().toString());
    auto outcome = std::make_shared<Outcome>();
    waitUntilFinished(KQHttpClientList::request_Login(KQProject::project(), recorder(outcome)));
    EXPECT_TRUE(outcome->reply) << "the failures above are each certificate's own fault";
    EXPECT_EQ(https.count("login.do"), 1);
}

// A failure envelope shows its message and skips the callback, yet finished() still fires once and
// the request deletes itself afterwards.
TEST_F(EnvelopeTest, FinishedTellsTheEndOfAFailureEnvelopeThatSkipsTheCallback) {
    peer.reply("order/list.do", PeerReply::json(R"({"status":"fail","message":"没有权限"})"));
    auto outcome = std::make_shared<Outcome>();
    KQRequest* request =
        KQHttpClientList::request_OrderListWith(KQProject::project(), recorder(outcome));
    // QPointer turns null when the request is destroyed, so its deletion can be watched without a
    // dangling pointer.
    QPointer<KQRequest> handle(request);
    EXPECT_EQ(waitUntilFinished(request), 1);
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(Toast::visibleTexts(), QStringList{"没有权限"});
    // Deletion may come after finished() returns, so the test waits up to a second for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return handle.isNull(); }, 1000))
        << "the request deletes itself after finished()";
}

// The reply is delayed 200 ms so the guard is destroyed while the request is still pending.
TEST_F(EnvelopeTest, AGuardDestroyedFirstStopsTheCallbackAndHidesTheOverlay) {
    PeerReply slow = PeerReply::json(R"({"status":"success"})");
    slow.delayMs = 200;
    peer.reply("order/get.do", slow);
    auto outcome = std::make_shared<Outcome>();
    auto* screen = new QObject;
    KQRequest* request =
        KQHttpClientList::request_OrderDetailWith(KQProject::project(), recorder(outcome))
            ->guardedBy(screen);
    auto emitted = std::make_shared<int>(0);
    QObject::connect(request, &KQRequest::finished, [emitted] { ++*emitted; });
    EXPECT_TRUE(ActivityOverlay::isShown());
    // Destroying the guard ends the request at once: finished() has fired and the overlay is gone
    // before delete returns.
    delete screen;
    EXPECT_EQ(*emitted, 1);
    EXPECT_FALSE(ActivityOverlay::isShown());
    // Waits past the 200 ms delay so a late reply would have had time to reach the callback or
    // show a toast.
    QTest::qWait(400);
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
}

// A list that stops its indicator on finished() and is destroyed while its page loads.
class PagedList : public QObject {
public:
    explicit PagedList(int* ended) : ended_(ended) {}
    // alive_ turns false as soon as this body runs. A call arriving later in the destruction,
    // while the QObject part is torn down, fails the expectation in endRefreshing.
    ~PagedList() override { alive_ = false; }
    void endRefreshing() {
        EXPECT_TRUE(alive_) << "called back while being destroyed";
        ++*ended_;
    }

private:
    // Owned by the test; counts how often the indicator was stopped.
    int* ended_;
    bool alive_ = true;
};

// Deleting the guard must still emit finished() to other listeners, but not to a slot whose
// receiver is the guard.
TEST_F(EnvelopeTest, AGuardDestroyedFirstIsNotCalledBackThroughItsOwnConnections) {
    PeerReply slow = PeerReply::json(R"({"status":"success"})");
    slow.delayMs = 200;
    peer.reply("order/list.do", slow);
    int ended = 0;
    auto* list = new PagedList(&ended);
    KQProject& bag = KQProject::project();
    bag.start = 0;
    bag.size = 10;
    // No callback is given; only the finished() connections are observed.
    KQRequest* request = KQHttpClientList::request_OrderListWith(bag, {})->guardedBy(list);
    // Connected before the counting lambda, so it would run first if it ran at all.
    QObject::connect(request, &KQRequest::finished, list, &PagedList::endRefreshing);
    auto emitted = std::make_shared<int>(0);
    QObject::connect(request, &KQRequest::finished, [emitted] { ++*emitted; });
    delete list;
    EXPECT_EQ(*emitted, 1) << "others still learn that the request ended";
    EXPECT_EQ(ended, 0);
}

// The names follow completion order: the slower post starts first with a 600 ms delay, so the
// quick one finishes first. There is one overlay, not a count. The first completion hides it while
// the other post is still pending, and the last leaves it hidden.
TEST_F(EnvelopeTest, TwoOverlappingPostsShareOneOverlayHiddenByTheFirstCompletion) {
    PeerReply slow = PeerReply::json(R"({"status":"success"})");
    slow.delayMs = 600;
    peer.reply("order/get.do", slow);
    peer.reply("homepage/get.do", PeerReply::json(R"({"status":"success"})"));
    KQRequest* second = KQHttpClientList::request_OrderDetailWith(KQProject::project(), {});
    // Guards the pointer so the check below fails cleanly if the slower request was already
    // deleted.
    QPointer<KQRequest> secondHandle(second);
    KQRequest* first = KQHttpClientList::request_HomepageBlock({});
    EXPECT_TRUE(ActivityOverlay::isShown());
    waitUntilFinished(first);
    EXPECT_FALSE(ActivityOverlay::isShown());
    ASSERT_FALSE(secondHandle.isNull());
    EXPECT_FALSE(second->isFinished());
    waitUntilFinished(second);
    EXPECT_FALSE(ActivityOverlay::isShown());
}

// Each text carries something form encoding could alter: plus signs, ampersands and equals signs,
// percent signs and ready-made escapes, edge spaces, line breaks, Chinese and emoji. Each must
// arrive unchanged, with exactly two fields, so nothing inside a value splits it.
TEST_F(EnvelopeTest, FormFieldsArriveExactlyAsTyped) {
    const QStringList texts{"1+1=2",           "a&b=c",    "100%",     "  two  spaces ",
                            "line\nbreak\r\n", "中文店铺", "😀🛒", "%2B+%20"};
    peer.reply("comment/reply.do", PeerReply::json(R"({"status":"success"})"));
    for (const QString& text : texts) {
        KQProject& bag = KQProject::project();
        bag.comment_id = text;
        // content doubles the text so the two fields differ and a swap would show.
        bag.content = text + text;
        waitUntilFinished(KQHttpClientList::request_CommentReplyWith(bag, {}));
        // last() is the request just sent, since each pass waits for its own post to finish.
        const PeerRequest got = peer.requests().last();
        EXPECT_EQ(got.field("comment_id"), text);
        EXPECT_EQ(got.field("content"), text + text);
        EXPECT_EQ(got.form.size(), 2);
        EXPECT_EQ(got.headers.value("content-type"), "application/x-www-form-urlencoded");
    }
}

// The upload shows no overlay and sends one multipart part with a fixed name, file name and
// content type. JPEG is lossy, so only the decoded size is compared, not the pixels.
TEST_F(EnvelopeTest, TheLogoGoesAsOneJpegPartWithoutOverlay) {
    peer.reply("system/uploadLogo.do", PeerReply::json(R"({"status":"success"})"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto outcome = std::make_shared<Outcome>();
    KQRequest* request = KQHttpClientList::request_UploadLogoWith(image, recorder(outcome));
    EXPECT_FALSE(ActivityOverlay::isShown());
    waitUntilFinished(request);
    EXPECT_TRUE(outcome->reply);
    const PeerRequest got = peer.requests().value(0);
    ASSERT_EQ(got.parts.size(), 1);
    EXPECT_TRUE(got.headers.value("content-type").startsWith("multipart/form-data"));
    EXPECT_EQ(got.parts[0].name, "picture");
    EXPECT_EQ(got.parts[0].filename, "20160518090002.jpg");
    EXPECT_EQ(got.parts[0].contentType, "image/jpg");
    const QImage sent = QImage::fromData(got.parts[0].data, "JPEG");
    EXPECT_EQ(sent.size(), image.size());
}

// A null image cannot be encoded, so the call fails with BadInput and its own toast before
// anything is sent; the callback still runs.
TEST_F(EnvelopeTest, AnImageThatDoesNotEncodeSendsNothingAndSaysSo) {
    auto outcome = std::make_shared<Outcome>();
    waitUntilFinished(KQHttpClientList::request_UploadLogoWith(QImage(), recorder(outcome)));
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->kind, ServiceError::Kind::BadInput);
    EXPECT_EQ(Toast::visibleTexts(), QStringList{"图片无法读取"});
    EXPECT_TRUE(peer.requests().isEmpty());
}

// Uploads share the transport failure handling: a dropped connection calls back with an error and
// shows the network-failure toast.
TEST_F(EnvelopeTest, ALogoUploadFailureCallsBackWithTheError) {
    PeerReply drop;
    drop.dropConnection = true;
    peer.reply("system/uploadLogo.do", drop);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    auto outcome = std::make_shared<Outcome>();
    waitUntilFinished(KQHttpClientList::request_UploadLogoWith(image, recorder(outcome)));
    EXPECT_TRUE(outcome->error);
    EXPECT_EQ(Toast::visibleTexts(), QStringList{networkFailure});
}

// The reset post shows no overlay and hands any JSON reply to the callback, a failure envelope
// included, without a toast. Its form follows a fixed order, with a constant captcha value between
// the security code and the password. The password passes through unchanged, plus sign included.
TEST_F(EnvelopeTest, TheResetPostTakesAnyJsonReplyQuietly) {
    peer.reply("forgot/resetPassword.do", PeerReply::json(R"({"status":"fail"})"));
    auto outcome = std::make_shared<Outcome>();
    KQRequest* request = KQHttpClientList::request_ResetPassword("13800000000", "1234", "新密码+1",
                                                                 recorder(outcome));
    EXPECT_FALSE(ActivityOverlay::isShown());
    waitUntilFinished(request);
    ASSERT_TRUE(outcome->reply);
    EXPECT_EQ(outcome->reply->value("status").toString(), "fail");
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
    const PeerRequest got = peer.requests().value(0);
    EXPECT_EQ(got.form, (QList<QPair<QString, QString>>{{"mobile", "13800000000"},
                                                        {"security_code", "1234"},
                                                        {"captcha", "8075"},
                                                        {"password", "新密码+1"}}));
}

// For the reset post a text/html reply is refused even with a JSON body, and the error reaches the
// callback without a toast.
TEST_F(EnvelopeTest, TheResetPostRefusesHtmlWithoutAToast) {
    peer.reply("forgot/resetPassword.do", withType("text/html", R"({"status":"success"})"));
    auto outcome = std::make_shared<Outcome>();
    waitUntilFinished(KQHttpClientList::request_ResetPassword("1", "2", "3", recorder(outcome)));
    EXPECT_TRUE(outcome->error);
    EXPECT_TRUE(Toast::visibleTexts().isEmpty());
}
