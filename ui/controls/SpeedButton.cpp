/*
 * Draws a caption with an optional state picture and turns left presses into clicks and latches.
 * The mouse handlers keep pressing_ and pointerOver_, setDown keeps down_, and state() and
 * sunken() derive the look from those flags at paint time, so a change of flag needs only an
 * update(). click() is the common end of a mouse release and a click from code.
 */
#include "ui/controls/SpeedButton.h"

#include "ui/pictures/Pictures.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace ui {

namespace {

// Space between the picture and the caption.
constexpr int kSpacing = 4;

}  // namespace

SpeedButton::SpeedButton(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void SpeedButton::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void SpeedButton::setFontColor(const QColor& colour)
{
    if (colour == fontColor_) return;
    fontColor_ = colour;
    repaint();
}

void SpeedButton::setPictures(const QImage& strip)
{
    pictures_ = pictures::statePixmaps(strip);
    update();
}

void SpeedButton::setGroupIndex(int group)
{
    groupIndex_ = group;
    // The group is stored first: with it at 0, setDown no longer holds a down button down, so a
    // latched button comes up here.
    if (group == 0) setDown(false);
}

void SpeedButton::setDown(bool down)
{
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    // Refuses to raise the down button of such a group; a peer going down gets past this because
    // releaseGroupPeers clears down_ directly.
    if (down_ && !allowAllUp_ && groupIndex_ != 0) return;
    down_ = down;
    if (down_) releaseGroupPeers();
    update();
    announceDown();
}

void SpeedButton::releaseGroupPeers()
{
    if (!parentWidget()) return;
    const auto peers = parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly);
    for (SpeedButton* peer : peers) {
        if (peer == this || peer->groupIndex_ != groupIndex_ || !peer->down_) continue;
        peer->down_ = false;
        peer->update();
        peer->announceDown();
    }
}

// Assistive tools read a latching button as checked while it is down.
void SpeedButton::announceDown()
{
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// Disabled outranks the rest, and a latched button held under the mouse keeps its Down picture
// instead of Pressed.
SpeedButton::State SpeedButton::state() const
{
    if (!isEnabled()) return State::Disabled;
    if (pressing_ && pointerOver_ && !down_) return State::Pressed;
    return down_ ? State::Down : State::Up;
}

bool SpeedButton::sunken() const { return down_ || (pressing_ && pointerOver_); }

const QPixmap* SpeedButton::picture() const
{
    if (pictures_.isEmpty()) return nullptr;
    const int index = static_cast<int>(state());
    // With a strip of two pictures, Down has index 3 and falls back to picture 0.
    return &pictures_[index < pictures_.size() ? index : 0];
}

// A button 80 wide with a 16-pixel picture and a 30-pixel caption needs 16 + 4 + 30 = 50, so the
// content starts at 15, or at 16 when sunken.
int SpeedButton::contentLeft() const
{
    const int pictureWidth = picture() ? pictures::kPictureSize : 0;
    const int captionWidth = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_);
    const int gap = pictureWidth > 0 && captionWidth > 0 ? kSpacing : 0;
    const int shift = sunken() ? 1 : 0;
    return (width() - (pictureWidth + gap + captionWidth)) / 2 + shift;
}

QRect SpeedButton::pictureRect() const
{
    if (!picture()) return {};
    const int shift = sunken() ? 1 : 0;
    const int top = (height() - pictures::kPictureSize) / 2 + shift;
    return {contentLeft(), top, pictures::kPictureSize, pictures::kPictureSize};
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QBrush face = palette().button();
    qDrawWinButton(&painter, rect(), palette(), sunken(), &face);
    int captionLeft = contentLeft();
    if (const QPixmap* shown = picture()) {
        painter.drawPixmap(pictureRect().topLeft(), *shown);
        captionLeft += pictures::kPictureSize + kSpacing;
    }
    if (caption_.isEmpty()) return;
    painter.setPen(isEnabled() ? fontColor_ : palette().color(QPalette::Disabled, QPalette::ButtonText));
    const int shift = sunken() ? 1 : 0;
    const QRect captionRect(captionLeft, shift, width() - captionLeft, height());
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void SpeedButton::mousePressEvent(QMouseEvent* event)
{
    raiseMouseEvent(OnMouseDown, this, *event);
    if (event->button() != Qt::LeftButton) return;
    pressing_ = true;
    pointerOver_ = true;
    update();
}

void SpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressing_) return;
    const bool over = rect().contains(event->position().toPoint());
    if (over == pointerOver_) return;
    pointerOver_ = over;
    update();
}

// The mouse-up event first; then, for the left button released over the
// button, the latch and the click.
void SpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    raiseMouseEvent(OnMouseUp, this, *event);
    if (event->button() != Qt::LeftButton || !pressing_) return;
    // Cleared before click(), so an OnClick handler no longer finds the button in its Pressed
    // state.
    pressing_ = false;
    update();
    if (rect().contains(event->position().toPoint())) click();
}

void SpeedButton::click()
{
    // In a group without AllowAllUp a click on the down button changes nothing here, yet OnClick
    // is still raised.
    if (groupIndex_ != 0) setDown(!down_);
    if (OnClick) OnClick(this);
}

void SpeedButton::changeEvent(QEvent* event)
{
    // Disabling drops a held press, so the release that may follow makes no click.
    if (event->type() == QEvent::EnabledChange) pressing_ = false;
    QWidget::changeEvent(event);
}

}  // namespace ui
