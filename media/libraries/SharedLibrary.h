#pragma once
// A shared library opened at run time rather than linked, whose functions are
// resolved by name, and by version where the library defines one, into a table
// of typed pointers (FluidLibrary.h, SdlLibrary.h, SndfileLibrary.h,
// SoxrLibrary.h). A library opened so is never closed: the libraries this
// serves are not made to be unloaded, and a second open only counts the
// handle up. Any thread.

#include <string>
#include <utility>

namespace media {

// A library as the loader knows it.
struct LibraryName {
    std::string name;    // in messages
    std::string soname;  // what is opened
    // The version the library's functions are defined with, as linking against
    // it would require it (see `objdump -T`); empty for a library whose
    // functions carry none.
    std::string version;
};

class SharedLibrary {
public:
    // Opens the library. Raises EMCIDeviceError ("name (soname) could not be
    // loaded: why") when it cannot.
    explicit SharedLibrary(LibraryName library);

    // Sets `pointer` to the library's function `symbol` of the library's
    // version; raises as above when the library has none of that name and version.
    template <typename Function>
    void resolve(Function*& pointer, const char* symbol) const
    {
        pointer = reinterpret_cast<Function*>(address(symbol));
    }

private:
    void* address(const char* symbol) const;
    [[noreturn]] void fail() const;

    LibraryName library_;
    void* handle_;
};

// Opens the library and fills a `Table` of its functions: `resolveAll`
// resolves each of them with SharedLibrary::resolve (see
// TONVALE_LIBRARY_RESOLVE). Raises as SharedLibrary does.
template <typename Table, typename ResolveAll>
Table loadLibrary(LibraryName name, ResolveAll resolveAll)
{
    const SharedLibrary library(std::move(name));
    Table table;
    resolveAll(library, table);
    return table;
}

// As loadLibrary, once per process: loaded by the first call, which later
// calls wait for; a load that failed is tried again by the next call.
template <typename Table, typename ResolveAll>
const Table& loadLibraryOnce(const LibraryName& name, ResolveAll resolveAll)
{
    static const Table loaded = loadLibrary<Table>(name, resolveAll);
    return loaded;
}

}  // namespace media

// A table's member for the library function `function`, typed from its header.
#define TONVALE_LIBRARY_POINTER(function) decltype(&::function) function = nullptr;
// In a loadLibrary resolver: the table's member for `function` resolved.
#define TONVALE_LIBRARY_RESOLVE(function) library.resolve(table.function, #function);
