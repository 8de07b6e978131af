/*
 * Builds the main window over scripted dialogs and a pulled output, and throws if a window to be
 * shown is never exposed.
 */
#include "ShellWindow.h"

#include <QtTest>

#include <stdexcept>
#include <utility>

namespace ui::test {

void HookedDialogs::showInformation(const std::string& text)
{
    ScriptedDialogs::showInformation(text);
    // The hook is emptied before it runs, so a step that opens another information box does not
    // start itself again.
    if (whileInformationOpen) std::exchange(whileInformationOpen, nullptr)();
}

Window::Window(Showing showing, std::vector<std::string> arguments)
    : form_(std::make_unique<TForm1>(
          dialogs, [out = output_](const std::string&) { return std::shared_ptr<media::AudioOutput>(out); },
          std::move(arguments)))
{
    if (showing == Unshown) return;
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) throw std::runtime_error("the window was never shown");
}

Window::~Window() = default;

void Window::fill(int slot, const std::string& path, const std::string& title)
{
    fillSlot(*form_, slot, path, title);
}

}  // namespace ui::test
