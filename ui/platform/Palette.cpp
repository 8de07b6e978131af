/*
 * Takes a temporary Fusion style's palette and overrides two roles in it.
 */
#include "ui/platform/Palette.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace ui {

QPalette lightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    // setColor with a group changes that group alone, so each is set.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, kButtonFace);
        palette.setColor(group, QPalette::Button, kButtonFace);
    }
    return palette;
}

}  // namespace ui
