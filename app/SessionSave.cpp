// The executable defines libSM's SmcOpenConnection itself and exports it
// (app/CMakeLists.txt), so that Qt's platform library, which opens the
// session manager connection, calls this one: it puts a save-yourself
// callback of its own in front of Qt's, which notes the shutdown flag and
// calls Qt's, and hands everything else to libSM's SmcOpenConnection. All
// of libSM's callbacks run on the UI thread, where Qt reads the connection.
// Only Qt's xcb platform library calls it, and that library links libSM: the
// dlopen finds libSM loaded already, so the package needs no dependency of
// its own on it.

#include "app/SessionSave.h"

#include <X11/SM/SMlib.h>
#include <dlfcn.h>

#include <optional>

namespace {

SmcSaveYourselfProc qtSaveYourself = nullptr;
SmPointer qtSaveYourselfData = nullptr;
std::optional<bool> lastShutdownFlag;  // of the latest SaveYourself

void noteSaveYourself(SmcConn connection, SmPointer, int saveType, Bool shutdown, int interactStyle,
                      Bool fast)
{
    lastShutdownFlag = shutdown != False;
    qtSaveYourself(connection, qtSaveYourselfData, saveType, shutdown, interactStyle, fast);
}

using OpenConnection = decltype(&SmcOpenConnection);

OpenConnection libsmOpenConnection()
{
    void* libsm = dlopen("libSM.so.6", RTLD_LAZY | RTLD_LOCAL);
    return libsm ? reinterpret_cast<OpenConnection>(dlsym(libsm, "SmcOpenConnection")) : nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) SmcConn
SmcOpenConnection(char* networkIds, SmPointer context, int major, int minor, unsigned long mask,
                  SmcCallbacks* callbacks, const char* previousId, char** clientId, int errorLength,
                  char* error)
{
    static const OpenConnection open = libsmOpenConnection();
    if (!open) return nullptr;
    SmcCallbacks ours = *callbacks;
    if ((mask & SmcSaveYourselfProcMask) && callbacks->save_yourself.callback) {
        qtSaveYourself = callbacks->save_yourself.callback;
        qtSaveYourselfData = callbacks->save_yourself.client_data;
        ours.save_yourself.callback = noteSaveYourself;
    }
    return open(networkIds, context, major, minor, mask, &ours, previousId, clientId, errorLength, error);
}

namespace app {

bool sessionSaveEndsSession() { return lastShutdownFlag.value_or(true); }

}  // namespace app
