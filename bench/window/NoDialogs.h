#pragma once
// The window's dialogs for the window benchmarks: no dialog is wanted, and an
// error box is recorded so that the run can fail on it.

#include "ui/Dialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

class NoDialogs : public ui::Dialogs {
public:
    std::unique_ptr<ui::FileDialog> makeAddFile(QWidget*) override { return nullptr; }
    std::unique_ptr<ui::FileDialog> makeListOpen(QWidget*) override { return nullptr; }
    std::unique_ptr<ui::FileDialog> makeListSave(QWidget*) override { return nullptr; }
    void showError(const std::string& text) override { errors.push_back(text); }
    void showInformation(const std::string&) override {}

    std::vector<std::string> errors;
};

}  // namespace bench
