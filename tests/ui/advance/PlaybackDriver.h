#pragma once
// What the advance and time tests do to the window beyond the shared
// fixture: wait for the window to have handled a completion notice, make
// silent files of an exact length, and work the seek bar as a user does.

#include "ui/form/Player1.h"

#include <QStyle>

#include <initializer_list>
#include <memory>
#include <string>

namespace media {
class PulledOutput;
}

namespace ui::test {

// Counts the calls of an event, wrapping the handler installed for it:
// form.Player->OnNotify counts the notices PlayerNotify has handled, whatever
// their result; form.Title->OnClick the grid's click events.
class CallCount {
public:
    explicit CallCount(NotifyEvent& event);
    int count() const { return *count_; }

private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

// Delivers the notices already posted, moves the pulled clock until the
// playing track has ended, then runs the event loop until the window has
// handled the notice of that end. False when none came.
[[nodiscard]] bool endTrack(TForm1& form, media::PulledOutput& output, const CallCount& handledNotices);

// Moves the pulled clock on by `ms` of output while a track plays.
void pullMs(media::PulledOutput& output, int ms);

// A silent WAV of exactly `ms` milliseconds (1000 frames a second, 16-bit
// mono) at `path`. Its samples are a hole in a sparse file, so even a file
// of a hundred hours costs no disk space.
void writeSilentWav(const std::string& path, int64_t ms);

// The place of a part of the bar (arrow, page area, thumb) in its own coordinates.
QRect scrollBarPart(const ScrollBar& bar, QStyle::SubControl part);

// A drag of the thumb as the mouse makes it: a press on the thumb, the
// thumb moved to each of `steps` in turn, the release.
void dragThumb(ScrollBar& bar, std::initializer_list<int> steps);
// Its parts: the press, one movement to `position`, the release.
void pressThumb(ScrollBar& bar);
void moveThumb(ScrollBar& bar, int position);
void releaseThumb(ScrollBar& bar);

}  // namespace ui::test
