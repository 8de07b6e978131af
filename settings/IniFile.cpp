/*
 * Reads parse the whole file anew and look up one key, the integer and boolean reads being built
 * on the string one. Sets only queue text in memory. save() reads the file again, applies the
 * queue to that text and writes the result, so edits made to other keys since an earlier read are
 * kept.
 */
#include "settings/IniFile.h"

#include "settings/IniText.h"
#include "settings/IntegerValue.h"
#include "textfile/TextFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace settings {
namespace {

// Without a slash, npos + 1 wraps to 0 and the whole path comes back.
std::string lastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The folders leading to `path`, made where missing; false when one cannot be.
bool makeFolders(const std::string& path)
{
    // Starting at 1 skips the root slash, which would give an empty folder name: "/a/b/c.ini"
    // makes "/a", then "/a/b".
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

WriteError::WriteError(const std::string& fileName) : std::runtime_error(fileName + " に書き込めません") {}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    try {
        if (auto value = IniText(textfile::readWholeFile(path_)).value(section, key)) return *value;
    } catch (const textfile::IoError&) {
        // No file, or none we may read: every value is missing.
    }
    return std::string(fallback);
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t fallback) const
{
    // A missing value reads as empty text, which parseInteger refuses, so it takes the fallback
    // just as a malformed one does.
    return parseInteger(readString(section, key)).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::setInteger(std::string_view section, std::string_view key, int32_t value)
{
    set(section, key, std::to_string(value));
}

void IniFile::setBool(std::string_view section, std::string_view key, bool value)
{
    set(section, key, value ? "1" : "0");
}

void IniFile::set(std::string_view section, std::string_view key, std::string text)
{
    // A key set twice is queued twice; save() applies both in order, so the later value stands.
    unsaved_.push_back({std::string(section), std::string(key), std::move(text)});
}

void IniFile::save()
{
    try {
        std::string old;
        try {
            old = textfile::readWholeFile(path_);
        } catch (const textfile::IoError& error) {
            // Only a missing file (or folder) starts empty: one we cannot read
            // is never replaced by a file that lacks its other sections.
            if (error.code() != textfile::kFileNotFound && error.code() != textfile::kPathNotFound) throw;
        }
        IniText text(old);
        for (const Value& value : unsaved_) text.setValue(value.section, value.key, value.text);
        if (!makeFolders(path_)) throw WriteError(lastPart(path_));
        textfile::saveFile(path_, text.bytes());
        // Reached only once the file is written: after a failure the values stay queued for
        // another save().
        unsaved_.clear();
    } catch (const textfile::IoError&) {
        throw WriteError(lastPart(path_));
    }
}

}  // namespace settings
