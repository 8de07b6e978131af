#include "app/Startup.h"

#include "media/output/SdlOutput.h"
#include "ui/ApplicationTitle.h"
#include "ui/platform/Palette.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QStyleFactory>

#include <csignal>

namespace app {

void prepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
    // The system's mixer shows the audio by the program's name and icon.
    media::identifyAudioOutput("Tonvale Player", "tonvale-player");
    // The window follows the desktop's scale (Xft.dpi on X11, the output's
    // scale on Wayland) at the nearest whole factor, so that each of its
    // pixels becomes a whole square of the screen's: lines, bevels and the
    // pictures stay sharp, where a scale of 1.5 would draw some one and some
    // two pixels wide.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void prepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QString::fromUtf8(ui::kApplicationTitle));
    // The installed desktop entry's base name: Wayland shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tonvale-player"));
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(ui::lightPalette());
}

}  // namespace app
