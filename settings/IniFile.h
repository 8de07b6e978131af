#pragma once
// An initialisation file read and written value by value, as the window's
// start-up and close use it. Every read reads the file afresh and every write
// changes the file at once; nothing of it is held in between.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

// A value could not be written: "<file name> に書き込めません".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string& fileName);
};

class IniFile {
public:
    explicit IniFile(std::string path);

    // The value, up to kMaxValueLength bytes; `fallback` when the file,
    // section or key is missing. Only a regular file is read: anything else
    // there, or a file that cannot be read, counts as missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback = {}) const;
    // By parseInteger; `fallback` for a missing or unreadable value.
    int32_t readInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    // An integer other than 0 is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Write in decimal, and "1" or "0". The missing folders of the path are
    // made first (mode 0700); the file is saved safely (textfile::saveFile),
    // changed only in the key's line. Throws WriteError, naming the file by
    // the last part of its path, when anything of it fails; the file then is
    // as it was.
    void writeInteger(std::string_view section, std::string_view key, int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

private:
    void writeValue(std::string_view section, std::string_view key, std::string_view value);

    std::string path_;
};

}  // namespace settings
