/*
 * Answers three questions for each kind of shape: whether it covers a point, which rectangle holds
 * it and how it reads as an SVG element. Each answer is a set of overloads, one per kind, and
 * std::visit picks the one for the kind a Shape holds, so a kind added to the variant needs all
 * three to compile. The icon painter tests only pixels within the rectangle, so one too small
 * would cut the shape off.
 */
#include "ui/pictures/IconShapes.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pictures::icon {
namespace {

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    // How far along from a to b the nearest point lies; the clamp stops it at the ends, which
    // rounds them. From (34, 49) to (38, 49), the point (40, 49) gives 24 / 16, clamped to 1, so
    // distance 2. a and b must differ, or this divides by zero.
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

bool coversPoint(const Oval& oval, QPointF p)
{
    const double dx = (p.x() - oval.centre.x()) / oval.radiusX;
    const double dy = (p.y() - oval.centre.y()) / oval.radiusY;
    return dx * dx + dy * dy <= 1.0;
}

bool coversPoint(const Bar& bar, QPointF p) { return distanceToSegment(p, bar.a, bar.b) <= bar.width / 2.0; }

bool coversPoint(const Polygon& polygon, QPointF p)
{
    return polygon.corners.containsPoint(p, Qt::OddEvenFill);
}

bool coversPoint(const LeftArc& arc, QPointF p)
{
    const QPointF d = p - arc.centre;
    // 0 straight to the left, pi to the right; the absolute y makes above and below alike, so one
    // comparison with halfAngle limits both.
    const double angleFromLeft = std::atan2(std::abs(d.y()), -d.x());
    return std::abs(std::hypot(d.x(), d.y()) - arc.radius) <= arc.width / 2.0 &&
           angleFromLeft <= arc.halfAngle;
}

QRectF boundsOf(const Oval& oval)
{
    return {oval.centre.x() - oval.radiusX, oval.centre.y() - oval.radiusY, 2 * oval.radiusX,
            2 * oval.radiusY};
}

QRectF boundsOf(const Bar& bar)
{
    const double half = bar.width / 2.0;
    // A bar may run leftwards: from (36, 50) to (23, 62) the raw width is -13, which the
    // adjustment would shrink, not grow, unless normalized first.
    return QRectF(bar.a, bar.b).normalized().adjusted(-half, -half, half, half);
}

QRectF boundsOf(const Polygon& polygon) { return polygon.corners.boundingRect(); }

QRectF boundsOf(const LeftArc& arc)
{
    const double outer = arc.radius + arc.width / 2.0;
    // The square about the whole outer circle, larger than the band needs; coversPoint leaves out
    // the rest.
    return {arc.centre.x() - outer, arc.centre.y() - outer, 2 * outer, 2 * outer};
}

QString number(double value) { return QString::number(value, 'g', 8); }

QString colourName(QRgb colour)
{
    // The mask drops the alpha byte and the padding keeps leading zeros: 0xff008080 becomes
    // #008080.
    return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString element(const Oval& oval, const QString& colour)
{
    return QStringLiteral(R"(<ellipse cx="%1" cy="%2" rx="%3" ry="%4" fill="%5"/>)")
        .arg(number(oval.centre.x()), number(oval.centre.y()), number(oval.radiusX), number(oval.radiusY),
             colour);
}

QString element(const Bar& bar, const QString& colour)
{
    return QStringLiteral(
               R"(<line x1="%1" y1="%2" x2="%3" y2="%4" stroke="%5" stroke-width="%6" stroke-linecap="round"/>)")
        .arg(number(bar.a.x()), number(bar.a.y()), number(bar.b.x()), number(bar.b.y()), colour,
             number(bar.width));
}

QString element(const Polygon& polygon, const QString& colour)
{
    QStringList points;
    for (const QPointF& corner : polygon.corners) {
        points.append(number(corner.x()) + QLatin1Char(',') + number(corner.y()));
    }
    return QStringLiteral(R"(<polygon points="%1" fill="%2"/>)").arg(points.join(QLatin1Char(' ')), colour);
}

// From the upper end to the lower one, through the leftmost point: against
// the clock on the screen (sweep flag 0), the short way (large-arc flag 0,
// the band being narrower than half a circle). Butt caps end it along the
// radii, as the band's angle limit does.
QString element(const LeftArc& arc, const QString& colour)
{
    // Both ends share this x: radius 12.5 and 40 degrees about (26, 25) put them near (16.42,
    // 16.97) and (16.42, 33.03).
    const double x = arc.centre.x() - arc.radius * std::cos(arc.halfAngle);
    const double dy = arc.radius * std::sin(arc.halfAngle);
    return QStringLiteral(
               R"(<path d="M %1 %2 A %3 %3 0 0 0 %1 %4" fill="none" stroke="%5" stroke-width="%6"/>)")
        .arg(number(x), number(arc.centre.y() - dy), number(arc.radius), number(arc.centre.y() + dy), colour,
             number(arc.width));
}

}  // namespace

bool covers(const Shape& shape, QPointF point)
{
    return std::visit([&](const auto& s) { return coversPoint(s, point); }, shape);
}

QRectF bounds(const Shape& shape)
{
    return std::visit([](const auto& s) { return boundsOf(s); }, shape);
}

QString svgElement(const PaintedShape& painted)
{
    const QString colour = colourName(painted.colour);
    return std::visit([&](const auto& s) { return element(s, colour); }, painted.shape);
}

}  // namespace pictures::icon
