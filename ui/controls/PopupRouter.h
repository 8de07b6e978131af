#pragma once
// Opens a window's one pop-up menu the way the window's controls expect.
// UI thread only.
//
// No control shows a context menu of its own (a line editor's edit menu, a
// scroll bar's menu): the menu opens at the pointer when the right mouse
// button is released over any control of the window or its bare client
// area, disabled controls included, once that control has handled the
// release itself; and at the top-left corner of the focused control when the
// context-menu key is pressed without a modifier. A right press opens
// nothing (Qt on X11 would open context menus on the press).

#include <QObject>
#include <QPoint>

class QMenu;
class QWidget;

namespace ui {

class PopupRouter : public QObject {
    Q_OBJECT
public:
    // Watches every event of the application for those of `window`'s widgets;
    // lives as a child of `window`.
    PopupRouter(QWidget* window, QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* object) const;
    // Opens the menu once the event being delivered has been handled.
    void openAfterDelivery(QPoint globalPosition);
    void onRightRelease(QPoint globalPosition);
    void onMenuKey(QWidget* focused);

    QWidget* window_;
    QMenu* menu_;
    // A release propagates from a control to its parents: open once.
    bool pending_ = false;
};

}  // namespace ui
