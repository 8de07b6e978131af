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

// Qt's file dialog, built anew for each Execute and gone when it returns: a
// dialog kept between runs keeps its file-name completer, whose pop-up stays
// over the window after a name typed and Enter and takes the next click.
// What a run leaves carries over to the next: the files chosen (the first
// is the next file name), the filter and the folder last shown.
class QtFileDialog : public FileDialog {
public:
    using Builder = std::function<std::unique_ptr<QFileDialog>()>;
    explicit QtFileDialog(Builder build) : build_(std::move(build)) {}

    bool Execute() override;
    std::vector<std::string> Files() const override { return files_; }
    std::string FileName() const override { return files_.empty() ? std::string() : files_.front(); }
    void setFileName(const std::string& path) override { files_ = {path}; }

private:
    Builder build_;
    std::vector<std::string> files_;
    QString filter_;  // empty before the first run: the builder's own
    QString folder_;  // likewise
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
