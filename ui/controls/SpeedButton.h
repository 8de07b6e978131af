#pragma once
// A speed button: a caption and an optional picture per state, a push button
// (group 0) or a latching one (a group of buttons on the same parent of
// which at most one is down, all of them up when AllowAllUp is set). It
// never takes the keyboard focus. UI thread only.
//
// A press of any mouse button raises OnMouseDown; the release that reaches
// the button raises OnMouseUp. A left press captures the mouse; on its
// release OnMouseUp comes first, and only when the pointer is then over the
// button does a latching button flip Down and the button raise OnClick, so
// the handler sees the new state. Setting Down from code raises nothing.
// Assistive tools are told of every latch and release (a state change of
// "checked"), however it came.

#include "ui/controls/ControlEvents.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ui {

class SpeedButton : public QWidget {
    Q_OBJECT
public:
    // The picture a state shows, in the order of the pictures in a strip.
    enum class State { Up = 0, Disabled = 1, Pressed = 2, Down = 3 };

    explicit SpeedButton(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The caption's colour; the button redraws at once.
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);

    // A strip of 16 x 16 pictures side by side for the states up, disabled,
    // pressed and down (fewer is fine: a state without a picture shows the
    // up one). The colour of its lower-left pixel is transparent.
    void setPictures(const QImage& strip);

    // 0: a push button, which never stays down. Other values: a latching
    // button of that group among the buttons of the same parent.
    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int group);
    // Whether a down button of the group goes up when clicked.
    bool allowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool allowed) { allowAllUp_ = allowed; }

    bool down() const { return down_; }
    // Latches or releases the button without raising any event. Going down
    // releases the other down button of the group, silently too. A push
    // button stays up; a down button of a group without AllowAllUp stays down.
    void setDown(bool down);

    // The state shown now and where its picture lies in the button.
    State state() const;
    QRect pictureRect() const;

    // What the left button's release over the button does: a latching
    // button flips Down, then OnClick is raised. For clicks made from code.
    void click();

    NotifyEvent OnClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void releaseGroupPeers();
    void announceDown();
    bool sunken() const;
    const QPixmap* picture() const;
    // Left edges of the picture and the caption, the pair centred.
    int contentLeft() const;

    QString caption_;
    QColor fontColor_ = Qt::black;
    QList<QPixmap> pictures_;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool down_ = false;
    // A left press on the button is held, and whether the pointer is over it.
    bool pressing_ = false;
    bool pointerOver_ = false;
};

}  // namespace ui
