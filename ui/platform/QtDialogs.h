#pragma once
// The real dialogs and message boxes: Qt's own file dialog (the same on every
// desktop) and QMessageBox. The builders are public so that tests can check
// how each is set up without running it.

#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class QtFileDialog : public FileDialog {
public:
    using Builder = std::function<std::unique_ptr<QFileDialog>()>;
    // The dialog is built when it is first needed: building Qt's file
    // dialog costs more than the rest of the window's start-up.
    explicit QtFileDialog(Builder build) : build_(std::move(build)) {}

    bool Execute() override;
    std::vector<std::string> Files() const override { return files_; }
    std::string FileName() const override { return files_.empty() ? std::string() : files_.front(); }
    void setFileName(const std::string& path) override { files_ = {path}; }

    // The dialog as the next Execute shows it.
    QFileDialog& dialog();

private:
    Builder build_;
    // Kept between runs, so it opens again with the filter last used.
    std::unique_ptr<QFileDialog> dialog_;
    std::vector<std::string> files_;
};

std::unique_ptr<QFileDialog> buildAddFileDialog(QWidget* owner);
std::unique_ptr<QFileDialog> buildListOpenDialog(QWidget* owner);
std::unique_ptr<QFileDialog> buildListSaveDialog(QWidget* owner);
// `text` is shown as plain text.
std::unique_ptr<QMessageBox> buildErrorBox(const std::string& text);
std::unique_ptr<QMessageBox> buildInformationBox(const std::string& text);

class QtDialogs : public Dialogs {
public:
    std::unique_ptr<FileDialog> makeAddFile(QWidget* owner) override;
    std::unique_ptr<FileDialog> makeListOpen(QWidget* owner) override;
    std::unique_ptr<FileDialog> makeListSave(QWidget* owner) override;
    void showError(const std::string& text) override;
    void showInformation(const std::string& text) override;
};

}  // namespace ui
