#pragma once
// Whether the session manager's save under way ends the session (a log-off
// or shut-down) or is a checkpoint, after which the session goes on. Qt
// announces both through the same commit-data request and keeps the
// difference to itself; XSMP gives it to the client's save-yourself callback
// (its shutdown flag), and this program learns it there (SessionSave.cpp).
// UI thread, during Qt's commit-data request.

namespace app {

// True for a log-off or shut-down, false for a checkpoint; true as well when
// the flag could not be learnt, as a save that may end the session.
bool sessionSaveEndsSession();

}  // namespace app
