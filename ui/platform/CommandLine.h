#pragma once
// What the window does with the program's file arguments, or a later
// launch's: each one's bytes exactly as the system passed them (a path need
// not be valid in the locale's code page). UI thread.

#include <string>
#include <vector>

namespace ui {

// What start-up, and a running window handed the arguments of a second
// launch, do with them. A single argument is a media file when it is Wave or
// MIDI by its content and not named as a list file (".mlf" in any case, which
// is always a list, whatever its first bytes), and a list file otherwise.
// Two or more are media files when every one of them is; else nothing is
// loaded. Opens each file to look at its content.
enum class StartWith {
    Nothing,
    ListFile,    // the single argument, loaded as a list
    MediaFiles,  // every argument, into the slots, the first of them playing
};
// A file that does not exist has no content to look at. At start-up it is a
// list file, whose load then fails with the list's error; handed to a running
// window it is judged by its name: a list file when named as one, else a
// media file, which then fails to open as Play's open fails.
enum class MissingFile { AsList, ByName };
StartWith startWith(const std::vector<std::string>& arguments, MissingFile missing);

}  // namespace ui
