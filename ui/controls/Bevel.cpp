/*
 * Paints one of two fixed shapes, line by line, in the palette's light and dark shades, and lets
 * the mouse through to what lies beneath.
 */
#include "ui/controls/Bevel.h"

#include <QPainter>

namespace ui {

Bevel::Bevel(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const int right = width() - 1;
    const int bottom = height() - 1;
    if (shape_ == Shape::RaisedTopLine) {
        painter.setPen(light);
        painter.drawLine(0, 0, right, 0);
        painter.setPen(dark);
        painter.drawLine(0, 1, right, 1);
        return;
    }
    painter.setPen(dark);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // Drawn second, the light lines take the two corner pixels they share with the dark ones, top
    // right and bottom left.
    painter.setPen(light);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

}  // namespace ui
