#include "ui/Accessibility.h"

#include "ui/controls/TitleGridAccessible.h"
#include "ui/form/Player1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>

namespace ui {
namespace {

// A speed button: pressed as a click on it. A latching one reads as Qt
// reads a checkable push button, a check box, checked while down: the
// desktop's bridge passes on its checked state, not that it can be checked.
class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(SpeedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        return latching() ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = latching();
        s.checked = button()->down();
        return s;
    }
    QStringList actionNames() const override
    {
        if (latching()) return {pressAction(), toggleAction()};
        return {pressAction()};
    }
    // Not while a message box or dialog is open: the window takes no clicks then.
    void doAction(const QString& action) override
    {
        if (!actionNames().contains(action) || QApplication::activeModalWidget()) return;
        button()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
    bool latching() const { return button()->groupIndex() != 0; }
};

// A caption as the label shows it: an '&' marks the next character ("&&"
// shows one '&').
QString withoutMnemonics(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

// A text label: its name followed by what it shows now, so that reading
// the time label gives "Time: 00:01:05".
class TextLabelAccessible : public QAccessibleWidget {
public:
    explicit TextLabelAccessible(TextLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const QString fixed = QAccessibleWidget::text(t);
        if (t != QAccessible::Name) return fixed;
        const QString shown = withoutMnemonics(static_cast<TextLabel*>(widget())->caption());
        return shown.isEmpty() ? fixed : fixed + QStringLiteral(": ") + shown;
    }
};

QAccessibleInterface* controlAccessible(const QString&, QObject* object)
{
    // The main window is a frame to assistive tools, as a main window is
    // (a plain top-level widget would read as a filler).
    if (auto* form = qobject_cast<TForm1*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* button = qobject_cast<SpeedButton*>(object)) return new SpeedButtonAccessible(button);
    if (auto* label = qobject_cast<TextLabel*>(object)) return new TextLabelAccessible(label);
    if (auto* grid = qobject_cast<TitleGrid*>(object)) return new TitleGridAccessible(grid);
    return nullptr;
}

void describe(QWidget* control, const char* name, const char* description)
{
    control->setAccessibleName(QString::fromUtf8(name));
    control->setAccessibleDescription(QString::fromUtf8(description));
}

}  // namespace

void describeForAccessibility(TForm1& form)
{
    QAccessible::installFactory(controlAccessible);  // installed once however often it is called

    describe(form.Title, "Title list",
             "The play list: 50 slots, each a song title and the path of its file. Media files dropped on a "
             "slot fill the slots from there; a title list file dropped on the window opens it");
    describe(form.sc_Track, "Track", "Selects the slot to play");
    describe(form.lbTrack, "Current track", "The selected slot, or the track that plays");
    describe(form.lbTitle, "Selected title", "The selected slot's number and title");
    describe(form.Bevel1, "Track frame", "The frame around the current track");
    describe(form.Bevel2, "Title frame", "The frame around the selected title");
    describe(form.btPlay, "Play", "Plays the current track; pressed again, stops it");
    describe(form.btPause, "Pause", "Pauses the track that plays; pressed again, goes on");
    describe(form.btStop, "Stop", "Stops the track and makes the selected slot the current track");
    describe(form.btOpen, "Open list", "Opens a title list file");
    describe(form.btSave, "Save list", "Saves the list to a title list file");
    describe(form.btAdd, "Add files", "Adds Wave or MIDI files to the slots from the selected one on");
    describe(form.lbTime, "Time", "Elapsed or remaining time of the track; click to switch between them");
    describe(form.scTime, "Seek", "The play position in seconds; drag the thumb to move it");
    describe(form.cbRepeat, "Repeat", "After the last track, starts the list again at slot 1");
    describe(form.Bevel3, "Separator", "A line between the transport and the list buttons");
    describe(form.lCopyright, "Copyright", "The program's copyright line");
    describe(form.Popup, "Menu", "Open, save and add, and quit");
    form.Title->describeEditor(QString::fromUtf8("Cell editor"),
                               QString::fromUtf8("Edits the text of the current cell"));
}

}  // namespace ui
