#pragma once
// A temporary folder for the shell's tests: the settings file's folder
// (XDG_CONFIG_HOME points into it while the object lives) and list files.

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace ui::test {

class ShellFolder {
public:
    ShellFolder();
    ~ShellFolder();

    std::string path(const std::string& name) const;
    // Where the window keeps its settings file.
    std::string settingsPath() const;

    // A file holding exactly `bytes`.
    std::string write(const std::string& name, const std::string& bytes) const;
    void writeSettings(const std::string& bytes) const { writeAt(settingsPath(), bytes); }
    static void writeAt(const std::string& path, const std::string& bytes);
    // The bytes of a file; "(missing)" when there is none.
    static std::string bytes(const std::string& path);
    // A value of the settings file, "(missing)" when there is none.
    std::string setting(const char* section, const char* key) const;

private:
    QTemporaryDir dir_;
    QByteArray oldConfigHome_;
};

// The lines, each followed by CR LF: a list file as the writer makes it.
std::string crlfLines(const std::vector<std::string>& lines);

}  // namespace ui::test
