#pragma once
// The window system the window goes on, chosen before the application object
// is made. Qt aborts the program when none of the platforms it tries starts
// ("no Qt platform plugin could be initialized"), so the platforms that can
// be tried beforehand (Wayland, X11) are tried here first and only those that
// answer are left for Qt; with none left the program says in one line what
// it tried and ends with status 1. Main thread, before any other thread runs.

#include <functional>
#include <string>
#include <string_view>

namespace app {

// What was found of one platform, and how it was tried, for the message.
struct Reach {
    bool answers = false;
    std::string tried;  // e.g. "Wayland (WAYLAND_DISPLAY is not set)"
};

// Tries one platform by its Qt name: "xcb", or one whose name starts with
// "wayland". Never asked of any other platform (offscreen, vnc, eglfs, ...):
// those are left to Qt.
using PlatformProbe = std::function<Reach(std::string_view platform)>;

struct PlatformChoice {
    // In QT_QPA_PLATFORM's form ("wayland;xcb"), each entry as it was asked
    // for, its options included; empty when none answers.
    std::string platforms;
    // When none answers: the line for standard error, without its line end.
    std::string failure;
};

// Of the platforms asked for (QT_QPA_PLATFORM's form; empty asks for Wayland,
// then X11), those that answer, in the order asked.
PlatformChoice choosePlatforms(std::string_view asked, const PlatformProbe& probe);

// The real tries. Wayland answers when the socket that WAYLAND_DISPLAY names
// (in XDG_RUNTIME_DIR unless it is a path) takes a connection and Qt's
// Wayland plugin is installed; X11 when the server that DISPLAY names
// accepts a connection.
Reach probePlatform(std::string_view platform);

// Reads what the user asked for (the toolkit's -platform among the first
// toolkitArgc arguments, else QT_QPA_PLATFORM), sets QT_QPA_PLATFORM to the
// platforms that answer and returns true; or prints the failure on standard
// error and returns false.
bool choosePlatform(int toolkitArgc, char* argv[]);

}  // namespace app
