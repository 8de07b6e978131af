#pragma once
// The temporary file a safe save writes beside its target before renaming it
// over the target. Its name tells whose it is:
//   .tonvale-save-<target>-<pid>-<random>
// so that one left by a process that ended during a save (killed, or the
// machine went down) can be told from one another player is writing now.
// Internal to textfile.

#include "regularfile/UniqueFd.h"

#include <string>

namespace textfile {

// A new, empty file beside the target, removed again unless it is renamed
// over the target.
class TemporaryFile {
public:
    // made() is false, with errno set, when no file can be made in `folder`.
    TemporaryFile(const std::string& folder, const std::string& targetName);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return static_cast<bool>(file_); }
    int fd() const { return file_.get(); }

    // Closes the file and renames it over `target`: 0, or the rename's errno
    // with the file still to be removed. A failed close throws IoError.
    int renameOver(const std::string& target);

private:
    std::string path_;
    regularfile::UniqueFd file_;
};

// Removes the temporary files of `targetName` in `folder` whose process no
// longer runs; every other file stays, those of a process that still runs
// included. What cannot be removed is left as it is.
void removeStaleTemporaries(const std::string& folder, const std::string& targetName);

}  // namespace textfile
