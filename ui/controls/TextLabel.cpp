#include "ui/controls/TextLabel.h"

#include "ui/controls/VisibleText.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

constexpr int kTextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QWidget(parent) {}

QColor TextLabel::color() const { return color_.value_or(palette().color(QPalette::Button)); }

void TextLabel::setCaption(const QString& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    fitWidth();
    update();
    // Assistive tools read the caption in the label's name: they are told of
    // each change, as they would read a stale name from their cache.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TextLabel::setFontColor(const QColor& colour)
{
    if (colour == fontColor_) return;
    fontColor_ = colour;
    update();
}

void TextLabel::setColor(const QColor& colour)
{
    color_ = colour;
    update();
}

void TextLabel::setTransparent(bool transparent)
{
    transparent_ = transparent;
    update();
}

void TextLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TextLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitWidth();
}

// A label not yet shown fits on the next turn of the event loop: measuring
// loads the font, which need not delay the first showing of its window.
void TextLabel::fitWidth()
{
    if (!autoSize_) return;
    if (isVisible()) {
        fitWidthNow();
    } else if (!fitPending_) {
        fitPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                fitPending_ = false;
                if (autoSize_) fitWidthNow();
            },
            Qt::QueuedConnection);
    }
}

// An empty text measures as one blank, so an empty label keeps a width.
void TextLabel::fitWidthNow()
{
    const QString measured = caption_.isEmpty() ? QStringLiteral(" ") : caption_;
    const int newWidth = fontMetrics().size(kTextFlags, measured).width();
    const int left = alignment_ & Qt::AlignRight ? geometry().right() + 1 - newWidth : x();
    setGeometry(left, y(), newWidth, height());
}

void TextLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) fitWidth();
    QWidget::changeEvent(event);
}

void TextLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_) painter.fillRect(rect(), color());
    painter.setPen(isEnabled() ? fontColor_ : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    // A left-aligned caption shows its start: only as much is laid out.
    const QString shown =
        alignment_ & Qt::AlignLeft ? visiblePrefix(caption_, fontMetrics(), width(), kTextFlags) : caption_;
    painter.drawText(rect(), kTextFlags | alignment_ | Qt::AlignTop, shown);
}

void TextLabel::mousePressEvent(QMouseEvent* event) { clicking_ = event->button() == Qt::LeftButton; }

void TextLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        clicking_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) clicking_ = false;
    if (click && OnClick) OnClick(this);
}

}  // namespace ui
