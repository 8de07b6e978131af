/*
 * Sorts command-line arguments into options and files, in two passes that share one test for what
 * counts as an option. The first looks only for a request to print help or the version; the second
 * gathers the files or stops at the first unknown option. The remaining functions build texts for
 * the caller to print; nothing here prints or exits.
 */
#include "app/Options.h"

#include <filesystem>

namespace app {
namespace {

const std::string kEndOfOptions = "--";

bool isOption(const std::string& argument)
{
    if (argument.size() < 2 || argument.front() != '-') return false;  // "-" names a file
    std::error_code failed;
    // symlink_status does not follow links, so a dangling link named "-x" still counts as a file.
    // A failed lookup fills `failed` instead of throwing, and the argument stays an option.
    return !std::filesystem::exists(std::filesystem::symlink_status(argument, failed));
}

}  // namespace

Asked askedFor(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument == kEndOfOptions) break;
        if (!isOption(argument)) continue;
        if (argument == "--help" || argument == "-h") return Asked::Help;
        if (argument == "--version") return Asked::Version;
    }
    return Asked::Run;
}

FileArguments fileArguments(const std::vector<std::string>& arguments)
{
    FileArguments result;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // Only the first "--" is dropped: {"--", "-x", "--"} gives the files "-x" and "--".
        if (!optionsEnded && argument == kEndOfOptions) {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(argument)) {
            result.unknownOption = argument;
            result.files.clear();
            return result;
        } else {
            result.files.push_back(argument);
        }
    }
    return result;
}

std::string usageText()
{
    return "Usage: tonvale-player [OPTION]... [FILE]...\n"
           "Plays Wave and MIDI files from a list of 50 slots.\n"
           "\n"
           "With one title list file (.mlf) it opens the list. With Wave or MIDI files\n"
           "it puts them into the slots from slot 1 on and plays the first.\n"
           "While a player runs on this desktop the files go to it instead: media files\n"
           "into the slots after its last filled one, the first of them playing, and a\n"
           "list file in place of its list. With no file its window is raised.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "  --             end the options: every argument after it is a file\n"
           "\n"
           "An argument that names an existing file is always a file.\n";
}

// TONVALE_VERSION must be a string literal, as it is joined to its neighbours at compile time.
std::string versionText() { return "tonvale-player " TONVALE_VERSION "\n"; }

std::string unknownOptionText(const std::string& option)
{
    return "tonvale-player: unknown option '" + option + "'\nTry 'tonvale-player --help' for more.\n";
}

}  // namespace app
