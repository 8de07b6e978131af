// The application icon as an SVG document: the design's shapes as vector
// elements, in painting order, on a transparent 64 x 64 canvas.

#include "ui/pictures/Pictures.h"

#include "ui/pictures/IconDesign.h"

namespace pictures {

QByteArray iconSvg()
{
    const QString side = QString::number(icon::kDesignSize);
    QString svg = QStringLiteral(
                      R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      "\n"
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%1" viewBox="0 0 %1 %1">)"
                      "\n")
                      .arg(side);
    for (const icon::PaintedShape& painted : icon::iconDesign()) {
        svg += QStringLiteral("  ") + icon::svgElement(painted) + QLatin1Char('\n');
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace pictures
