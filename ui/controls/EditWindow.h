#pragma once
// The cell editor's text, of any length, handed to its line edit a window
// at a time. A line edit lays out its whole text at every change and every
// paint, which takes seconds for a cell of a megabyte; so a text longer
// than one window (4 Ki characters) lives here, and the line edit holds the
// window around the cursor, which moves with the cursor when it comes near
// an end of the window. A text that fits one window is the line edit's own,
// unchanged in every way.
//
// In a longer text: select all (also on opening), then typing, deleting,
// cutting or copying acts on the whole text, and Left or Right go to its
// start or end; Home and End (with or without Ctrl) go to its ends; Ctrl+K
// deletes (and copies) up to its end. A selection made by
// Shift with moves or by dragging stays within the window. Undo and redo
// are off until the next setText(): the line edit's history knows only
// windows. UI thread only.

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace ui {

class EditWindow : public QObject {
    Q_OBJECT
public:
    // Watches `edit`, whose text it sets from now on; a child of it.
    explicit EditWindow(QLineEdit& edit);

    // The cursor goes to the end, nothing selected; raises nothing.
    void setText(const QString& text);
    QString text() const;
    void selectAll();

signals:
    // After every change the user makes, with the whole text.
    void textEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wholeTextSelected() const;
    // Handles the keys that reach beyond the window; true when done.
    bool handleKey(const QKeyEvent& key);
    void onEdited();
    void onCursorMoved();
    // Moves the window around the cursor and the selection, unless the
    // selection is too long for one.
    void moveLater();
    // The window around the text positions `anchor` and `cursor` (anchor
    // == cursor: no selection), when they lie close enough together.
    void showAround(qsizetype anchor, qsizetype cursor);

    QLineEdit& edit_;
    QString head_;
    QString tail_;
    // Select all covers head_ and tail_ as well, until the selection changes.
    bool wholeSelected_ = false;
    // The input being handled began with the whole text selected.
    bool inputOnWhole_ = false;
    // Head or tail has held text since setText(): the history is off.
    bool windowed_ = false;
    // The window is being moved; the line edit's signals are ours.
    bool moving_ = false;
    bool movePending_ = false;
};

}  // namespace ui
