#pragma once
// Rows of the benchmark table, printed tab-separated on standard output for
// bench/run to line up: figure, ours, what it is held against, ratio.
// Details (distributions, checks) go to standard error.

#include <optional>
#include <string>

namespace bench {

enum class Against { Peer, Target };

struct Reference {
    Against kind;
    double value;
};

// `unit` follows both figures; the ratio is ours / reference.
void printRow(const std::string& figure, double ours, const std::string& unit,
              std::optional<Reference> reference = std::nullopt);

}  // namespace bench
