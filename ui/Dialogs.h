#pragma once
// The dialogs and message boxes the window's handlers use, behind one small
// interface: QtDialogs shows real Qt dialogs, tests answer from a script.
// Every call runs on the UI thread; a dialog or box runs a nested event loop
// while it is open, so timer ticks and completion notices go on meanwhile.

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace ui {

// A file dialog as the handlers use it: run it, then read what was chosen.
// Each dialog opens with the first file of its previous choice as file name.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    // Runs the dialog; false when the user cancels.
    virtual bool Execute() = 0;
    // The full paths chosen at the last Execute, in the dialog's order.
    virtual std::vector<std::string> Files() const = 0;
    // The first of them ("" before any choice).
    virtual std::string FileName() const = 0;
    // The file name the next Execute offers, as if it had been chosen.
    virtual void setFileName(const std::string& path) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // "Midi,Waveファイルの選択": several existing Wave or MIDI files.
    virtual std::unique_ptr<FileDialog> makeAddFile(QWidget* owner) = 0;
    // "曲名リストファイルを開く": one title list file; a name that does not
    // exist is accepted (opening it then gives the error).
    virtual std::unique_ptr<FileDialog> makeListOpen(QWidget* owner) = 0;
    // "曲名リストファイルを保存する": one title list file name, no overwrite
    // question, no extension added.
    virtual std::unique_ptr<FileDialog> makeListSave(QWidget* owner) = 0;

    // The standard error box: application title, error icon, OK; the other
    // windows take no input while it is open. `text` is shown as it is
    // (standardErrorText gives the text with its full stop).
    virtual void showError(const std::string& text) = 0;
    // The informational box: centred on the screen, application title, no
    // icon, one OK.
    virtual void showInformation(const std::string& text) = 0;
};

}  // namespace ui
