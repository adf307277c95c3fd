/*
 * Saves the transport's session cookies to a file in the documents folder and puts them back
 * before requests. getCookie snapshots the live store into the copy, setCookie inserts the copy
 * into the transport, deleteCookie empties the live store but keeps the file, and deleteCopy
 * removes the file.
 */
#include "service/KQCookies.h"

#include "platform/Documents.h"
#include "service/KQHttpClient.h"
#include "service/SecureFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

// Each cookie in its full Set-Cookie form.
QByteArray encodeCopy(const QList<QByteArray>& cookies) {
    QJsonArray raw;
    for (const QByteArray& cookie : cookies) {
        raw.append(QString::fromUtf8(cookie));
    }
    // The file holds {"cookies": [ ... ]} with each cookie as a UTF-8 string.
    return QJsonDocument(QJsonObject{{"cookies", raw}}).toJson(QJsonDocument::Compact);
}

// The saved cookies, in saved order; nullopt when there is no readable copy.
std::optional<QList<QByteArray>> readCopy() {
    QFile file(KQCookies::copyFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Malformed JSON gives an empty object whose "cookies" is undefined, so it is treated like a
    // missing file.
    const QJsonValue stored = QJsonDocument::fromJson(file.readAll()).object().value("cookies");
    if (!stored.isArray()) {
        return std::nullopt;
    }
    QList<QByteArray> cookies;
    const QJsonArray raw = stored.toArray();
    for (const QJsonValue& value : raw) {
        // A non-string entry becomes an empty cookie.
        cookies.append(value.toString().toUtf8());
    }
    return cookies;
}

} // namespace

QString KQCookies::copyFilePath() {
    return Documents::filePath("cookie.data");
}

void KQCookies::getCookie() {
    qInfo("============获取cookie并保存===============");
    // Reads through KQHttpClient::cookies, which does not load the network module, so before the
    // first request an empty list is saved.
    SecureFile::write(copyFilePath(), encodeCopy(KQHttpClient::cookies()));
    qInfo().noquote() << QString();
}

void KQCookies::setCookie() {
    qInfo("============再取出保存的cookie重新设置cookie===============");
    const std::optional<QList<QByteArray>> saved = readCopy();
    if (!saved) {
        qInfo("无cookie");
        return;
    }
    qInfo("有cookie");
    KQHttpClient::insertCookies(*saved);
}

void KQCookies::deleteCookie() {
    qInfo("============删除cookie===============");
    KQHttpClient::clearCookies();
    qInfo().noquote() << QString();
}

void KQCookies::deleteCopy() {
    // Silent when there is no file; a warning only when one exists and cannot be removed.
    if (QFile::exists(copyFilePath()) && !QFile::remove(copyFilePath())) {
        qWarning("the saved cookies could not be removed");
    }
}
