// The application icon: a loudspeaker on a three-legged stand, its face to
// the left with two sound waves before it.
//
// The 64 picture is painted shape by shape, later shapes over earlier ones; a
// shape takes a pixel when it covers the pixel's centre, so every pixel is
// one of the palette's colours or fully transparent, with no anti-aliasing.

#include "ui/pictures/Pictures.h"

#include "ui/pictures/ClassicColours.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictures {
namespace {

using namespace colours;

constexpr int kDrawnSize = 64;

// The speaker's face: an upright oval, the open end of the cone.
constexpr QPointF kFaceCentre{26.0, 25.0};
constexpr double kFaceRadiusX = 6.0;
constexpr double kFaceRadiusY = 16.0;

// The cone narrows to the right from the face's rim to the magnet.
constexpr double kConeBackX = 45.0;
constexpr double kConeBackHalfHeight = 5.5;

// A shape: the pixels whose centres it covers, all of which lie in `bounds`
// (so that painting it looks at those pixels only).
template <typename Covers>
struct Shape {
    QRectF bounds;
    Covers covers;
};

template <typename Covers>
Shape<Covers> shape(QRectF bounds, Covers covers)
{
    return {bounds, covers};
}

// An upright oval.
auto ellipse(QPointF centre, double radiusX, double radiusY)
{
    return shape(QRectF(centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY),
                 [=](QPointF p) {
                     const double dx = (p.x() - centre.x()) / radiusX;
                     const double dy = (p.y() - centre.y()) / radiusY;
                     return dx * dx + dy * dy <= 1.0;
                 });
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// A straight bar of the given width between two points.
auto bar(QPointF a, QPointF b, double width)
{
    const double half = width / 2.0;
    return shape(QRectF(a, b).normalized().adjusted(-half, -half, half, half),
                 [=](QPointF p) { return distanceToSegment(p, a, b) <= half; });
}

class IconCanvas {
public:
    IconCanvas() : image_(kDrawnSize, kDrawnSize, QImage::Format_ARGB32) { image_.fill(Qt::transparent); }

    template <typename Covers>
    void paint(QRgb colour, const Shape<Covers>& shape)
    {
        const QRect pixels = shape.bounds.toAlignedRect() & image_.rect();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                if (shape.covers(QPointF(x + 0.5, y + 0.5))) { image_.setPixel(x, y, colour); }
            }
        }
    }

    QImage image() const { return image_; }

private:
    QImage image_;
};

// The stand: a pole under the cone and three legs spreading from its foot,
// the middle one going back and so drawn shorter.
void paintStand(IconCanvas& canvas)
{
    const QPointF top{36.0, 34.0};
    const QPointF foot{36.0, 50.0};
    canvas.paint(kBlack, bar(top, foot, 3.0));
    canvas.paint(kBlack, bar(foot, {23.0, 62.0}, 2.4));
    canvas.paint(kBlack, bar(foot, {49.0, 62.0}, 2.4));
    canvas.paint(kBlack, bar(foot, {37.0, 59.0}, 2.4));
    canvas.paint(kGrey, bar({34.0, 49.0}, {38.0, 49.0}, 3.0));
}

// The cone from the face's rim to the magnet, lit from above: silver over
// the axis, grey under it, outlined in black; the magnet a grey block.
void paintCone(IconCanvas& canvas)
{
    const double cy = kFaceCentre.y();
    const QPointF rimTop{kFaceCentre.x(), cy - kFaceRadiusY};
    const QPointF rimBottom{kFaceCentre.x(), cy + kFaceRadiusY};
    const QPointF backTop{kConeBackX, cy - kConeBackHalfHeight};
    const QPointF backBottom{kConeBackX, cy + kConeBackHalfHeight};
    const QPolygonF cone({rimTop, backTop, backBottom, rimBottom});
    const QRectF bounds = cone.boundingRect();
    canvas.paint(kSilver, shape(bounds, [&](QPointF p) {
                     return p.y() < cy && cone.containsPoint(p, Qt::OddEvenFill);
                 }));
    canvas.paint(kGrey, shape(bounds, [&](QPointF p) {
                     return p.y() >= cy && cone.containsPoint(p, Qt::OddEvenFill);
                 }));
    canvas.paint(kBlack, bar(rimTop, backTop, 1.4));
    canvas.paint(kBlack, bar(rimBottom, backBottom, 1.4));

    const QPointF magnetTop{kConeBackX + 3.5, cy - kConeBackHalfHeight - 1.0};
    const QPointF magnetBottom{kConeBackX + 3.5, cy + kConeBackHalfHeight + 1.0};
    canvas.paint(kBlack, bar(magnetTop, magnetBottom, 8.0));
    canvas.paint(kGrey, bar(magnetTop, magnetBottom, 5.0));
}

// The face: a maroon oval with a black rim.
void paintFace(IconCanvas& canvas)
{
    canvas.paint(kBlack, ellipse(kFaceCentre, kFaceRadiusX + 0.8, kFaceRadiusY + 0.8));
    canvas.paint(kMaroon, ellipse(kFaceCentre, kFaceRadiusX - 0.6, kFaceRadiusY - 0.6));
}

// Two arcs about the face's centre on its left, 80 degrees wide.
void paintSoundWaves(IconCanvas& canvas)
{
    constexpr double halfAngle = 40.0 * std::numbers::pi / 180.0;
    constexpr double halfWidth = 1.4;
    for (const double radius : {12.5, 19.0}) {
        const double outer = radius + halfWidth;
        const QRectF bounds(kFaceCentre.x() - outer, kFaceCentre.y() - outer, 2 * outer, 2 * outer);
        canvas.paint(kTeal, shape(bounds, [=](QPointF p) {
                         const QPointF d = p - kFaceCentre;
                         const double angleFromLeft = std::atan2(std::abs(d.y()), -d.x());
                         return std::abs(std::hypot(d.x(), d.y()) - radius) <= halfWidth &&
                                angleFromLeft <= halfAngle;
                     }));
    }
}

QImage drawnIcon()
{
    IconCanvas canvas;
    paintStand(canvas);
    paintCone(canvas);
    paintFace(canvas);
    paintSoundWaves(canvas);
    return canvas.image();
}

QImage atSize(const QImage& drawn, int size)
{
    if (size == kDrawnSize) { return drawn; }
    return drawn.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage iconImage(int size) { return atSize(drawnIcon(), size); }

QIcon applicationIcon()
{
    const QImage drawn = drawnIcon();
    QIcon icon;
    for (const int size : kIconSizes) { icon.addPixmap(QPixmap::fromImage(atSize(drawn, size))); }
    return icon;
}

}  // namespace pictures
