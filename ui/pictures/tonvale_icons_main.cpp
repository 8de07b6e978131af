// tonvale-icons OUTPUT-FOLDER: writes the application icon in the layout of
// an icon theme: OUTPUT-FOLDER/NxN/apps/tonvale-player.png for every size the
// icon comes in and OUTPUT-FOLDER/scalable/apps/tonvale-player.svg. Run at
// build time; the install step copies the files into the hicolor theme.

#include "ui/pictures/Pictures.h"

#include <QDir>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

bool writeSvg(const QDir& output)
{
    const QString folder = QStringLiteral("scalable/apps");
    QSaveFile file(output.filePath(folder + QStringLiteral("/tonvale-player.svg")));
    return output.mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(pictures::iconSvg()) >= 0 &&
           file.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tonvale-icons OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (const int size : pictures::kIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = output.filePath(folder + QStringLiteral("/tonvale-player.png"));
        if (!output.mkpath(folder) || !pictures::iconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "tonvale-icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!writeSvg(output)) {
        std::fprintf(stderr, "tonvale-icons: cannot write the SVG in %s\n", qPrintable(output.path()));
        return 1;
    }
    return 0;
}
