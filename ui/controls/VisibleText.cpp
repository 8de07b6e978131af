#include "ui/controls/VisibleText.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ui {

namespace {

// The longest start measured; far more than any screen shows.
constexpr qsizetype kMaxPrefix = qsizetype(1) << 16;
// No character (a letter with its marks) is longer than this.
constexpr qsizetype kClusterReach = 64;

// The end of the character that holds position `at`, found in a bounded
// stretch around it, not in the whole text.
qsizetype characterEnd(const QString& text, qsizetype at)
{
    const qsizetype from = std::max<qsizetype>(0, at - kClusterReach);
    const qsizetype to = std::min(text.size(), at + kClusterReach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(at - from);
    if (!finder.isAtBoundary() && finder.toNextBoundary() < 0) return to;
    return from + finder.position();
}

}  // namespace

QString visiblePrefix(const QString& text, const QFontMetrics& metrics, int width, int flags)
{
    // Every character shown is at least a pixel wide, mostly several.
    qsizetype length = std::max<qsizetype>(width, 16);
    while (length < text.size()) {
        const qsizetype end = characterEnd(text, std::min(length, kMaxPrefix));
        if (end >= text.size()) break;
        QString start = text.left(end);
        if (end >= kMaxPrefix || metrics.size(flags, start).width() > width) return start;
        length *= 2;
    }
    return text;
}

}  // namespace ui
