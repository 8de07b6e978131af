#pragma once
// The engine's player (media/player/MediaPlayer.h) over a PulledOutput, for
// tests and benchmarks: time moves only as the caller pulls frames, so that
// nothing waits for a sound card. Its notices go to a queue the caller waits
// on.

#include "media/output/PulledOutput.h"
#include "media/player/MediaPlayer.h"
#include "media/player/NoticeQueue.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace harness {

// media's queue with the waits tests use.
class NoticeQueue : public media::NoticeQueue {
public:
    std::optional<media::Notice> next(std::chrono::milliseconds within = std::chrono::seconds(5))
    {
        return media::NoticeQueue::next(within);
    }
    // True when no notice comes within a short while.
    bool staysQuiet(std::chrono::milliseconds within = std::chrono::milliseconds(300))
    {
        return !next(within);
    }
};

// The output is made afresh when the player asks for one after it was lost;
// with refuseOutputs set, asking fails as an output that cannot be opened.
struct PulledPlayer {
    explicit PulledPlayer(media::SourceOpener openSource = nullptr, media::EngineLimits limits = {});

    std::vector<float> pull(int frames);

    // Pulls until the play ends, handing each block to `consume`; throws
    // std::runtime_error when it goes on well past the medium's length.
    void pullToEnd(const std::function<void(const float* frames, int count)>& consume);
    // The same, keeping every sample.
    std::vector<float> pullToEnd();

    // Opens `path` with the time format set to milliseconds.
    void openFile(const std::string& path);
    // What the open of `path` raised; empty when it opened.
    std::string openError(const std::string& path);

    // Whether the player has let the output go (closed it while idle).
    bool outputReleased() const { return output.use_count() == 1; }

    int outputsOpened = 0;
    std::vector<std::string> outputNames;  // the stream name each output was asked for, in turn
    bool refuseOutputs = false;
    std::shared_ptr<media::PulledOutput> output;
    NoticeQueue notices;
    media::MediaPlayer player;
};

}  // namespace harness
