/*
 * Prints one benchmark row and flushes it at once, so that finished rows get out even when a later
 * measurement fails.
 */
#include "bench/common/Report.h"

#include <cstdio>

namespace bench {

void printRow(const std::string& figure, double ours, const std::string& unit,
              std::optional<Reference> reference)
{
    std::printf("%s\t%.2f %s", figure.c_str(), ours, unit.c_str());
    if (reference) {
        const char* kind = reference->kind == Against::Peer ? "peer" : "target <=";
        std::printf("\t%s %.2f %s\t%.2f\n", kind, reference->value, unit.c_str(), ours / reference->value);
    } else {
        // Dashes keep the column count the same without a reference.
        std::printf("\t-\t-\n");
    }
    std::fflush(stdout);
}

}  // namespace bench
