/*
 * Gives a test a settings folder of its own by pointing XDG_CONFIG_HOME into a temporary directory
 * while the object lives, and writes and reads files in binary so that comparisons see exact
 * bytes. The settings path comes from the program's own settings code, so a test and the window it
 * opens use the same file.
 */
#include "ShellFolder.h"

#include "settings/IniFile.h"
#include "settings/SettingsPath.h"

#include <QDir>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ui::test {

ShellFolder::ShellFolder() : oldConfigHome_(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
}

// A variable that was not set before comes back set but empty.
ShellFolder::~ShellFolder() { qputenv("XDG_CONFIG_HOME", oldConfigHome_); }

std::string ShellFolder::path(const std::string& name) const
{
    return QFile::encodeName(dir_.filePath(QString::fromStdString(name))).toStdString();
}

std::string ShellFolder::settingsPath() const { return settings::settingsFilePath(); }

std::string ShellFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string file = path(name);
    writeAt(file, bytes);
    return file;
}

void ShellFolder::writeAt(const std::string& path, const std::string& bytes)
{
    // An output stream creates no folders, and the config folder does not exist before the first
    // write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ShellFolder::bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ShellFolder::setting(const char* section, const char* key) const
{
    return settings::IniFile(settingsPath()).readString(section, key, "(missing)");
}

std::string crlfLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

}  // namespace ui::test
