// Files dragged onto the window from a file manager: media files dropped on
// a slot fill the slots from there as Add does, and a single title list file
// dropped anywhere on the window opens as Open does.

#include "playlist/ListFile.h"
#include "ui/form/Player1.h"
#include "ui/platform/FileUri.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

namespace ui {
namespace {

// The files a drag carries; empty when it carries anything but existing
// regular files (a folder, a web address, text), which the window refuses.
std::vector<std::string> draggedFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        std::error_code failed;
        const std::string path = localPathOf(url);
        if (path.empty() || !std::filesystem::is_regular_file(path, failed)) return {};
        files.push_back(path);
    }
    return files;
}

bool isSingleList(const std::vector<std::string>& files)
{
    return files.size() == 1 && playlist::namedAsListFile(files.front());
}

// The slot under a point of the grid, 0 when it is over none (or over the
// grid's scroll bars).
int slotAt(const TitleGrid& grid, QPoint at)
{
    if (!grid.viewport()->geometry().contains(at)) return 0;
    for (int slot = 1; slot <= playlist::kSlots; ++slot) {
        for (int column = 0; column < playlist::kColumns; ++column) {
            if (grid.cellRect(column, slot).contains(at)) return slot;
        }
    }
    return 0;
}

// Whether `files` can be dropped on `slot`: a list file anywhere, media files
// (no list file among them) on a slot.
bool droppable(const std::vector<std::string>& files, int slot)
{
    if (isSingleList(files)) return true;
    if (files.empty() || slot == 0) return false;
    for (const std::string& file : files) {
        if (playlist::namedAsListFile(file)) return false;
    }
    return true;
}

}  // namespace

void TForm1::FormDropFiles(QObject* Sender, int ARow, const std::vector<std::string>& Files)
{
    if (isSingleList(Files)) {
        openListFile(Sender, Files.front());
    } else {
        addFiles(Sender, Files, ARow);
    }
}

// Entering, the drag is taken when its files could go somewhere on the
// window, so that its moves arrive; each move then says whether here is fine.
// The files are looked at once on entering, and again on the drop.
void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    draggedFiles_ = draggedFiles(event->mimeData());
    if (droppable(draggedFiles_, 1)) event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    const int slot = slotAt(*Title, Title->mapFrom(this, event->position().toPoint()));
    if (droppable(draggedFiles_, slot))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = draggedFiles(event->mimeData());
    const int slot = slotAt(*Title, Title->mapFrom(this, event->position().toPoint()));
    if (!droppable(files, slot)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    guard_.run([&] { FormDropFiles(this, slot, files); });
}

}  // namespace ui
