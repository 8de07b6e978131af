/*
 * Plays the user's part in file dialogs: the window asks for a dialog and owns it, while the test
 * keeps a plain pointer through which it queues answers, and each run uses up one.
 */
#include "ScriptedDialogs.h"

#include <stdexcept>
#include <utility>

namespace ui::test {
namespace {

std::unique_ptr<FileDialog> made(ScriptedFileDialog*& slot)
{
    auto dialog = std::make_unique<ScriptedFileDialog>();
    slot = dialog.get();
    return dialog;
}

}  // namespace

bool ScriptedFileDialog::Execute()
{
    ++runs;
    if (answers_.empty()) throw std::logic_error("a file dialog ran with no answer scripted");
    // The answer is taken before the hook runs, so one queued by the hook serves a later run.
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    // Emptied before the call, so it runs once and may set its own successor.
    if (whileOpen) std::exchange(whileOpen, nullptr)();
    // Cancelling leaves the files chosen earlier in place.
    if (!answer) return false;
    files_ = std::move(*answer);
    return true;
}

std::unique_ptr<FileDialog> ScriptedDialogs::makeAddFile(QWidget*) { return made(addFile); }
std::unique_ptr<FileDialog> ScriptedDialogs::makeListOpen(QWidget*) { return made(listOpen); }
std::unique_ptr<FileDialog> ScriptedDialogs::makeListSave(QWidget*) { return made(listSave); }

}  // namespace ui::test
