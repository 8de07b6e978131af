#pragma once
// Fixtures for the media tests: files made on the spot, a player over a
// pulled output, and a queue that collects its notices.

#include "media/MediaPlayer.h"
#include "media/NoticeQueue.h"
#include "media/PulledOutput.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace media::test {

// A folder of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Sample value of channel `c` at frame `f` in the generated WAV files: a
// ramp that differs per channel and never repeats within a test file.
float rampSample(int64_t frame, int channel);

// Writes a WAV file of `frames` frames at `rate` in libsndfile's sub-format
// `format` (SF_FORMAT_PCM_16, ...), channel c of frame f being sample(f, c).
void writeWav(const std::string& path, int rate, int channels, int format, int64_t frames,
              const std::function<double(int64_t frame, int channel)>& sample);
// Writes a WAV file of `frames` frames of rampSample, as 32-bit float.
void writeRampWav(const std::string& path, int rate, int channels, int64_t frames);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Collects notices from any thread; the test waits for them.
class NoticeQueue {
public:
    NoticeSink sink() { return queue_.sink(); }
    std::optional<Notice> next(std::chrono::milliseconds within = std::chrono::seconds(5)) { return queue_.next(within); }
    // True when no notice comes within a short while.
    bool staysQuiet(std::chrono::milliseconds within = std::chrono::milliseconds(300)) { return !next(within); }

private:
    media::NoticeQueue queue_;
};

// A player over a PulledOutput: time moves only as the test pulls frames.
// The output is made afresh when the player asks after it was lost; with
// refuseOutputs set, asking fails as an output that cannot be opened.
struct PulledPlayer {
    explicit PulledPlayer(SourceOpener openSource = nullptr);

    std::vector<float> pull(int frames);
    // Pulls until the play ends; fails the test if it never does.
    std::vector<float> pullToEnd();
    // Pulls to the end and checks that the play's notice is judged successful.
    void expectSuccessfulEnd();
    void openFile(const std::string& path);
    // What the open of `path` raised; empty when it opened.
    std::string openError(const std::string& path);

    // Whether the player has let the output go (closed it while idle).
    bool outputReleased() const { return output.use_count() == 1; }

    int outputsOpened = 0;
    bool refuseOutputs = false;
    std::shared_ptr<PulledOutput> output;
    NoticeQueue notices;
    MediaPlayer player;
};

}  // namespace media::test
