#pragma once
// The main window as the shell's tests drive it: made over a pulled output
// with answering dialogs once the test has laid out the settings file and
// the command line, and shown as at start-up unless the test shows it in its
// own way.

#include "FormFixture.h"  // FormAccess, fillSlot
#include "ScriptedDialogs.h"
#include "media/output/PulledOutput.h"
#include "ui/form/Player1.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui::test {

// Dialogs that also run a step while the informational box is open, as
// events run while a real one is.
class HookedDialogs : public ScriptedDialogs {
public:
    std::function<void()> whileInformationOpen;
    void showInformation(const std::string& text) override;
};

class Window {
public:
    enum Showing { Shown, Unshown };
    // `arguments`: the program's file arguments.
    explicit Window(Showing showing = Shown, std::vector<std::string> arguments = {});
    ~Window();

    TForm1& form() { return *form_; }
    bool& listModified() { return FormAccess::ListModified(*form_); }
    // A slot as a load leaves it.
    void fill(int slot, const std::string& path, const std::string& title);

    HookedDialogs dialogs;

private:
    std::shared_ptr<media::PulledOutput> output_ = std::make_shared<media::PulledOutput>();
    std::unique_ptr<TForm1> form_;
};

}  // namespace ui::test
