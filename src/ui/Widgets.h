#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small builders the screens share.
namespace Widgets {
// A plain-text label in the system font of that size and colour, on a transparent background.
QLabel* label(QWidget* parent, const QString& name, int points, const QColor& colour,
              const QString& text = QString());
// A plain coloured rectangle: hairlines, gaps, white blocks.
QWidget* block(QWidget* parent, const QColor& colour, const QString& name = QString());
// The full-width red button along the bottom of a form screen: white 17-point title.
QPushButton* bottomButton(QWidget* parent, const QString& name, const QString& title);
// Sets one colour of a widget's palette: cheaper than a style sheet where a colour is all.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// A background of that colour, painted by the widget itself.
void fillBackground(QWidget* widget, const QColor& colour);
} // namespace Widgets
