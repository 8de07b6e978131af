#pragma once
// The main window as the tests drive it: scripted dialogs, the real engine
// over a pulled output (time moves only when the test pulls), small media
// files, a settings folder of its own, and the gestures a user makes on the
// window.

#include "MediaFiles.h"
#include "ScriptedDialogs.h"
#include "media/output/PulledOutput.h"
#include "ui/Gestures.h"
#include "ui/form/Player1.h"

#include <QByteArray>
#include <QPoint>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace ui {

// The window's private state, for tests.
struct FormAccess {
    static bool& ListModified(TForm1& form) { return form.ListModified; }
};

namespace test {

// Writes a slot of the window's grid as a load would (no event), with its number.
void fillSlot(TForm1& form, int slot, const std::string& path, const std::string& title);

class FormFixture {
public:
    // The window made and shown, as at start-up (offscreen: no frame).
    FormFixture();
    ~FormFixture();

    TForm1& form() { return *form_; }
    bool& listModified() { return FormAccess::ListModified(*form_); }
    // The gestures made on the user's behalf, each one event of the window.
    Gestures gestures() { return Gestures(*form_); }

    // A left click on a speed button, as the user makes it.
    static void click(QWidget* button);
    // A left press and release on a cell of the grid.
    void clickCell(int column, int row);
    // A left drag on the grid's viewport from one point to another.
    void dragOnGrid(QPoint from, QPoint to);
    // The centre of a cell in the grid's viewport.
    QPoint cellCentre(int column, int row) const;

    // Writes a slot as a load would (no event), with its number.
    void fill(int slot, const std::string& path, const std::string& title = "");

    // Moves the pulled clock until the playing track has ended and its
    // notice has been handed to the event loop (not yet delivered).
    void playToEnd();
    // Runs the event loop until every notice the engine has posted has been
    // delivered, and the calls posted before this one have run. A notice the
    // engine has yet to post is not waited for: wait for it first.
    void deliverPosted();

    ScriptedDialogs dialogs;
    MediaFolder media;
    std::shared_ptr<media::PulledOutput> output = std::make_shared<media::PulledOutput>();

private:
    // XDG_CONFIG_HOME points into a folder of the fixture's own while it
    // lives, so that no test reads or writes the user's settings file.
    struct ConfigHome {
        ConfigHome();
        ~ConfigHome();
        QTemporaryDir dir;
        QByteArray previous;
    } configHome_;
    std::unique_ptr<TForm1> form_;
};

// Waits, without running the event loop, until `player` has posted a
// notice that the loop has not delivered yet; false if none comes.
bool waitForPostedNotice(const mediacontrol::Player& player);

// Posts a marker call to the event loop and runs the loop until the marker
// has run: every call posted before it, from any thread, has then run too.
// A check that nothing arrives after an action makes it after this. False
// when the marker has not run within 10 s (a failure bound only).
[[nodiscard]] bool runPostedCalls();

}  // namespace test
}  // namespace ui
