#include "playlist/ListFile.h"

#include "textfile/TextFile.h"

#include <utility>
#include <vector>

namespace playlist {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

LineReader::LineReader(Source source, std::size_t maxBytes)
    : source_(std::move(source)),
      maxBytes_(maxBytes),
      buffer_(kChunk, '\0')
{
}

bool LineReader::fill()
{
    if (pos_ < end_) return true;
    pos_ = 0;
    end_ = source_(buffer_.data(), buffer_.size());
    return end_ > 0;
}

void LineReader::passOver(std::size_t n)
{
    if (n > maxBytes_ - passed_) throw textfile::tooLargeError();
    passed_ += n;
    pos_ += n;
}

std::string LineReader::nextField()
{
    std::string field;
    if (std::exchange(afterCr_, false) && !stopped_) {
        if (!fill())
            stopped_ = true;
        else if (buffer_[pos_] == kLf)
            passOver(1);
    }
    while (!stopped_) {
        if (!fill()) {
            stopped_ = true;
            break;
        }
        std::size_t stop = pos_;
        while (stop < end_ && buffer_[stop] != kCr && buffer_[stop] != kCtrlZ) ++stop;
        const std::size_t start = pos_;
        passOver(stop - start);
        field.append(buffer_, start, stop - start);
        if (pos_ == end_) continue;  // the line goes on in the next chunk
        if (buffer_[pos_] == kCtrlZ) {
            stopped_ = true;
            break;
        }
        passOver(1);  // the CR
        afterCr_ = true;
        break;
    }
    return field;
}

namespace {

// The fields in the cells they were read for, title and path of slot 1 first.
void fillCells(std::vector<std::string>& fields, TitleCells& cells)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int slot = static_cast<int>(i / 2) + 1;
        const bool path = i % 2 == 1;
        cells.setCell(path ? kPathColumn : kTitleColumn, slot, std::move(fields[i]));
        if (path) cells.number(slot);
    }
}

}  // namespace

// The fields are all read before any goes into its cell, so that a list the
// reader will not hold changes nothing.
void readList(LineReader& reader, TitleCells& cells)
{
    std::vector<std::string> fields;
    fields.reserve(2 * kSlots);
    try {
        while (fields.size() < 2 * kSlots) fields.push_back(reader.nextField());
    } catch (const textfile::IoError& error) {
        if (error.code() != textfile::kNotEnoughMemory) fillCells(fields, cells);
        throw;
    } catch (...) {
        fillCells(fields, cells);
        throw;
    }
    fillCells(fields, cells);
}

}  // namespace playlist
