#pragma once
// The main() of every bench program: checks the argument count, runs the
// body, and turns a failure into a message and exit status 1.

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Args = std::vector<std::string>;

// `usage` is the line printed when fewer than `minArgs` or more than `maxArgs` arguments are given.
inline int runMain(int argc, char** argv, const char* usage, size_t minArgs, size_t maxArgs,
                   const std::function<void(const Args&)>& body)
{
    const Args args(argv + 1, argv + argc);
    if (args.size() < minArgs || args.size() > maxArgs) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    try {
        body(args);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
}

}  // namespace bench
