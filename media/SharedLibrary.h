#pragma once
// A shared library opened at run time rather than linked, whose functions are
// resolved by name into a table of typed pointers (FluidLibrary.h,
// SdlLibrary.h, SndfileLibrary.h, SoxrLibrary.h). A library opened so is never closed: the libraries this
// serves are not made to be unloaded, and a second open only counts the
// handle up. Any thread.

#include <string>
#include <utility>

namespace media {

class SharedLibrary {
public:
    // Opens `soname`. Raises EMCIDeviceError ("name (soname) could not be
    // loaded: why") when it cannot.
    SharedLibrary(std::string name, std::string soname);

    // Sets `pointer` to the library's function `symbol`; raises as above when
    // the library has none of that name.
    template <typename Function>
    void resolve(Function*& pointer, const char* symbol) const
    {
        pointer = reinterpret_cast<Function*>(address(symbol));
    }

private:
    void* address(const char* symbol) const;
    [[noreturn]] void fail() const;

    std::string name_;
    std::string soname_;
    void* handle_;
};

// Opens `soname` and fills a `Table` of its functions: `resolveAll` resolves
// each of them with SharedLibrary::resolve (see TONVALE_LIBRARY_RESOLVE).
// Raises as SharedLibrary does.
template <typename Table, typename ResolveAll>
Table loadLibrary(std::string name, std::string soname, ResolveAll resolveAll)
{
    const SharedLibrary library(std::move(name), std::move(soname));
    Table table;
    resolveAll(library, table);
    return table;
}

// As loadLibrary, once per process: loaded by the first call, which later
// calls wait for; a load that failed is tried again by the next call.
template <typename Table, typename ResolveAll>
const Table& loadLibraryOnce(const char* name, const char* soname, ResolveAll resolveAll)
{
    static const Table loaded = loadLibrary<Table>(name, soname, resolveAll);
    return loaded;
}

}  // namespace media

// A table's member for the library function `function`, typed from its header.
#define TONVALE_LIBRARY_POINTER(function) decltype(&::function) function = nullptr;
// In a loadLibrary resolver: the table's member for `function` resolved.
#define TONVALE_LIBRARY_RESOLVE(function) library.resolve(table.function, #function);
