#pragma once
// An initialisation file as the window's start-up and close use it. Every
// read reads the file afresh; values set are held until save() writes them
// all at once, so that the file never holds some of them without the others.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

    // A value to be saved: in decimal, and "1" or "0". Reads do not see it.
    void setInteger(std::string_view section, std::string_view key, int32_t value);
    void setBool(std::string_view section, std::string_view key, bool value);

    // Writes the values set, in the order they were set, in one safe save
    // (textfile::saveFile) that changes the file only in their lines; the
    // missing folders of the path are made first (mode 0700). Throws
    // WriteError, naming the file by the last part of its path, when anything
    // of it fails; the file then is as it was, none of the values written.
    void save();

private:
    struct Value {
        std::string section;
        std::string key;
        std::string text;
    };

    void set(std::string_view section, std::string_view key, std::string text);

    std::string path_;
    std::vector<Value> unsaved_;
};

}  // namespace settings
