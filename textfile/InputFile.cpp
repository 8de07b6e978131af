// Reading a regular file without blocking on anything else.

#include "textfile/TextFile.h"

#include "regularfile/RegularFile.h"

#include <cerrno>

namespace textfile {
namespace {

IoError ioErrorFor(const std::string& path, const regularfile::Error& error)
{
    switch (error.refusal()) {
    case regularfile::Refusal::SystemError: return openError(path, error.systemError());
    case regularfile::Refusal::TooLarge: return tooLargeError();
    case regularfile::Refusal::Folder:
    case regularfile::Refusal::NotRegular:
    case regularfile::Refusal::Changed: break;
    }
    return errnoError(EACCES);
}

// Runs `step` on `path`, turning the shared layer's refusals into this
// layer's errors.
template <class Step>
auto inOurWords(const std::string& path, Step step)
{
    try {
        return step();
    } catch (const regularfile::Error& error) {
        throw ioErrorFor(path, error);
    }
}

}  // namespace

InputFile::InputFile(const std::string& path)
    : file_(inOurWords(path, [&] { return regularfile::openForReading(path); }))
{
}

std::size_t InputFile::read(char* buffer, std::size_t size)
{
    // A failed read is no missing name: no path to judge.
    return inOurWords({}, [&] { return regularfile::readSome(file_.get(), buffer, size); });
}

std::string readWholeFile(const std::string& path)
{
    return inOurWords(path, [&] {
        const regularfile::UniqueFd file = regularfile::openForReading(path, kMaxFileSize);
        return regularfile::readWhole<std::string>(file.get(), kMaxFileSize);
    });
}

}  // namespace textfile
