/*
 * Maps a song and its SoundFont to a measured loudness, held as a vector in memory and as
 * tab-separated lines in a file. A find reads the file at most once and then searches the vector.
 * A store takes the mutex and then the file lock, reads the file again, puts the new entry last
 * and writes everything back. The lines written by lineOf are read by parsed, so the two must
 * change together. Read and write errors are swallowed.
 */
#include "media/loudness/LoudnessCache.h"

#include "regularfile/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace media {
namespace {

constexpr std::uint64_t kLargestCacheFile = 4 << 20;  // far beyond kMostSongs lines

// Tabs end fields and newlines lines, so both are escaped in paths.
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The escape character is doubled too; otherwise a path holding a real backslash followed
        // by t would come back with a tab.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash. A backslash at the end, or one before any
        // other character than the three escaped, spoils the whole text.
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 't')
            out += '\t';
        else if (text[i] == 'n')
            out += '\n';
        else
            return std::nullopt;
    }
    return out;
}

template <class Number>
std::optional<Number> number(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the field: "12x" stops early and an empty field is an error, so both
    // are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> fields(std::string_view line)
{
    // Empty fields are kept, so a line with four tabs gives five parts. The views point into the
    // caller's text.
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        out.push_back(line.substr(start, tab - start));
    out.push_back(line.substr(start));
    return out;
}

// A line: loudness ("-inf" for silence), size, modification time, SoundFont, path.
std::optional<std::pair<SongKey, double>> parsed(std::string_view line)
{
    const auto parts = fields(line);
    if (parts.size() != 5) return std::nullopt;
    const auto lufs = parts[0] == "-inf" ? std::optional<double>(-HUGE_VAL) : number<double>(parts[0]);
    const auto size = number<uint64_t>(parts[1]);
    const auto modified = number<int64_t>(parts[2]);
    auto soundFont = unescaped(parts[3]);
    auto path = unescaped(parts[4]);
    // from_chars also accepts "nan" and "inf", which are no loudness; minus infinity stands for
    // silence and passes.
    const bool loudnessValid = lufs && (std::isfinite(*lufs) || *lufs == -HUGE_VAL);
    if (!loudnessValid || !size || !modified || !soundFont || !path) return std::nullopt;
    return std::pair{SongKey{std::move(*path), *size, *modified, std::move(*soundFont)}, *lufs};
}

std::string lineOf(const SongKey& key, double lufs)
{
    // to_chars writes the shortest digits that read back as the same double, at most 24
    // characters, so the buffer is large enough.
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, lufs).ptr;
    const std::string loudness = std::isfinite(lufs) ? std::string(number, end) : "-inf";
    return loudness + '\t' + std::to_string(key.size) + '\t' + std::to_string(key.modifiedNs) + '\t' +
           escaped(key.soundFont) + '\t' + escaped(key.path) + '\n';
}

// An exclusive lock on `file`'s companion lock file for as long as it lives;
// none when there is no file or it cannot be made (the store then goes ahead).
class FileLock {
public:
    explicit FileLock(const std::string& file)
    {
        if (file.empty()) return;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
        // The lock sits on a file of its own because save replaces the cache file by a rename, and
        // a lock on that would stay with the replaced one. O_CLOEXEC keeps a program started
        // meanwhile from inheriting the descriptor and holding the lock on.
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FileLock()
    {
        if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

std::string soundFontIdentity(const std::string& path)
{
    std::error_code error;
    // Symbolic links are resolved, so one SoundFont reached by two paths has one identity.
    const auto real = std::filesystem::canonical(path, error);
    struct stat status {};
    if (error || ::stat(real.c_str(), &status) != 0) return {};
    return real.string() + ':' + std::to_string(status.st_size) + ':' +
           std::to_string(int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec);
}

LoudnessCache::LoudnessCache(std::string file) : file_(std::move(file)) {}

std::string LoudnessCache::defaultFile()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    // A relative or empty value is passed over, as it would make the place depend on the working
    // directory.
    if (cache && cache[0] == '/')
        folder = cache;
    else if (home && home[0] == '/')
        folder = std::string(home) + "/.cache";
    else
        return {};
    return folder + "/tonvale-player/midi-loudness";
}

std::optional<double> LoudnessCache::find(const SongKey& key)
{
    const std::lock_guard lock(mutex_);
    loadOnce();
    // All four fields of the key must match, so a song whose size or time changed is not found.
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (found == entries_.end()) return std::nullopt;
    return found->lufs;
}

void LoudnessCache::store(const SongKey& key, double lufs)
{
    const std::lock_guard lock(mutex_);
    // What other players stored meanwhile is kept: the file is read again
    // and written under a lock that every player's store takes.
    const FileLock fileLock(file_);
    loaded_ = false;
    entries_.clear();
    loadOnce();
    // Size and time are left out of the comparison, so a measurement of the file's earlier state
    // is replaced rather than kept beside the new one.
    std::erase_if(entries_,
                  [&](const Entry& e) { return e.key.path == key.path && e.key.soundFont == key.soundFont; });
    // Makes room before the push: 2000 entries become 1999, then 2000 again. One removal is
    // enough, since loadOnce never leaves more than kMostSongs.
    if (entries_.size() >= kMostSongs) entries_.erase(entries_.begin());
    entries_.push_back({key, lufs});
    save();
}

void LoudnessCache::loadOnce()
{
    if (loaded_) return;
    // Set before the read, so that a missing file is not tried again by every find.
    loaded_ = true;
    if (file_.empty()) return;
    std::string text;
    try {
        const regularfile::UniqueFd fd = regularfile::openForReading(file_, kLargestCacheFile);
        text = regularfile::readWhole<std::string>(fd.get(), kLargestCacheFile);
    } catch (const regularfile::Error&) {
        return;  // none yet, or unreadable: every song is measured anew
    }
    // Text after the last newline is ignored, and a line that does not parse is skipped without
    // losing the others.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        if (auto entry = parsed(std::string_view(text).substr(start, end - start))) {
            if (entries_.size() == kMostSongs) entries_.erase(entries_.begin());
            entries_.push_back({std::move(entry->first), entry->second});
        }
    }
}

void LoudnessCache::save() const
{
    if (file_.empty()) return;
    // In the same folder as the cache file, so that the rename stays within one file system; the
    // process id keeps two players from writing to one name.
    const std::string fresh = file_ + ".new" + std::to_string(::getpid());
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        for (const Entry& e : entries_) out << lineOf(e.key, e.lufs);
        if (!out.flush()) return;
    }
    // Reached only after a successful flush, and after the stream is closed. The rename swaps the
    // file in one step, so a find in another player, which takes no file lock, reads either the
    // old or the new content whole.
    std::rename(fresh.c_str(), file_.c_str());
}

}  // namespace media
