#pragma once
// What the window benchmarks that listen share: the window offscreen over
// SDL's disk driver in real time, and a list played through it to its end.

#include "bench/window/NoDialogs.h"
#include "playlist/TitleCells.h"
#include "ui/form/Player1.h"

#include <QCoreApplication>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Before the QApplication is made: Qt offscreen, and SDL's disk driver,
// which without SDL_DISKAUDIODELAY sleeps one period per callback (real time).
inline void useDiskDriverInRealTime()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    unsetenv("SDL_DISKAUDIODELAY");
}

// Fills slots 1 to `lastSlot` with `tracks` in turn and plays from slot 1 until
// the list ends, on a window of its own whose output writes to `capture`.
// Raises when an error box came or the list did not play to slot `lastSlot`.
inline void playListThroughWindow(const std::vector<std::string>& tracks, int lastSlot,
                                  const std::string& capture)
{
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    NoDialogs dialogs;
    {
        ui::TForm1 form(dialogs);
        for (int slot = 1; slot <= lastSlot; ++slot)
            form.Title->setCell(playlist::kPathColumn, slot, tracks[size_t(slot - 1) % tracks.size()]);
        for (const std::string& path : tracks) form.Player->prepareFor(path);
        form.btPlay->click();
        while (form.btPlay->down() && dialogs.errors.empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (form.Player->Tag != lastSlot) throw std::runtime_error("the list did not play to its last slot");
    }  // the output closes with the window: the capture is complete
    if (!dialogs.errors.empty()) throw std::runtime_error("error box: " + dialogs.errors.front());
}

}  // namespace bench
