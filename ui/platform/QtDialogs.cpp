#include "ui/platform/QtDialogs.h"

#include "ui/ApplicationTitle.h"
#include "ui/controls/CellText.h"
#include "ui/platform/WindowBounds.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace ui {
namespace {

// Patterns in both cases: on Linux names are case-sensitive, and lists made
// on other systems hold names such as SONG.MID.
const char* const kMediaFilters[] = {"Wave,Midiファイル (*.wav *.mid *.WAV *.MID)", "すべてのファイル (*)"};
const char* const kListFilter = "曲名リストファイル (*.mlf *.MLF)";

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

QString fromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Where a path's file name starts: after its last slash.
std::size_t nameStart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// A path as the dialog offers it: its folders named as the file system's
// names decode, its file name shown as the grid shows a cell's bytes (a list
// saved on a Japanese system has a Shift-JIS name).
QString offeredPath(const std::string& path)
{
    const std::size_t name = nameStart(path);
    return fromPath(path.substr(0, name)) + displayText(path.substr(name));
}

// The bytes of a chosen path. A file name shown for the offered path's bytes
// stands for those bytes, so that a list saved under its own name keeps it.
std::string chosenPath(const QString& chosen, const std::string& offered)
{
    const qsizetype name = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    const std::string offeredName = offered.substr(nameStart(offered));
    if (offered.empty() || chosen.mid(name) != displayText(offeredName))
        return QFile::encodeName(chosen).toStdString();
    return QFile::encodeName(chosen.left(name)).toStdString() + offeredName;
}

std::unique_ptr<QMessageBox> buildBox(QMessageBox::Icon icon, const std::string& text)
{
    // Decoded as cells are: a failure's text may carry a path's bytes.
    auto box = std::make_unique<QMessageBox>(icon, QString::fromUtf8(kApplicationTitle), displayText(text),
                                             QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

}  // namespace

bool QtFileDialog::Execute()
{
    const std::unique_ptr<QFileDialog> dialog = build_();
    if (!filter_.isEmpty()) dialog->selectNameFilter(filter_);
    if (!folder_.isEmpty()) dialog->setDirectory(folder_);
    const std::string offered = FileName();
    if (!offered.empty()) dialog->selectFile(offeredPath(offered));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    filter_ = dialog->selectedNameFilter();
    folder_ = dialog->directory().absolutePath();
    if (!accepted) return false;
    files_.clear();
    for (const QString& file : dialog->selectedFiles()) files_.push_back(chosenPath(file, offered));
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
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

std::unique_ptr<QFileDialog> buildListSaveDialog(QWidget* owner)
{
    auto dialog = buildFileDialog(owner, "曲名リストファイルを保存する", {QString::fromUtf8(kListFilter)});
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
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
    box->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        centreOuterBounds(*box, screen->availableGeometry());
    return box;
}

std::unique_ptr<FileDialog> QtDialogs::makeAddFile(QWidget* owner)
{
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

void QtDialogs::showError(const std::string& text) { buildErrorBox(text)->exec(); }
void QtDialogs::showInformation(const std::string& text) { buildInformationBox(text)->exec(); }

}  // namespace ui
