#include "ui/controls/EditWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace ui {

namespace {

// Characters in the line edit at most: laid out in a few milliseconds.
constexpr qsizetype kWindow = 4096;
// The window moves when the cursor comes this close to an end of it with
// more text beyond; far more than a line edit ever shows.
constexpr qsizetype kMargin = 1024;

// `at` moved back off the second half of a surrogate pair.
qsizetype characterStart(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

}  // namespace

EditWindow::EditWindow(QLineEdit& edit) : QObject(&edit), edit_(edit)
{
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::textEdited, this, &EditWindow::onEdited);
    connect(&edit, &QLineEdit::cursorPositionChanged, this, &EditWindow::onCursorMoved);
    connect(&edit, &QLineEdit::selectionChanged, this, &EditWindow::onCursorMoved);
}

void EditWindow::setText(const QString& text)
{
    // Where a line edit that holds it all would show it: at its end.
    const qsizetype start = characterStart(text, std::max<qsizetype>(0, text.size() - kWindow));
    head_ = text.left(start);
    tail_.clear();
    windowed_ = start > 0;
    wholeSelected_ = false;
    moving_ = true;
    edit_.setText(text.mid(start));
    moving_ = false;
}

QString EditWindow::text() const { return head_ + edit_.text() + tail_; }

void EditWindow::selectAll()
{
    edit_.selectAll();
    wholeSelected_ = true;
}

bool EditWindow::wholeTextSelected() const
{
    return wholeSelected_ && edit_.selectionLength() == edit_.text().size();
}

bool EditWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        inputOnWhole_ = wholeTextSelected();
        return handleKey(*static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: inputOnWhole_ = wholeTextSelected(); break;
    // A click deselects first (a middle-button paste inserts at the pointer).
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: inputOnWhole_ = false; break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool EditWindow::handleKey(const QKeyEvent& key)
{
    const bool beyond = !head_.isEmpty() || !tail_.isEmpty();
    if (key.matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    if (windowed_ && (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo))) return true;
    if (!beyond) return false;
    if (inputOnWhole_ && (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut))) {
        QGuiApplication::clipboard()->setText(text());
        if (key.matches(QKeySequence::Cut)) edit_.del();
        return true;
    }
    const qsizetype length = head_.size() + edit_.text().size() + tail_.size();
    // A move off the whole selection goes to that end of the whole text.
    if (inputOnWhole_ && key.matches(QKeySequence::MoveToPreviousChar)) {
        showAround(0, 0);
        return true;
    }
    if (inputOnWhole_ && key.matches(QKeySequence::MoveToNextChar)) {
        showAround(length, length);
        return true;
    }
    if (key.matches(QKeySequence::MoveToStartOfLine) || key.matches(QKeySequence::MoveToStartOfDocument) ||
        key.matches(QKeySequence::MoveToStartOfBlock)) {
        showAround(0, 0);
        return false;
    }
    if (key.matches(QKeySequence::MoveToEndOfLine) || key.matches(QKeySequence::MoveToEndOfDocument) ||
        key.matches(QKeySequence::MoveToEndOfBlock)) {
        showAround(length, length);
        return false;
    }
    // As the line edit does: what goes is copied.
    if (key.matches(QKeySequence::DeleteEndOfLine) && !tail_.isEmpty()) {
        const int cursor = edit_.cursorPosition();
        QGuiApplication::clipboard()->setText(edit_.text().mid(cursor) + tail_);
        tail_.clear();
        if (cursor < edit_.text().size()) {
            edit_.setSelection(cursor, int(edit_.text().size()) - cursor);
            edit_.del();
        } else {
            emit textEdited(text());
        }
        return true;
    }
    return false;
}

// An edit that replaced the whole selected text replaced head and tail too.
void EditWindow::onEdited()
{
    if (inputOnWhole_) {
        head_.clear();
        tail_.clear();
    }
    inputOnWhole_ = false;
    emit textEdited(text());
    // Text typed or pasted into the window made it too long.
    if (edit_.text().size() > kWindow + kMargin) moveLater();
}

void EditWindow::onCursorMoved()
{
    if (moving_) return;
    if (!wholeTextSelected()) wholeSelected_ = false;
    const int cursor = edit_.cursorPosition();
    const bool nearStart = cursor < kMargin && !head_.isEmpty();
    const bool nearEnd = cursor > edit_.text().size() - kMargin && !tail_.isEmpty();
    if (!wholeSelected_ && (nearStart || nearEnd)) moveLater();
}

// Once the line edit has finished with the input that moved the cursor or
// changed the text.
void EditWindow::moveLater()
{
    if (movePending_) return;
    movePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            movePending_ = false;
            const qsizetype cursor = head_.size() + edit_.cursorPosition();
            const qsizetype anchor =
                edit_.hasSelectedText()
                    ? head_.size() + edit_.selectionStart() +
                          (edit_.cursorPosition() == edit_.selectionStart() ? edit_.selectionLength() : 0)
                    : cursor;
            showAround(anchor, cursor);
        },
        Qt::QueuedConnection);
}

void EditWindow::showAround(qsizetype anchor, qsizetype cursor)
{
    const qsizetype low = std::min(anchor, cursor);
    const qsizetype high = std::max(anchor, cursor);
    if (high - low > kWindow - 2 * kMargin) return;
    const QString whole = text();
    const qsizetype centre = (low + high) / 2;
    const qsizetype start = characterStart(whole, std::clamp(centre - kWindow / 2, qsizetype(0),
                                                             std::max<qsizetype>(0, whole.size() - kWindow)));
    const qsizetype end = characterStart(whole, std::min(whole.size(), start + kWindow));
    head_ = whole.left(start);
    tail_ = whole.mid(end);
    windowed_ = windowed_ || start > 0 || end < whole.size();
    moving_ = true;
    edit_.setText(whole.mid(start, end - start));
    edit_.setSelection(int(anchor - start), int(cursor - anchor));
    if (anchor == cursor) edit_.setCursorPosition(int(cursor - start));
    moving_ = false;
}

}  // namespace ui
