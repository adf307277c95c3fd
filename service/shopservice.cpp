/*
 * Runs the shop owner's JSON endpoints on top of Store: install registers each endpoint with the
 * HTTP front, and answer wraps every call in one status/message/data envelope. Each endpoint gets
 * a Call holding the request, the shop the session cookie resolves to (0 when there is none) and
 * the raw token. Before a session exists, sign-in, sign-out and the security-code steps of
 * password recovery run. Wrong sign-in passwords are counted in memory per mobile number. Security
 * codes, sessions and the shop profile live in the store.
 */
#include "shopservice.h"

#include "regions.h"
#include "requestrules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// Thirty days in milliseconds (2,592,000,000). It bounds both how long a session row counts in
// sessionShop and the cookie's Max-Age.
constexpr qint64 kSessionLifetimeMs = 30LL * 24 * 3600 * 1000;
// Minimum gap between two security codes for one number, checked against the stored time of issue.
constexpr qint64 kCodeIntervalMs = 60LL * 1000;
constexpr int kMaxCodeAttempts = 5;
constexpr int kMaxWrongPasswords = 5;
// Beyond so many numbers with wrong passwords, the ones whose passwords all left the window
// are dropped, so that guessing across many numbers cannot grow the service without bound.
constexpr int kWrongPasswordNumbersKept = 10000;

// Builds one Set-Cookie value for the session cookie on the whole site. A Max-Age of 0, as logout
// sends, tells the browser to drop the cookie at once.
QByteArray sessionCookie(const QString& token, qint64 maxAgeSeconds) {
    return QByteArray(kSessionCookie) + "=" + token.toLatin1() +
           "; Path=/; HttpOnly; SameSite=Lax; Max-Age=" + QByteArray::number(maxAgeSeconds);
}

// On success the message is an empty string and data is attached. On refusal data is left out, so
// a client reads the reason only from message.
QByteArray envelope(const Outcome& outcome) {
    QJsonObject object{{"status", outcome.ok ? "success" : "error"},
                       {"message", outcome.ok ? QString() : outcome.message}};
    if (outcome.ok) {
        object.insert("data", outcome.data);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

Outcome done(const QJsonValue& data) {
    return Outcome{true, data, {}, {}};
}

Outcome refuse(const QString& message) {
    return Outcome{false, {}, message, {}};
}

ShopService::ShopService(Store& store, QString dataDir, QTextStream& out)
    : m_store(store), m_dataDir(std::move(dataDir)), m_out(out) {}

// Every JSON endpoint goes through answer, which is where the body check, the session check and
// the store-failure check happen.
void ShopService::route(HttpFront& front, const QString& path, Endpoint endpoint,
                        bool needsSession) {
    front.addRoute("/" + path, true, [this, endpoint, needsSession](const HttpRequest& request) {
        return answer(request, endpoint, needsSession);
    });
}

// Routes marked false for needsSession stay reachable without a valid session cookie. All the
// others are refused in answer before their method runs.
void ShopService::install(HttpFront& front) {
    route(front, "login.do", &ShopService::login, false);
    route(front, "forgot/getSecurityCode.do", &ShopService::getSecurityCode, false);
    route(front, "forgot/checkSecurityCode.do", &ShopService::checkSecurityCode, false);
    route(front, "forgot/resetPassword.do", &ShopService::resetPassword, false);
    // Signing out must work when the session is already gone (a password reset elsewhere ends
    // it), or the owner could never get back to the sign-in screen.
    route(front, "logout.do", &ShopService::logout, false);
    route(front, "homepage/get.do", &ShopService::homepage, true);
    route(front, "system/get.do", &ShopService::systemGet, true);
    route(front, "system/update.do", &ShopService::systemUpdate, true);
    route(front, "system/updateSubdomain.do", &ShopService::updateSubdomain, true);
    route(front, "system/uploadLogo.do", &ShopService::uploadLogo, true);
    route(front, "address/list.do", &ShopService::addressList, true);
    route(front, "address/save.do", &ShopService::addressSave, true);
    route(front, "address/delete.do", &ShopService::addressDelete, true);
    route(front, "order/list.do", &ShopService::orderList, true);
    route(front, "order/get.do", &ShopService::orderGet, true);
    route(front, "order/close.do", &ShopService::orderClose, true);
    route(front, "comment/list.do", &ShopService::commentList, true);
    route(front, "comment/reply.do", &ShopService::commentReply, true);
    route(front, "waybill/send.do", &ShopService::waybillSend, true);
    route(front, "waybill/get.do", &ShopService::waybillGet, true);
    route(front, "express/list.do", &ShopService::expressList, true);
    route(front, "payaccount/binding/list.do", &ShopService::paypalBindingList, true);
    route(front, "paychannel/paypal/outh/outhUrlForApp.do", &ShopService::paypalAuthorisationUrl,
          true);
    route(front, "payaccount/binding/delete.do", &ShopService::paypalBindingDelete, true);
    route(front, "item/category/list.do", &ShopService::categoryList, true);
    route(front, "item/category/group.do", &ShopService::categoryGroup, true);
    route(front, "item/list.do", &ShopService::itemList, true);
    route(front, "item/delete.do", &ShopService::itemDelete, true);
    route(front, "item/rsync/add.do", &ShopService::itemSyncFacebook, true);
    route(front, "item/stop.do", &ShopService::itemStop, true);
    route(front, "item/start.do", &ShopService::itemStart, true);
    route(front, "money/get.do", &ShopService::moneyGet, true);
    route(front, "money/list.do", &ShopService::moneyList, true);
    route(front, "message/list.do", &ShopService::messageList, true);
    route(front, "message/view.do", &ShopService::messageView, true);
    route(front, "stat/pageview/list.do", &ShopService::statPageview, true);
    route(front, "stat/order/list.do", &ShopService::statOrder, true);
    route(front, "stat/revenue/list.do", &ShopService::statRevenue, true);

    // These page, picture and file routes call their handlers directly, so they get neither the
    // JSON envelope nor answer's session and failure checks.
    front.addRoute("/store/index.html", false,
                   [this](const HttpRequest& request) { return storefrontPage(request); });
    front.addRoute("/paypal/authorize", false,
                   [this](const HttpRequest& request) { return paypalPage(request); });
    front.addRoute("/paypal/confirm", true,
                   [this](const HttpRequest& request) { return paypalConfirm(request); });
    front.addPrefixRoute("/img/", false,
                         [this](const HttpRequest& request) { return picture(request); });
    front.addPrefixRoute("/files/", false,
                         [this](const HttpRequest& request) { return uploadedFile(request); });
}

// The failure count is taken first so that any statement that fails during this call, including
// the session lookup, turns the reply into a refusal.
HttpReply ShopService::answer(const HttpRequest& request, Endpoint endpoint, bool needsSession) {
    const int failuresBefore = m_store.failures();
    Outcome outcome;
    const QString token = request.cookie(kSessionCookie);
    // The session is resolved even for routes that do not need one, so endpoints such as logout
    // still get the shop id and token when they are present.
    const qint64 shopId = sessionShop(token);
    if (request.bodyMalformed) {
        outcome = refuse("请求格式不正确");
    } else if (needsSession && shopId == 0) {
        outcome = refuse("请先登录");
    } else {
        // Calls the member function through its pointer on this service. A refusal returned by the
        // endpoint passes through unchanged unless a statement failed.
        outcome = (this->*endpoint)(Call{request, shopId, token});
    }
    // Endpoints that run a single statement do not look at its result; whatever failed on the
    // way, the owner must not be told it worked.
    if (m_store.failures() != failuresBefore) {
        outcome = refuse("服务繁忙，请稍后再试");
    }
    HttpReply reply;
    reply.body = envelope(outcome);
    reply.setCookies = outcome.setCookies;
    return reply;
}

// Returns 0 for a missing token, an unknown token or a token older than the session lifetime. In
// each of these cases scalar gives an invalid QVariant, which converts to 0.
qint64 ShopService::sessionShop(const QString& token) {
    if (token.isEmpty()) {
        return 0;
    }
    return m_store
        .scalar("SELECT shop_id FROM sessions WHERE token = ? AND created > ?",
                {token, nowMs() - kSessionLifetimeMs})
        .toLongLong();
}

// Leaves empty paths and full http or https URLs alone and puts the base URL in front of relative
// ones, so a stored "files/logo-x.png" becomes the base URL followed by that path.
QString ShopService::absoluteUrl(const QString& path) const {
    if (path.isEmpty() || path.startsWith("http://") || path.startsWith("https://")) {
        return path;
    }
    return m_baseUrl + path;
}

Outcome ShopService::login(const Call& call) {
    const QString mobile = call.field("mobile");
    // The password is read from the request rather than through Call::field, so it skips the
    // trimming that Call::field applies.
    const QString password = call.request.field("password");
    if (mobile.isEmpty() || password.isEmpty()) {
        return refuse("请输入手机号和密码");
    }
    const qint64 now = nowMs();
    // A blocked number is refused before the database is read. Attempts made while blocked are not
    // recorded, so they do not push the block further out.
    if (signInBlocked(mobile, now)) {
        return refuse("尝试次数过多，请稍后再试");
    }
    QSqlQuery shop = m_store.run(
        "SELECT shop_id, password_hash, salt, name FROM shops WHERE mobile = ?", {mobile});
    // An unknown number and a wrong password get the same refusal and are both counted against the
    // number, so the reply does not show whether the number is registered.
    if (!shop.next() || hashPassword(password, shop.value(2).toString()) != shop.value(1)) {
        noteWrongPassword(mobile, now);
        return refuse("手机号或密码错误");
    }
    // A correct password clears the number's record, so earlier wrong tries no longer count toward
    // a block.
    m_wrongPasswords.remove(mobile);
    const qint64 shopId = shop.value(0).toLongLong();
    const QString token = randomToken();
    // Expired sessions of every shop are removed here, on each successful sign-in. They are not
    // removed anywhere else in this file.
    m_store.run("DELETE FROM sessions WHERE created <= ?", {nowMs() - kSessionLifetimeMs});
    m_store.run("INSERT INTO sessions (token, shop_id, created) VALUES (?, ?, ?)",
                {token, shopId, nowMs()});
    Outcome outcome = done(QJsonObject{{"shop_id", QString::number(shopId)},
                                       {"mobile", mobile},
                                       {"name", shop.value(3).toString()},
                                       {"expires_in", kSessionLifetimeMs / 1000}});
    outcome.setCookies.append(sessionCookie(token, kSessionLifetimeMs / 1000));
    return outcome;
}

// Drops timestamps at or before now minus the window, oldest first, and erases the entry once it
// is empty. With a 15-minute window and wrong tries at minutes 0 to 4, a try at minute 10 finds
// five and is blocked. At minute 15 the try from minute 0 has left the window, four remain and
// sign-in is allowed.
bool ShopService::signInBlocked(const QString& mobile, qint64 now) {
    const auto found = m_wrongPasswords.find(mobile);
    if (found == m_wrongPasswords.end()) {
        return false;
    }
    QList<qint64>& times = found.value();
    while (!times.isEmpty() && times.first() <= now - m_signInWindowMs) {
        times.removeFirst();
    }
    if (times.isEmpty()) {
        m_wrongPasswords.erase(found);
        return false;
    }
    return times.size() >= kMaxWrongPasswords;
}

void ShopService::noteWrongPassword(const QString& mobile, qint64 now) {
    if (m_wrongPasswords.size() >= kWrongPasswordNumbersKept &&
        !m_wrongPasswords.contains(mobile)) {
        // keys() returns a copy, so signInBlocked can erase entries while this loop runs. It is
        // called only for its pruning, and its result is ignored.
        for (const QString& number : m_wrongPasswords.keys()) {
            signInBlocked(number, now);
        }
    }
    // New times are appended, which keeps each list oldest first as the pruning loop in
    // signInBlocked expects.
    m_wrongPasswords[mobile].append(now);
}

// The session row is deleted only when a token came with the request. The clearing cookie is sent
// in every case.
Outcome ShopService::logout(const Call& call) {
    if (!call.session.isEmpty()) {
        m_store.run("DELETE FROM sessions WHERE token = ?", {call.session});
    }
    Outcome outcome = done();
    outcome.setCookies.append(sessionCookie(QString(), 0));
    return outcome;
}

Outcome ShopService::getSecurityCode(const Call& call) {
    const QString mobile = call.field("mobile");
    if (!isMobileNumber(mobile)) {
        return refuse("请输入正确的手机号");
    }
    // The number must belong to a shop before a code is issued, so codes are never stored for
    // numbers that are not registered.
    if (m_store.scalar("SELECT COUNT(*) FROM shops WHERE mobile = ?", {mobile}).toInt() == 0) {
        return refuse("该手机号尚未注册");
    }
    const QVariant issued =
        m_store.scalar("SELECT issued FROM recovery_codes WHERE mobile = ?", {mobile});
    // The interval is measured from the last issue. A code that has expired or been used up still
    // blocks a new one until 60 seconds have passed.
    if (issued.isValid() && nowMs() - issued.toLongLong() < kCodeIntervalMs) {
        return refuse("验证码已发送，请60秒后再获取");
    }
    // bounded excludes its upper bound, so the code is always six digits, from 100000 to 999999.
    const QString code = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
    // Replacing the row puts the new code in place of any earlier one and resets the attempt count
    // to zero.
    m_store.run("INSERT OR REPLACE INTO recovery_codes (mobile, code, issued, expires, attempts)"
                " VALUES (?, ?, ?, ?, 0)",
                {mobile, code, nowMs(), nowMs() + m_codeLifetimeMs});
    m_out << "security code for " << mobile << ": " << code << Qt::endl;
    return done();
}

bool ShopService::codeMatches(const QString& mobile, const QString& code) {
    QSqlQuery stored = m_store.run(
        "SELECT code, expires, attempts FROM recovery_codes WHERE mobile = ?", {mobile});
    if (!stored.next()) {
        return false;
    }
    // A code is live only while it has not expired and fewer than five wrong tries have been
    // counted. After the fifth wrong try, even the right code fails until a new one is issued.
    const bool live =
        stored.value(1).toLongLong() > nowMs() && stored.value(2).toInt() < kMaxCodeAttempts;
    if (live && stored.value(0).toString() == code) {
        return true;
    }
    // Every failed check counts as a try, including a correct code that is already stale. A number
    // with no stored code is not counted.
    m_store.run("UPDATE recovery_codes SET attempts = attempts + 1 WHERE mobile = ?", {mobile});
    return false;
}

Outcome ShopService::checkSecurityCode(const Call& call) {
    const QString mobile = call.field("mobile");
    const QString code = call.field("security_code");
    if (!isMobileNumber(mobile)) {
        return refuse("请输入正确的手机号");
    }
    if (code.isEmpty()) {
        return refuse("请输入验证码");
    }
    // A successful check leaves the code in place, because resetPassword checks it again and only
    // that method deletes it.
    if (!codeMatches(mobile, code)) {
        return refuse("验证码错误或已过期");
    }
    return done();
}

Outcome ShopService::resetPassword(const Call& call) {
    const QString mobile = call.field("mobile");
    const QString password = call.request.field("password");
    // The password is checked before the code, so a badly formed password does not use up one of
    // the code's tries.
    if (!isValidPassword(password)) {
        return refuse("密码须为6到16位，且不含引号");
    }
    if (!codeMatches(mobile, call.field("security_code"))) {
        return refuse("验证码错误或已过期");
    }
    const QString salt = newSalt();
    // The password change, the removal of every session of the shop and the removal of the code
    // succeed or fail together. If commit is not reached or fails, the transaction's destructor
    // rolls them back.
    StoreTransaction transaction(m_store);
    m_store.run("UPDATE shops SET password_hash = ?, salt = ? WHERE mobile = ?",
                {hashPassword(password, salt), salt, mobile});
    m_store.run("DELETE FROM sessions WHERE shop_id = (SELECT shop_id FROM shops WHERE mobile = ?)",
                {mobile});
    m_store.run("DELETE FROM recovery_codes WHERE mobile = ?", {mobile});
    // commit also fails when any of the three statements failed, because it compares the store's
    // failure count with the count taken when the transaction started.
    if (!transaction.commit()) {
        return refuse("服务繁忙，请稍后再试");
    }
    // The owner proved the number is theirs: the new password must work at once.
    m_wrongPasswords.remove(mobile);
    return done();
}

// Returns an empty object when the shop row is missing. Region names are looked up from the stored
// ids, and the logo is returned as an absolute URL.
QJsonObject ShopService::shopProfile(qint64 shopId) {
    QSqlQuery shop = m_store.run(
        "SELECT shop_id, name, contacts, logo, province_id, city_id, county, detail_address,"
        " email, mobile, subdomain FROM shops WHERE shop_id = ?",
        {shopId});
    if (!shop.next()) {
        return {};
    }
    const QString provinceId = shop.value(4).toString();
    const QString cityId = shop.value(5).toString();
    return QJsonObject{{"shop_id", shop.value(0).toString()},
                       {"name", shop.value(1).toString()},
                       {"contacts", shop.value(2).toString()},
                       {"logo", absoluteUrl(shop.value(3).toString())},
                       {"province_id", provinceId},
                       {"provinceName", provinceName(provinceId)},
                       {"city_id", cityId},
                       {"cityName", cityName(cityId)},
                       {"county", shop.value(6).toString()},
                       {"detail_address", shop.value(7).toString()},
                       {"email", shop.value(8).toString()},
                       {"mobile", shop.value(9).toString()},
                       {"subdomain", shop.value(10).toString()}};
}

Outcome ShopService::systemGet(const Call& call) {
    return done(shopProfile(call.shopId));
}

// Length limits are counted in QString units (UTF-16). An empty email is allowed, and any other
// email must pass isValidEmail.
Outcome ShopService::systemUpdate(const Call& call) {
    const QString name = call.field("shop_name");
    const QString email = call.field("email");
    const QString provinceId = call.field("province_id");
    const QString cityId = call.field("city_id");
    if (name.isEmpty() || name.size() > 50) {
        return refuse("公司名不能为空，且不超过50个字");
    }
    if (call.field("contacts").size() > 20) {
        return refuse("联系人不超过20个字");
    }
    if (!email.isEmpty() && !isValidEmail(email)) {
        return refuse("请输入正确的邮箱");
    }
    if (!regionIdsFit(provinceId, cityId)) {
        return refuse("请选择正确的省份和城市");
    }
    if (call.field("detail_address").size() > 100) {
        return refuse("详细地址不超过100个字");
    }
    m_store.run("UPDATE shops SET name = ?, contacts = ?, email = ?, province_id = ?,"
                " city_id = ?, county = ?, detail_address = ? WHERE shop_id = ?",
                {name, call.field("contacts"), email, provinceId, cityId, call.field("county"),
                 call.field("detail_address"), call.shopId});
    // The reply is the profile as read back from the store after the update, not the submitted
    // fields.
    return done(shopProfile(call.shopId));
}

// A subdomain can be set only once. Sending the value already stored passes and rewrites the same
// value.
Outcome ShopService::updateSubdomain(const Call& call) {
    const QString subdomain = call.field("subdomain");
    if (!isValidSubdomain(subdomain)) {
        return refuse("非法域名");
    }
    // The storefront's address is public once set; setting the same value again is harmless.
    const QString current =
        m_store.scalar("SELECT subdomain FROM shops WHERE shop_id = ?", {call.shopId}).toString();
    if (!current.isEmpty() && current != subdomain) {
        return refuse("二级域名设置后不能修改");
    }
    // The check for a subdomain already taken leaves out the shop itself, so repeating its own
    // value is not treated as a clash.
    if (m_store
            .scalar("SELECT COUNT(*) FROM shops WHERE subdomain = ? AND shop_id <> ?",
                    {subdomain, call.shopId})
            .toInt() > 0) {
        return refuse("该域名已被占用");
    }
    m_store.run("UPDATE shops SET subdomain = ? WHERE shop_id = ?", {subdomain, call.shopId});
    return done(QJsonObject{{"subdomain", subdomain}});
}

Outcome ShopService::uploadLogo(const Call& call) {
    const auto& files = call.request.files;
    // Only the first uploaded file whose field name is "picture" is used. Any other files are
    // ignored.
    const auto picture = std::find_if(
        files.begin(), files.end(), [](const UploadedFile& f) { return f.fieldName == "picture"; });
    if (picture == files.end()) {
        return refuse("请选择图片");
    }
    QImage image;
    // Decoding through QImage and saving as PNG means the stored file is always a re-encoded PNG,
    // whatever format was uploaded.
    if (!image.loadFromData(picture->data)) {
        return refuse("图片格式不正确");
    }
    // The name comes from the first 16 characters of a random token, so each upload gets a new
    // file instead of overwriting the current logo.
    const QString name = "logo-" + randomToken().left(16) + ".png";
    QDir(m_dataDir).mkpath("uploads");
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // save leaves no partial file under the final name.
    QSaveFile file(m_dataDir + "/uploads/" + name);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        return refuse("图片保存失败");
    }
    // The previous path is read before the update so its file can be removed once the row points
    // at the new one.
    const QString previous =
        m_store.scalar("SELECT logo FROM shops WHERE shop_id = ?", {call.shopId}).toString();
    m_store.run("UPDATE shops SET logo = ? WHERE shop_id = ?", {"files/" + name, call.shopId});
    // Only logos stored under "files/" are removed from disk. mid(6) strips that six-character
    // prefix to get the file name in the uploads directory.
    if (previous.startsWith("files/")) {
        QFile::remove(m_dataDir + "/uploads/" + previous.mid(6));
    }
    return done(QJsonObject{{"logo", absoluteUrl("files/" + name)}});
}
