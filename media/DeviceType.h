#pragma once
// Which device an open file plays on, as the player reports it.

namespace media {

enum class DeviceType {
    None,       // no device open
    WaveAudio,  // sampled audio
    Sequencer,  // MIDI through the synthesizer
};

// "", "waveaudio" or "sequencer": the device's name as tools print it.
constexpr const char* deviceTypeName(DeviceType type)
{
    switch (type) {
    case DeviceType::WaveAudio: return "waveaudio";
    case DeviceType::Sequencer: return "sequencer";
    case DeviceType::None: break;
    }
    return "";
}

}  // namespace media
