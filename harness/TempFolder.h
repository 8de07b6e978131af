#pragma once
// A fresh folder for one test's or benchmark's files, removed with
// everything in it when it goes, and small helpers for the files in it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

class TempFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // A path in the folder (nothing is made); "" names the folder itself.
    std::string path(const std::string& name) const;

    // Makes the file `name` holding `bytes`; returns its path.
    std::string write(const std::string& name, std::string_view bytes) const;

    // A Unix socket file, left behind by a socket bound to it: opening it by
    // name fails (ENXIO). Empty when none could be made.
    std::string socket(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// The whole of a file; empty when it cannot be read.
std::string readBytes(const std::string& path);

// A file of raw native floats (SDL's disk capture) as samples; empty when it
// cannot be read.
std::vector<float> readFloats(const std::string& path);

// Makes or replaces the file at `path` with `bytes`.
void writeBytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace harness
