#include "platform/Assets.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>

namespace {
QString pathOf(const QString& name) {
    return QStringLiteral(":/images/%1.svg").arg(name);
}

QString cacheKey(const QString& name, QSize points, qreal dpr) {
    return QStringLiteral("asset:%1@%2x%3@%4")
        .arg(name)
        .arg(points.width())
        .arg(points.height())
        .arg(dpr);
}

qreal devicePixelRatio() {
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

QPixmap render(const QString& name, QSize points, qreal dpr) {
    QSvgRenderer renderer(pathOf(name));
    if (!renderer.isValid()) {
        return {};
    }
    if (points.isEmpty()) {
        points = renderer.defaultSize();
    }
    if (points.isEmpty()) {
        return {};
    }
    QPixmap pixmap(points * dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}
} // namespace

bool Assets::exists(const QString& name) {
    // A name is one picture in the image folder, never a path. Checked by hand: the first frame
    // asks for pictures, and a regular expression would load its engine before that frame.
    const auto plain = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'.' || c == u'-';
    };
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), plain) &&
           !name.startsWith(u'.') && QFile::exists(pathOf(name));
}

QPixmap Assets::image(const QString& name) {
    // Known own sizes share the cached drawing with those who ask for that size by number (a tab
    // button measures its picture, then draws it at the size it measured).
    static QHash<QString, QSize> ownSizes;
    if (const auto known = ownSizes.constFind(name); known != ownSizes.constEnd()) {
        return image(name, *known);
    }
    QPixmap pixmap = image(name, QSize());
    if (!pixmap.isNull()) {
        const QSize points = pixmap.deviceIndependentSize().toSize();
        ownSizes.insert(name, points);
        QPixmapCache::insert(cacheKey(name, points, pixmap.devicePixelRatio()), pixmap);
    }
    return pixmap;
}

QPixmap Assets::image(const QString& name, QSize points) {
    if (!exists(name)) {
        return {};
    }
    const qreal dpr = devicePixelRatio();
    const QString key = cacheKey(name, points, dpr);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = render(name, points, dpr);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QIcon Assets::icon(const QString& name) {
    const QPixmap pixmap = image(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
