#pragma once
// The program's command-line arguments as the window's start-up reads them:
// their count and each one's bytes exactly as the system passed them (a path
// need not be valid in the locale's code page). UI thread.

#include <string>
#include <vector>

namespace ui {

// The arguments after the program's name. main() sets them once the
// application object has taken out the toolkit's own options, before the
// window is first shown; without that call there are none.
void setProgramArguments(std::vector<std::string> arguments);
void setProgramArguments(int argc, const char* const* argv);
const std::vector<std::string>& programArguments();

// What start-up does with the arguments. Nothing unless there is exactly one;
// a single Wave or MIDI file (by its content) goes into slot 1 and plays,
// unless it is named as a list file (".mlf" in any case), which is always
// loaded as a list, whatever its first bytes; anything else is loaded as a
// list. Opens the file to look at its content.
enum class StartWith { Nothing, ListFile, MediaFile };
StartWith startWith(const std::vector<std::string>& arguments);

}  // namespace ui
