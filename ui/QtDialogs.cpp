/*
 * Builds the Qt file dialogs and message boxes and runs them modally. A QtFileDialog holds a
 * builder, calls it at first use and keeps the dialog for later runs, while each message box is
 * built afresh and gone once closed. Building is separate from exec(), so a dialog's setup can be
 * read without showing it.
 */
#include "ui/QtDialogs.h"

#include "ui/ApplicationTitle.h"
#include "ui/WindowBounds.h"
#include "ui/controls/CellText.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace ui {
namespace {

// Patterns in both cases: on Linux names are case-sensitive, and lists made
// on other systems hold names such as SONG.MID.
const char* const kMediaFilters[] = {"Wave,Midiファイル (*.wav *.mid *.WAV *.MID)", "すべてのファイル (*)"};
const char* const kListFilter = "曲名リストファイル (*.mlf *.MLF)";

// `filters` must hold at least one entry, as the first is preselected. The dialog belongs to the
// unique_ptr but is also a Qt child of `owner`, so it must be destroyed before `owner` deletes its
// children; TForm1's destructor resets its three dialogs first.
std::unique_ptr<QFileDialog> buildFileDialog(QWidget* owner, const char* title, QStringList filters)
{
    auto dialog = std::make_unique<QFileDialog>(owner, QString::fromUtf8(title));
    // Qt's own dialog everywhere: the same behaviour on every desktop, and a
    // dialog whose setup the tests can read.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.front());
    return dialog;
}

// The counterpart of encodeName in Execute(): paths are kept as bytes in the file system's
// encoding and become QString only for the dialog.
QString fromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::unique_ptr<QMessageBox> buildBox(QMessageBox::Icon icon, const std::string& text)
{
    // Decoded as cells are: a failure's text may carry a path's bytes.
    auto box = std::make_unique<QMessageBox>(icon, QString::fromUtf8(kApplicationTitle), displayText(text),
                                             QMessageBox::Ok);
    // Otherwise Qt could take a text containing something like <b> for markup and hide part of it.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

}  // namespace

QFileDialog& QtFileDialog::dialog()
{
    if (!dialog_) dialog_ = build_();
    return *dialog_;
}

bool QtFileDialog::Execute()
{
    // Reopens on the earlier choice; of several files only the first is selected.
    if (!files_.empty()) dialog().selectFile(fromPath(files_.front()));
    if (dialog().exec() != QDialog::Accepted) return false;
    // Cleared only after acceptance, so a cancelled dialog leaves the previous choice in place.
    files_.clear();
    for (const QString& file : dialog_->selectedFiles())
        files_.push_back(QFile::encodeName(file).toStdString());
    return true;
}

std::unique_ptr<QFileDialog> buildAddFileDialog(QWidget* owner)
{
    auto dialog = buildFileDialog(owner, "Midi,Waveファイルの選択",
                                  {QString::fromUtf8(kMediaFilters[0]), QString::fromUtf8(kMediaFilters[1])});
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    return dialog;
}

std::unique_ptr<QFileDialog> buildListOpenDialog(QWidget* owner)
{
    auto dialog = buildFileDialog(owner, "曲名リストファイルを開く", {QString::fromUtf8(kListFilter)});
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Accepts a name that has no file too, so a missing list shows up when it is read, not here.
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

std::unique_ptr<QFileDialog> buildListSaveDialog(QWidget* owner)
{
    auto dialog = buildFileDialog(owner, "曲名リストファイルを保存する", {QString::fromUtf8(kListFilter)});
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Choosing an existing file asks nothing, and btSaveClick goes straight on to writing it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

std::unique_ptr<QMessageBox> buildErrorBox(const std::string& text)
{
    return buildBox(QMessageBox::Critical, text);
}

std::unique_ptr<QMessageBox> buildInformationBox(const std::string& text)
{
    auto box = buildBox(QMessageBox::NoIcon, text);
    // Sized before it is centred, since the position depends on the size. With no primary screen
    // the placing is left to Qt.
    box->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        centreOuterBounds(*box, screen->availableGeometry());
    return box;
}

std::unique_ptr<FileDialog> QtDialogs::makeAddFile(QWidget* owner)
{
    // `owner` is kept as a bare pointer until the first use builds the dialog, so it must still
    // exist then.
    return std::make_unique<QtFileDialog>([owner] { return buildAddFileDialog(owner); });
}

std::unique_ptr<FileDialog> QtDialogs::makeListOpen(QWidget* owner)
{
    return std::make_unique<QtFileDialog>([owner] { return buildListOpenDialog(owner); });
}

std::unique_ptr<FileDialog> QtDialogs::makeListSave(QWidget* owner)
{
    return std::make_unique<QtFileDialog>([owner] { return buildListSaveDialog(owner); });
}

// exec() returns only when the box is closed. Its nested event loop keeps delivering timer ticks
// and other events meanwhile, which HandlerGuard treats as events of their own.
void QtDialogs::showError(const std::string& text) { buildErrorBox(text)->exec(); }
void QtDialogs::showInformation(const std::string& text) { buildInformationBox(text)->exec(); }

}  // namespace ui
