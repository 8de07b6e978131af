/*
 * Reduces repeated measurements to their least, middle and greatest value.
 */
#pragma once
// The summary every benchmark reports of its repeated measurements.

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace bench {

struct Summary {
    double min = 0;
    double median = 0;
    double max = 0;
};

// Takes a copy because it sorts. An even count averages the two middle values: {4, 1, 3, 2} gives
// the median 2.5, {5, 1, 3} gives 3.
inline Summary summarize(std::vector<double> values)
{
    if (values.empty()) throw std::invalid_argument("no measurements to summarize");
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

}  // namespace bench
