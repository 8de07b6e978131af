// The transparent colour of a strip and the masked pixmaps painted from it.

#include "ui/pictures/Pictures.h"

#include <QBitmap>

namespace pictures {

QRgb transparentColour(const QImage& strip) { return strip.pixel(0, strip.height() - 1); }

QPixmap maskedPixmap(const QImage& picture, QRgb transparent)
{
    // MaskInColor: the pixels of that colour are the ones the mask leaves out.
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(transparent, Qt::MaskInColor)));
    return pixmap;
}

QList<QPixmap> statePixmaps(const QImage& strip)
{
    const QRgb transparent = transparentColour(strip);
    QList<QPixmap> pixmaps;
    for (int left = 0; left + kPictureSize <= strip.width(); left += kPictureSize) {
        pixmaps.append(maskedPixmap(strip.copy(left, 0, kPictureSize, strip.height()), transparent));
    }
    return pixmaps;
}

}  // namespace pictures
