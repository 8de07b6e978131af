/*
 * Narrows the platforms asked for to those that can be reached, before Qt reads QT_QPA_PLATFORM.
 * choosePlatform takes the request from the arguments or the environment and hands it to
 * choosePlatforms, which splits it into entries and runs a probe on the X11 and Wayland ones. The
 * probes open a real connection and close it again, and return a description that ends up in the
 * failure line if nothing is left. The survivors go back into QT_QPA_PLATFORM, so this has to run
 * before the application object is made.
 */
#include "app/WindowSystem.h"

#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace app {
namespace {

constexpr std::string_view kDefaultPlatforms = "wayland;xcb";

// The entries are views into the list, so its characters must outlive them. Empty entries are
// dropped: "wayland;;xcb;" gives "wayland" and "xcb".
std::vector<std::string_view> entriesOf(std::string_view list)
{
    std::vector<std::string_view> entries;
    while (!list.empty()) {
        const size_t end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        if (!entry.empty()) entries.push_back(entry);
        // The last entry has no semicolon after it. Without this break, end + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return entries;
}

// "xcb:option=value" is the platform "xcb" with an option.
std::string_view nameOf(std::string_view entry) { return entry.substr(0, entry.find(':')); }

// Names such as "wayland-egl" count as Wayland too. Anything else, "offscreen" for instance, is
// passed on without a try.
bool probed(std::string_view name) { return name == "xcb" || name.starts_with("wayland"); }

// An unset variable and an empty one both come back as an empty string, and callers treat them
// alike.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool socketAnswers(const std::string& path)
{
    sockaddr_un address{};
    // The path must leave room for its closing NUL: with the 108 bytes Linux gives sun_path, 107
    // characters fit and 108 do not.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

// Where Qt looks for its platform plugins: QT_PLUGIN_PATH, then its own folder.
bool waylandPluginInstalled()
{
    // Skipping empty parts matters when the variable is unset or has a stray colon: an empty
    // folder would turn into "/platforms" at the root.
    QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(u':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders) {
        const QDir platforms(folder + QStringLiteral("/platforms"));
        if (!platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty()) return true;
    }
    return false;
}

Reach probeWayland()
{
    const std::string display = environment("WAYLAND_DISPLAY");
    if (display.empty()) return {false, "Wayland (WAYLAND_DISPLAY is not set)"};
    // The parenthesis stays open here; each return below closes it, after adding its reason if
    // there is one.
    const std::string named = "Wayland (WAYLAND_DISPLAY=" + display;
    std::string socket = display;
    // A relative name is looked up in the runtime folder: "wayland-0" with /run/user/1000 gives
    // /run/user/1000/wayland-0.
    if (!display.starts_with('/')) {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return {false, named + ", but XDG_RUNTIME_DIR is not set)"};
        socket = runtime + "/" + display;
    }
    if (!socketAnswers(socket)) return {false, named + ": nothing answers at " + socket + ")"};
    if (!waylandPluginInstalled())
        return {false, named + ": Qt's Wayland plugin is not installed, package qt6-wayland)"};
    return {true, named + ")"};
}

Reach probeX11()
{
    const std::string display = environment("DISPLAY");
    if (display.empty()) return {false, "X11 (DISPLAY is not set)"};
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns a connection object even when it fails, so the outcome is read from its
    // error state, and the object is disconnected in both cases.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return {answers,
            "X11 (DISPLAY=" + display + (answers ? ")" : ": the X server refuses or does not answer)")};
}

// The value of the toolkit's "-platform NAME" (also "--platform"), empty without one.
std::string_view platformArgument(int toolkitArgc, char* argv[])
{
    // Stopping one short of the end guarantees a following value, so a "-platform" that stands
    // last is passed over.
    for (int i = 1; i + 1 < toolkitArgc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") return argv[i + 1];
    }
    return {};
}

}  // namespace

PlatformChoice choosePlatforms(std::string_view asked, const PlatformProbe& probe)
{
    std::vector<std::string_view> entries = entriesOf(asked);
    // A request made only of semicolons has no entries either, and falls back to the defaults like
    // an empty one.
    if (entries.empty()) entries = entriesOf(kDefaultPlatforms);
    PlatformChoice choice;
    std::string tried;
    for (const std::string_view entry : entries) {
        const std::string_view name = nameOf(entry);
        if (probed(name)) {
            const Reach reach = probe(name);
            if (!reach.answers) {
                tried += (tried.empty() ? "" : ", ") + reach.tried;
                continue;
            }
        }
        // The whole entry is kept, not just its name, so options survive. If
        // "wayland;xcb:option=value" is asked for and Wayland fails, the result is
        // "xcb:option=value".
        choice.platforms += (choice.platforms.empty() ? "" : ";") + std::string(entry);
    }
    // Only a probed platform fails, so something was tried.
    if (choice.platforms.empty())
        choice.failure = "tonvale-player: no display to show the window on; tried " + tried;
    return choice;
}

// Every name other than "xcb" is tried as Wayland, which holds because choosePlatforms probes no
// other kind.
Reach probePlatform(std::string_view platform) { return platform == "xcb" ? probeX11() : probeWayland(); }

bool choosePlatform(int toolkitArgc, char* argv[])
{
    std::string_view asked = platformArgument(toolkitArgc, argv);
    // Kept in a variable of its own because asked may become a view into it and is read until
    // choosePlatforms returns.
    const std::string fromEnvironment = environment("QT_QPA_PLATFORM");
    if (asked.empty()) asked = fromEnvironment;
    const PlatformChoice choice = choosePlatforms(asked, probePlatform);
    if (choice.platforms.empty()) {
        std::fprintf(stderr, "%s\n", choice.failure.c_str());
        return false;
    }
    // A -platform argument still wins over this, and Qt tries its entries in turn.
    setenv("QT_QPA_PLATFORM", choice.platforms.c_str(), 1);
    return true;
}

}  // namespace app
