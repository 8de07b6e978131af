/*
 * Turns a right-button release or the bare context-menu key anywhere in one window into a deferred
 * opening of its menu. The application-wide filter sorts the events, its two handlers choose a
 * global position, and both end in openAfterDelivery, whose zero timer fires once control is back
 * in the event loop.
 */
#include "ui/controls/PopupRouter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

PopupRouter::PopupRouter(QWidget* window, QMenu* menu) : QObject(window), window_(window), menu_(menu)
{
    qApp->installEventFilter(this);
}

bool PopupRouter::inWindow(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Objects that are no widgets, such as the native QWindow that sees the same mouse events
    // first, cast to null and are passed over.
    return widget && widget->window() == window_;
}

bool PopupRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (!inWindow(watched)) return false;
    switch (event->type()) {
    case QEvent::ContextMenu: return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) onRightRelease(mouse->globalPosition().toPoint());
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Menu || key->modifiers() != Qt::NoModifier) return false;
        onMenuKey(QApplication::focusWidget());
        return true;
    }
    default: return false;
    }
}

// Over the window only: a release dragged out of it opens nothing.
void PopupRouter::onRightRelease(QPoint globalPosition)
{
    if (window_->rect().contains(window_->mapFromGlobal(globalPosition))) openAfterDelivery(globalPosition);
}

void PopupRouter::onMenuKey(QWidget* focused)
{
    // Without a focused widget in this window the menu opens at the window's own corner.
    QWidget* corner = focused && focused->window() == window_ ? focused : window_;
    openAfterDelivery(corner->mapToGlobal(QPoint(0, 0)));
}

void PopupRouter::openAfterDelivery(QPoint globalPosition)
{
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this, globalPosition] {
        pending_ = false;
        menu_->popup(globalPosition);
    });
}

}  // namespace ui
