#pragma once
// A horizontal scroll bar that reports every scroll action before taking its
// result. UI thread only.
//
// For each action the bar works out the new position, limits it to its
// range and raises OnScroll with the action's code and that position; only
// after the handler returns does it take the position the handler left in
// ScrollPos. During the handler position() is still the old one. Every
// action ends with ScrollCode::EndScroll: a click on an arrow or in the page
// area when the button is let go, a key when it is let go, a drag of the
// thumb as Track for each movement and then ThumbPosition and EndScroll, a
// step of the mouse wheel as a line step and then EndScroll.
//
// While it has the keyboard focus the bar draws a dotted focus mark on its
// thumb.
//
// Use position()/setPosition() and setRange(), not QScrollBar's setters of
// the slider position: setting from code clamps and raises nothing.

#include <QScrollBar>

#include <functional>

namespace ui {

enum class ScrollCode {
    LineLeft = 0,
    LineRight = 1,
    PageLeft = 2,
    PageRight = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

using ScrollEvent = std::function<void(QObject* Sender, ScrollCode Code, int& ScrollPos)>;

class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent = nullptr);

    int position() const { return value(); }
    // Clamped into the range; raises nothing.
    void setPosition(int position) { setValue(position); }
    // The position is pulled into the new range; raises nothing.
    void setMax(int max) { setMaximum(max); }
    void setMin(int min) { setMinimum(min); }
    int max() const { return maximum(); }

    // A scroll action made from code as the user's would be: OnScroll with
    // `code` and `position` clamped into the range, then the bar takes the
    // position the handler left.
    void scroll(ScrollCode code, int position) { setPosition(report(code, position)); }

    ScrollEvent OnScroll;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs on QAbstractSlider's action, whose position is already the new one.
    void onAction(int action);
    void onSliderReleased();
    // Raises OnScroll with `position` (already clamped) and returns what the
    // handler left.
    int report(ScrollCode code, int position);
    void endScroll();

    // A mouse or key action is under way and owes its EndScroll.
    bool acting_ = false;
    // Wheel rotation not yet making a whole step, in eighths of a degree.
    int wheelRemainder_ = 0;
};

}  // namespace ui
