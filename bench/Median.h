#pragma once

#include <vector>

// The middle value, or the mean of the two middle ones; 0 for none.
double Median(std::vector<double> values);
