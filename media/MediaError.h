#pragma once
// The media player's failure: raised by open, and by operations that need an
// open device when none is open. what() is the text shown to the user.

#include <stdexcept>
#include <string>

namespace media {

class EMCIDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Texts of failures that have no better description.
inline constexpr const char* kNoDeviceText = "MCI ﾃﾞﾊﾞｲｽがありません";
inline constexpr const char* kUnknownErrorText = "原因不明のｴﾗｰ";

}  // namespace media
