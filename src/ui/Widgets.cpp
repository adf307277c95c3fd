#include "ui/Widgets.h"

#include "ui/PlainLabel.h"
#include "ui/Style.h"

#include <QLabel>
#include <QPushButton>

namespace Widgets {

QLabel* label(QWidget* parent, const QString& name, int points, const QColor& colour,
              const QString& text) {
    QLabel* label = makePlainLabel(parent, name, points, colour);
    label->setText(text);
    return label;
}

QWidget* block(QWidget* parent, const QColor& colour, const QString& name) {
    auto* view = new QWidget(parent);
    if (!name.isEmpty()) {
        view->setObjectName(name);
    }
    fillBackground(view, colour);
    return view;
}

QPushButton* bottomButton(QWidget* parent, const QString& name, const QString& title) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFont(Style::systemFont(17));
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; border: none; background: %1; }")
            .arg(Style::rgbText(Style::selectedRed())));
    return button;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

void fillBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    setColour(widget, QPalette::Window, colour);
    // A widget takes its parent's background role unless it has its own; inside a scroll area
    // that is the viewport's Base, which would paint another colour than this one.
    widget->setBackgroundRole(QPalette::Window);
}

} // namespace Widgets
