// The application icon's PNG pictures, painted from its design shape by
// shape, later shapes over earlier ones. A shape takes a pixel when it covers
// the pixel's centre, so every pixel is one of the palette's colours or fully
// transparent, with no anti-aliasing. The 64 picture and its whole multiples
// are painted so; the smaller sizes are smooth reductions of the 64 one.

#include "ui/pictures/Pictures.h"

#include "ui/pictures/IconDesign.h"

#include <QRect>

namespace pictures {
namespace {

// The design painted at `scale` picture pixels per design unit.
QImage paintedIcon(int scale)
{
    const int side = icon::kDesignSize * scale;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const icon::PaintedShape& painted : icon::iconDesign()) {
        const QRectF bounds = icon::bounds(painted.shape);
        const QRect pixels =
            QRectF(bounds.topLeft() * scale, bounds.size() * scale).toAlignedRect() & image.rect();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QPointF centre((x + 0.5) / scale, (y + 0.5) / scale);
                if (icon::covers(painted.shape, centre)) { image.setPixel(x, y, painted.colour); }
            }
        }
    }
    return image;
}

QImage reduced(const QImage& drawn, int size)
{
    return drawn.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage atSize(const QImage& drawn, int size)
{
    if (size == icon::kDesignSize) { return drawn; }
    if (size % icon::kDesignSize == 0) { return paintedIcon(size / icon::kDesignSize); }
    return reduced(drawn, size);
}

}  // namespace

QImage iconImage(int size) { return atSize(paintedIcon(1), size); }

QIcon applicationIcon()
{
    const QImage drawn = paintedIcon(1);
    QIcon icon;
    for (const int size : kWindowIconSizes) { icon.addPixmap(QPixmap::fromImage(atSize(drawn, size))); }
    return icon;
}

}  // namespace pictures
