#pragma once
// The player's own options on the command line. An argument is an option only
// when it starts with "-" and no file of that name exists, so that a list or
// media file may have any name; "--" ends the options and is no argument.

#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Asked {
    Run,      // start the player, or hand the files to the one running
    Help,     // print the usage and exit
    Version,  // print the version and exit
};

// What the arguments after the program's name ask for, read before the
// toolkit is set up, so that --help and --version need no display and cost
// nothing. The first of them wins; the toolkit's own options are skipped.
Asked askedFor(const std::vector<std::string>& arguments);

struct FileArguments {
    std::vector<std::string> files;
    // The first option the player does not know, as given; then no file is used.
    std::optional<std::string> unknownOption;
};

// The files named by what the toolkit left of the arguments (it takes out
// options such as -platform), without the first "--".
FileArguments fileArguments(const std::vector<std::string>& arguments);

// What is printed for --help and --version (standard output) and for an
// unknown option (standard error).
std::string usageText();
std::string versionText();
std::string unknownOptionText(const std::string& option);

}  // namespace app
