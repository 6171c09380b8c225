/*
 * Finds the median by sorting its own copy; the caller's order stays.
 */
#include "Median.h"

#include <algorithm>

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
