#include "ui/controls/ScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>

namespace ui {

namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelStep = 120;

ScrollCode codeOf(int action, bool dragging)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollCode::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollCode::LineRight;
    case QAbstractSlider::SliderPageStepSub: return ScrollCode::PageLeft;
    case QAbstractSlider::SliderPageStepAdd: return ScrollCode::PageRight;
    case QAbstractSlider::SliderToMinimum: return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum: return ScrollCode::Bottom;
    default: return dragging ? ScrollCode::ThumbTrack : ScrollCode::ThumbPosition;
    }
}

// The keys of a horizontal bar: left and up step back, right and down step
// on, the page keys page, Home and End go to the ends.
QAbstractSlider::SliderAction actionOfKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return QAbstractSlider::SliderNoAction;
    }
}

}  // namespace

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::onAction);
    connect(this, &QAbstractSlider::sliderReleased, this, &ScrollBar::onSliderReleased);
}

int ScrollBar::report(ScrollCode code, int position)
{
    int scrollPos = std::clamp(position, minimum(), maximum());
    if (OnScroll) OnScroll(this, code, scrollPos);
    return std::clamp(scrollPos, minimum(), maximum());
}

void ScrollBar::onAction(int action)
{
    if (action == SliderNoAction) return;
    // QAbstractSlider takes the slider position as the value once this returns.
    setSliderPosition(report(codeOf(action, isSliderDown()), sliderPosition()));
}

void ScrollBar::onSliderReleased() { setValue(report(ScrollCode::ThumbPosition, sliderPosition())); }

void ScrollBar::endScroll()
{
    acting_ = false;
    setValue(report(ScrollCode::EndScroll, value()));
}

void ScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    acting_ = true;
    QScrollBar::mousePressEvent(event);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QScrollBar::mouseReleaseEvent(event);
    if (acting_) endScroll();
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    const SliderAction action = actionOfKey(event->key());
    if (action == SliderNoAction) {
        event->ignore();
        return;
    }
    acting_ = true;
    triggerAction(action);
}

void ScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() || actionOfKey(event->key()) == SliderNoAction || !acting_) {
        event->ignore();
        return;
    }
    endScroll();
}

// A wheel notch is a line step (towards the start when turned away from the
// user), then the end of the action; never a drag.
void ScrollBar::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    wheelRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
    while (wheelRemainder_ >= kWheelStep || wheelRemainder_ <= -kWheelStep) {
        const bool back = wheelRemainder_ > 0;
        wheelRemainder_ += back ? -kWheelStep : kWheelStep;
        triggerAction(back ? SliderSingleStepSub : SliderSingleStepAdd);
        endScroll();
    }
    event->accept();
}

// The window's pop-up menu serves the bar; it has none of its own.
void ScrollBar::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }

void ScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(thumb.adjusted(1, 1, -2, -2));
}

}  // namespace ui
