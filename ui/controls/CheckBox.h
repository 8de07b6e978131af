#pragma once
// A check box whose indicator fits its height: the look's own box is 14
// pixels, which a 13-pixel control would cut off at its bottom edge; in a
// lower control the box is as high as the control (and as wide). UI thread
// only.

#include <QCheckBox>

namespace ui {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(const QString& caption, QWidget* parent = nullptr);
};

}  // namespace ui
