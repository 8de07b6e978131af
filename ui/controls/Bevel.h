#pragma once
// A bevel: a lowered box frame or a raised line along its top edge, in the
// shades of the button face. It takes no mouse input. UI thread only.

#include <QWidget>

namespace ui {

class Bevel : public QWidget {
    Q_OBJECT
public:
    enum class Shape {
        LoweredBox,     // dark top and left edges, light bottom and right edges
        RaisedTopLine,  // a light line over a dark one at the top
    };

    explicit Bevel(Shape shape, QWidget* parent = nullptr);

    Shape shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_;
};

}  // namespace ui
