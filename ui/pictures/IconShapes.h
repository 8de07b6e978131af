#pragma once
// The kinds of shape the application icon is made of, in the units of its
// 64 x 64 design: what each covers, for painting it pixel by pixel, and its
// outline as an SVG element, for the scalable icon. Both come from the same
// numbers, so the pictures and the SVG show the same shapes.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <variant>
#include <vector>

namespace pictures::icon {

// The side of the design, in its units.
inline constexpr int kDesignSize = 64;

// An upright oval.
struct Oval {
    QPointF centre;
    double radiusX;
    double radiusY;
};

// A straight bar with round ends: the points within width / 2 of the
// segment from a to b.
struct Bar {
    QPointF a;
    QPointF b;
    double width;
};

// A filled polygon.
struct Polygon {
    QPolygonF corners;
};

// A curved band opening to the right: the points within width / 2 of the
// circle of the given radius about centre, seen from centre within
// halfAngle (radians) above or below the leftward horizontal.
struct LeftArc {
    QPointF centre;
    double radius;
    double width;
    double halfAngle;
};

using Shape = std::variant<Oval, Bar, Polygon, LeftArc>;

// A shape in one colour; later shapes of a design are painted over earlier
// ones.
struct PaintedShape {
    QRgb colour;
    Shape shape;
};

// Whether the shape covers a point of the design.
bool covers(const Shape& shape, QPointF point);

// A rectangle holding every point the shape covers.
QRectF bounds(const Shape& shape);

// The shape as one SVG element in the design's units, filled or stroked in
// the colour.
QString svgElement(const PaintedShape& painted);

}  // namespace pictures::icon
