#pragma once
// A media player over an output whose frames the benchmark pulls itself, so
// that nothing waits for a sound card.

#include "media/MediaPlayer.h"
#include "media/PulledOutput.h"

#include <memory>

namespace bench {

struct PulledPlayer {
    std::shared_ptr<media::PulledOutput> output = std::make_shared<media::PulledOutput>();
    media::MediaPlayer player{[out = output] { return out; }};
};

}  // namespace bench
