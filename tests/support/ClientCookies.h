#pragma once

#include "service/KQHttpClient.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

// The request layer's cookie store as the tests read it.
inline QList<QNetworkCookie> clientCookies() {
    QList<QNetworkCookie> cookies;
    for (const QByteArray& raw : KQHttpClient::cookies()) {
        cookies += QNetworkCookie::parseCookies(raw);
    }
    return cookies;
}

// The cookies the request layer sends to url (domain, path, secure and expiry applied).
inline QList<QNetworkCookie> clientCookiesFor(const QUrl& url) {
    struct Jar : QNetworkCookieJar {
        using QNetworkCookieJar::setAllCookies;
    } jar;
    jar.setAllCookies(clientCookies());
    return jar.cookiesForUrl(url);
}
