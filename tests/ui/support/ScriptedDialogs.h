#pragma once
// Dialogs and message boxes that tests answer from a script: each file
// dialog hands out the answers queued for it, and every box shown is recorded.

#include "ui/Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui::test {

class ScriptedFileDialog : public FileDialog {
public:
    // The next Execute chooses `files` (in this order) or, with nullopt, is cancelled.
    void answer(std::optional<std::vector<std::string>> files) { answers_.push_back(std::move(files)); }
    // Runs during the next Execute, as events run while a real dialog is open.
    std::function<void()> whileOpen;

    bool Execute() override;
    std::vector<std::string> Files() const override { return files_; }
    std::string FileName() const override { return files_.empty() ? std::string() : files_.front(); }
    void setFileName(const std::string& path) override { files_ = {path}; }

    int runs = 0;

private:
    std::deque<std::optional<std::vector<std::string>>> answers_;
    std::vector<std::string> files_;
};

class ScriptedDialogs : public Dialogs {
public:
    std::unique_ptr<FileDialog> makeAddFile(QWidget* owner) override;
    std::unique_ptr<FileDialog> makeListOpen(QWidget* owner) override;
    std::unique_ptr<FileDialog> makeListSave(QWidget* owner) override;
    void showError(const std::string& text) override { errors.push_back(text); }
    void showInformation(const std::string& text) override { informations.push_back(text); }

    // The dialogs made last, owned by the window that asked for them.
    ScriptedFileDialog* addFile = nullptr;
    ScriptedFileDialog* listOpen = nullptr;
    ScriptedFileDialog* listSave = nullptr;
    // The texts of the boxes shown, in order.
    std::vector<std::string> errors;
    std::vector<std::string> informations;
};

}  // namespace ui::test
