/*
 * Builds a fixed panel widget from a JSON layout description. It reads the description from
 * resources, creates one child per element (a picture label, a bordered button or a text label)
 * named after that element, and then positions each child by a frame computed against the panel's
 * current width. build creates every element before placeElements runs, because placeElements
 * finds each widget again by its element name. Pictures are rendered late: the image name is kept
 * in a dynamic property, and the pixmap is drawn at the frame's size on first placement and again
 * whenever that size changes. resizeEvent places the elements again, so frames anchored right,
 * stretched or centred follow the width.
 */
#include "ui/PanelLayout.h"

#include "platform/Assets.h"
#include "ui/KQBorderButton.h"
#include "ui/Style.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

namespace {

// Dynamic property holding a picture's image name; placeElements treats its presence as the mark
// of a picture label.
const char* const imageProperty = "layoutImage";

// Anything other than "center" or "right", including a missing "align", aligns left and vertically
// centred.
Qt::Alignment alignmentOf(const QString& align) {
    if (align == u"center") {
        return Qt::AlignCenter;
    }
    if (align == u"right") {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A coordinate of the file, kept within what a widget can measure so that the sums below
// cannot overflow whatever the file says.
int coordinate(const QJsonObject& element, const QString& key) {
    return qBound(-QWIDGETSIZE_MAX, element.value(key).toInt(), QWIDGETSIZE_MAX);
}

} // namespace

namespace LayoutFile {

QJsonObject read(const QString& name) {
    QFile file(QStringLiteral(":/layouts/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return parse(file.readAll());
}

QJsonObject parse(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object();
}

// Missing keys read as 0. Precedence is x with right, then right, then centerX, then x. For
// example, with a container width of 375: x 100 with right 100 gives width 175; right 0 with width
// 76 gives x 299; centerX 0 with width 100 gives x 137. When both x and right are given, "width"
// is ignored.
QRect frame(const QJsonObject& element, int containerWidth) {
    const int y = coordinate(element, QStringLiteral("y"));
    const int height = coordinate(element, QStringLiteral("height"));
    const int width = coordinate(element, QStringLiteral("width"));
    const bool fromLeft = element.contains(QStringLiteral("x"));
    const bool fromRight = element.contains(QStringLiteral("right"));
    const int x = coordinate(element, QStringLiteral("x"));
    const int right = coordinate(element, QStringLiteral("right"));
    if (fromLeft && fromRight) {
        // The stretched width is clamped at zero when x plus right exceed the container.
        return QRect(x, y, qMax(0, containerWidth - x - right), height);
    }
    if (fromRight) {
        return QRect(containerWidth - right - width, y, width, height);
    }
    if (element.contains(QStringLiteral("centerX"))) {
        const int offset = coordinate(element, QStringLiteral("centerX"));
        // Integer halves round down: container 375, centerX 10 and width 101 give 187 + 10 - 50 =
        // 147.
        return QRect(containerWidth / 2 + offset - width / 2, y, width, height);
    }
    return QRect(x, y, width, height);
}

QColor colour(const QJsonValue& value, const QColor& fallback) {
    const QJsonArray rgb = value.toArray();
    // Only an array of exactly three entries is read; any other length, or a value that is not an
    // array, gives the fallback.
    return rgb.size() == 3 ? QColor(rgb.at(0).toInt(), rgb.at(1).toInt(), rgb.at(2).toInt())
                           : fallback;
}

} // namespace LayoutFile

PanelLayout::PanelLayout(const QString& name, QWidget* parent)
    : PanelLayout(name, LayoutFile::read(name), parent) {}

PanelLayout::PanelLayout(const QString& name, const QJsonObject& description, QWidget* parent)
    : QWidget(parent), name_(name), description_(description) {
    setObjectName(name);
    build();
}

void PanelLayout::build() {
    // Without this attribute a QWidget subclass does not paint the style sheet's background.
    setAttribute(Qt::WA_StyledBackground);
    const QColor background =
        LayoutFile::colour(description_.value(QStringLiteral("background")), QColor(Qt::white));
    setStyleSheet(
        QStringLiteral("PanelLayout { background: %1; }").arg(Style::rgbText(background)));
    // A missing or non-array "elements" gives no children. A non-object entry becomes an empty
    // object and so yields an empty label.
    for (const QJsonValue& value : description_.value(QStringLiteral("elements")).toArray()) {
        makeElement(value.toObject());
    }
    placeElements();
}

QWidget* PanelLayout::makeElement(const QJsonObject& element) {
    const QString type = element.value(QStringLiteral("type")).toString();
    const QString text = element.value(QStringLiteral("text")).toString();
    // 14 points when "fontSize" is absent.
    const int points = element.value(QStringLiteral("fontSize")).toInt(14);
    const QColor colour =
        LayoutFile::colour(element.value(QStringLiteral("color")), Style::darkText());
    QWidget* widget = nullptr;
    if (type == u"image") {
        auto* picture = new QLabel(this);
        // Drawn once the panel knows how wide the picture's frame is.
        picture->setProperty(imageProperty, element.value(QStringLiteral("image")).toString());
        picture->setAlignment(Qt::AlignCenter);
        widget = picture;
    } else if (type == u"borderButton") {
        auto* button = new KQBorderButton(text, this);
        button->setFont(Style::systemFont(points));
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent;"
                                             " border: none; }")
                                  .arg(Style::rgbText(colour)));
        widget = button;
    } else {
        auto* label = new QLabel(text, this);
        // Plain text, so markup in the file's text is shown as written.
        label->setTextFormat(Qt::PlainText);
        label->setFont(Style::systemFont(points));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(Style::rgbText(colour)));
        label->setAlignment(alignmentOf(element.value(QStringLiteral("align")).toString()));
        // Word wrap is on for any "lines" value other than 1; an absent "lines" counts as 1.
        label->setWordWrap(element.value(QStringLiteral("lines")).toInt(1) != 1);
        widget = label;
    }
    // placeElements looks the widget up by this name; an element whose name finds no child is
    // skipped there.
    widget->setObjectName(element.value(QStringLiteral("name")).toString());
    return widget;
}

void PanelLayout::placeElements() {
    const QJsonArray elements = description_.value(QStringLiteral("elements")).toArray();
    for (const QJsonValue& value : elements) {
        const QJsonObject entry = value.toObject();
        QWidget* widget = element<QWidget>(entry.value(QStringLiteral("name")).toString());
        if (!widget) {
            continue;
        }
        const QRect frame = LayoutFile::frame(entry, width());
        // Compared before setGeometry, which would make the sizes equal.
        const bool resized = widget->size() != frame.size();
        widget->setGeometry(frame);
        const QString image = widget->property(imageProperty).toString();
        // The cast holds because only image elements, which are QLabels, carry the property. The
        // null-pixmap check draws the first picture even when the label's initial size already
        // equals its frame.
        if (!image.isEmpty() && (resized || static_cast<QLabel*>(widget)->pixmap().isNull())) {
            static_cast<QLabel*>(widget)->setPixmap(Assets::image(image, frame.size()));
        }
    }
}

void PanelLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every resize recomputes every frame, since right, stretched and centred frames depend on
    // width().
    placeElements();
}
