#include "playlist/ListFile.h"

namespace playlist {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

LineReader::LineReader(Source source) : source_(std::move(source)), buffer_(kChunk, '\0') {}

bool LineReader::fill()
{
    if (pos_ < end_) return true;
    pos_ = 0;
    end_ = source_(buffer_.data(), buffer_.size());
    return end_ > 0;
}

std::string LineReader::nextField()
{
    std::string field;
    while (!stopped_) {
        if (!fill()) {
            stopped_ = true;
            break;
        }
        std::size_t stop = pos_;
        while (stop < end_ && buffer_[stop] != kCr && buffer_[stop] != kCtrlZ) ++stop;
        field.append(buffer_, pos_, stop - pos_);
        pos_ = stop;
        if (pos_ == end_) continue;  // the line goes on in the next chunk
        if (buffer_[pos_] == kCtrlZ) {
            stopped_ = true;
            break;
        }
        ++pos_;  // the CR
        if (fill() && buffer_[pos_] == kLf) ++pos_;
        break;
    }
    return field;
}

void readList(LineReader& reader, TitleCells& cells)
{
    for (int slot = 1; slot <= kSlots; ++slot) {
        cells.setCell(kTitleColumn, slot, reader.nextField());
        cells.setCell(kPathColumn, slot, reader.nextField());
        cells.number(slot);
    }
}

}  // namespace playlist
