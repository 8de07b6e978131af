/*
 * Drives the window under test from outside: it counts handler calls, moves the audio clock by
 * pulling frames, makes silent WAV files and sends mouse events to the seek bar. Time passes for a
 * track only while frames are pulled, whereas completion notices need the event loop, so waiting
 * for the end of a track takes both in turn.
 */
#include "PlaybackDriver.h"

#include "FormFixture.h"

#include "media/output/PulledOutput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QtTest>

#include <cstdint>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace ui::test {
namespace {

void sendMouse(QWidget& to, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, to.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&to, &event);
}

// Low byte first, as WAV fields require: 1000 (0x03E8) goes out as E8 03.
void put16(std::string& bytes, uint32_t v)
{
    bytes += char(v & 0xFF);
    bytes += char((v >> 8) & 0xFF);
}

void put32(std::string& bytes, uint32_t v)
{
    put16(bytes, v & 0xFFFF);
    put16(bytes, v >> 16);
}

}  // namespace

CallCount::CallCount(NotifyEvent& event)
{
    // The init-capture copies the installed handler before the assignment replaces it. The counter
    // is shared, so the wrapper may outlive this object.
    event = [handler = event, count = count_](QObject* sender) {
        ++*count;
        handler(sender);
    };
}

bool endTrack(TForm1& form, media::PulledOutput& output, const CallCount& handledNotices)
{
    // Notices of plays cut short before, so that only the end's is awaited:
    // those cut on the UI thread are posted before the cutting call returns.
    if (!runPostedCalls()) return false;
    // Read after the posted calls have run and before the first pull; otherwise an older notice
    // could satisfy the wait below.
    const int before = handledNotices.count();
    std::vector<float> frames(2 * media::PulledOutput::kPeriodFrames);
    while (form.Player->Mode() == media::DeviceMode::Playing)
        output.pull(frames.data(), media::PulledOutput::kPeriodFrames);
    // The engine's watcher posts the notice of the end; the loop delivers it.
    return QTest::qWaitFor([&] { return handledNotices.count() > before; });
}

void pullMs(media::PulledOutput& output, int ms)
{
    const int frames = ms * media::kOutputRate / 1000;
    std::vector<float> buffer(2 * static_cast<size_t>(frames));
    output.pull(buffer.data(), frames);
}

void writeSilentWav(const std::string& path, int64_t ms)
{
    // One frame per millisecond keeps any length exact: 185,999 ms is 371,998 bytes of data.
    constexpr uint32_t kRate = 1000;
    constexpr uint32_t kBytesPerFrame = 2;
    const uint64_t dataBytes = static_cast<uint64_t>(ms) * kBytesPerFrame;
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header, 36 in all, plus the samples. The sum must fit 32 bits.
    if (dataBytes > UINT32_MAX - 36) throw std::invalid_argument("too long for a WAV file");
    std::string header = "RIFF";
    put32(header, static_cast<uint32_t>(36 + dataBytes));
    header += "WAVEfmt ";
    put32(header, 16);
    put16(header, 1);  // PCM
    put16(header, 1);  // mono
    put32(header, kRate);
    put32(header, kRate * kBytesPerFrame);
    put16(header, kBytesPerFrame);
    put16(header, 16);
    header += "data";
    put32(header, static_cast<uint32_t>(dataBytes));

    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot make " + path);
    // Extending the file past the header leaves a gap that reads as zeros, which is silence in
    // 16-bit PCM.
    const bool written = ::write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size()) &&
                         ::ftruncate(fd, static_cast<off_t>(header.size() + dataBytes)) == 0;
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write " + path);
}

// The thumb's rectangle depends on the range and position copied here, so ask again after each
// movement.
QRect scrollBarPart(const ScrollBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

void pressThumb(ScrollBar& bar)
{
    sendMouse(bar, QEvent::MouseButtonPress, scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center(),
              Qt::LeftButton);
}

// A mouse move over the held thumb sets its place this way: one report per movement.
void moveThumb(ScrollBar& bar, int position) { bar.setSliderPosition(position); }

void releaseThumb(ScrollBar& bar)
{
    sendMouse(bar, QEvent::MouseButtonRelease, scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center(),
              Qt::NoButton);
}

void dragThumb(ScrollBar& bar, std::initializer_list<int> steps)
{
    // The press must come first: Qt emits sliderMoved from setSliderPosition only while the slider
    // is held down.
    pressThumb(bar);
    for (int step : steps) moveThumb(bar, step);
    releaseThumb(bar);
}

}  // namespace ui::test
