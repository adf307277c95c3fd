/*
 * Builds the white top bar of a screen: four button slots that start hidden, a centred title and a
 * hairline, all placed from one layout description read once per process. navigationbar() creates
 * the bar on a screen at the screen's width, or the default phone width when screen is null, and
 * at the layout's height, then places its parts and raises it above the screen's content.
 * setImageAction and setTextAction give a slot its look and a single click handler, then show it.
 * Every resize places the parts again through applyLayout, with frames computed for the bar's
 * current width.
 */
#include "app/RCNavigationbar.h"

#include "platform/Assets.h"
#include "platform/PhoneWindow.h"
#include "ui/PanelLayout.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace {

// The description is read on the first call and kept in a function-local static, so every bar in
// the process shares the same one.
const QJsonObject& barLayout() {
    static const QJsonObject description = LayoutFile::read(QStringLiteral("RCNavigationbar"));
    return description;
}

int barHeight() {
    // Falls back to 64 points when the description has no height, which fits the line's default of
    // y 63.5 plus height 0.5.
    return barLayout().value(QStringLiteral("height")).toInt(64);
}

// A slot's frame inside a bar of the given width.
QRect slotFrame(const QString& name, int barWidth) {
    // A slot name missing from the description yields an empty QJsonObject, and that empty object
    // is what LayoutFile::frame receives.
    return LayoutFile::frame(
        barLayout().value(QStringLiteral("slots")).toObject().value(name).toObject(), barWidth);
}

QColor lineColour() {
    return LayoutFile::colour(
        barLayout().value(QStringLiteral("line")).toObject().value(QStringLiteral("color")),
        QColor(216, 216, 216));
}

// The hairline under the bar: a strip of whole points that paints the layout's fractional
// line (0.5 point at y 63.5) inside itself, sharp on a 2x screen.
class Hairline : public QWidget {
public:
    Hairline(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {}
    // Splits a fractional top into a whole-point widget top and an offset inside it. Example: top
    // 63.5 and height 0.5 give widget y 63 and height ceil(64.0) - 63 = 1, with offset 0.5, so the
    // fill covers 63.5 to 64.
    void place(qreal top, qreal height, int width) {
        offset_ = top - std::floor(top);
        height_ = height;
        setGeometry(0, int(std::floor(top)), width, int(std::ceil(top + height) - std::floor(top)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRectF(0, offset_, width(), height_), colour_);
    }

private:
    QColor colour_;
    qreal offset_ = 0;
    qreal height_ = 1;
};

// A slot takes its look when it is first shown: most bars leave most slots hidden, and a style
// sheet costs its parsing and a style of its own per widget.
class BarSlot : public QPushButton {
public:
    explicit BarSlot(QWidget* bar) : QPushButton(bar) {}

protected:
    void showEvent(QShowEvent* event) override {
        // The sheet is applied only while none is set, so later shows keep the first sheet.
        if (styleSheet().isEmpty()) {
            setStyleSheet(
                QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
                    .arg(Style::rgbText(Style::darkText())));
        }
        QPushButton::showEvent(event);
    }
};

QPushButton* makeSlot(const QString& name, QWidget* bar) {
    auto* slot = new BarSlot(bar);
    slot->setObjectName(name);
    slot->setFlat(true);
    slot->setFont(Style::systemFont(barLayout().value(QStringLiteral("buttonFontSize")).toInt(15)));
    // Slots stay hidden until setImageAction or setTextAction shows them.
    slot->hide();
    return slot;
}

} // namespace

RCNavigationbar::RCNavigationbar(QWidget* parent)
    : QWidget(parent), right0(makeSlot(QStringLiteral("right0"), this)),
      right1(makeSlot(QStringLiteral("right1"), this)),
      left0(makeSlot(QStringLiteral("left0"), this)),
      left1(makeSlot(QStringLiteral("left1"), this)), titleView(new QLabel(this)),
      line(new Hairline(lineColour(), this)) {
    setObjectName(QStringLiteral("navigationbar"));
    // Colours by palette, not style sheet: every screen builds a bar.
    Widgets::fillBackground(this, Qt::white);
    titleView->setObjectName(QStringLiteral("titleView"));
    titleView->setTextFormat(Qt::PlainText); // the shop's name, among others
    titleView->setAlignment(Qt::AlignCenter);
    titleView->setFont(
        Style::systemFont(barLayout().value(QStringLiteral("titleFontSize")).toInt(17)));
    Widgets::setColour(titleView, QPalette::WindowText, Style::darkText());
    line->setObjectName(QStringLiteral("line"));
}

RCNavigationbar* RCNavigationbar::navigationbar(QWidget* screen) {
    auto* bar = new RCNavigationbar(screen);
    bar->setGeometry(0, 0, screen ? screen->width() : PhoneWindow::defaultSize.width(),
                     barHeight());
    bar->applyLayout();
    bar->show();
    // Raising keeps the bar above screen content that was created before it.
    bar->raise();
    return bar;
}

void RCNavigationbar::setTitle(const QString& title) {
    titleView->setText(title);
}

void RCNavigationbar::setImageAction(QPushButton* slot, const QString& imageName,
                                     const QString& name, std::function<void()> action) {
    slot->setIcon(Assets::icon(imageName));
    slot->setIconSize(Assets::image(imageName).size());
    slot->setAccessibleName(name);
    slot->setToolTip(name);
    // Drops every earlier clicked connection, so a slot set again, for example at each
    // viewWillAppear, runs one action rather than one per call; connecting with slot as context
    // ties the handler's life to the slot.
    QObject::disconnect(slot, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(slot, &QPushButton::clicked, slot, [action = std::move(action)] { action(); });
    slot->show();
}

void RCNavigationbar::setTextAction(QPushButton* slot, const QString& title,
                                    std::function<void()> action) {
    slot->setText(title);
    QObject::disconnect(slot, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(slot, &QPushButton::clicked, slot, [action = std::move(action)] { action(); });
    slot->show();
}

void RCNavigationbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base handler runs first, then the parts are placed again for the new width.
    applyLayout();
}

void RCNavigationbar::applyLayout() {
    const int w = width();
    left0->setGeometry(slotFrame(QStringLiteral("left0"), w));
    left1->setGeometry(slotFrame(QStringLiteral("left1"), w));
    right0->setGeometry(slotFrame(QStringLiteral("right0"), w));
    right1->setGeometry(slotFrame(QStringLiteral("right1"), w));
    titleView->setGeometry(slotFrame(QStringLiteral("titleView"), w));
    const QJsonObject l = barLayout().value(QStringLiteral("line")).toObject();
    // line is held as a plain widget pointer, but the constructor always creates it as a Hairline,
    // which is what this cast relies on; 63.5 and 0.5 are the defaults when the description omits
    // them.
    static_cast<Hairline*>(line)->place(l.value(QStringLiteral("y")).toDouble(63.5),
                                        l.value(QStringLiteral("height")).toDouble(0.5), w);
}
