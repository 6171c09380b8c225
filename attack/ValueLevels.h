#pragma once

#include <cstdint>
#include <vector>

// The model file holds each table's values as one byte each, the index of its value in a list
// of kValueLevels levels fitted to that table.
inline constexpr int kValueLevels = 256;

// kValueLevels levels in increasing order for the values of one table, fitted by Lloyd's
// algorithm to the distinct values it holds, in the square root of minus the values: the levels
// lie densest near 0, where the probable n-grams are and a letter's rounding matters most. A
// table of at most kValueLevels distinct values keeps them exactly (the last repeated to fill).
std::vector<std::int16_t> FitValueLevels(const std::vector<std::int16_t>& values);

// Each value as the index of the level nearest to it.
std::vector<std::uint8_t> LevelCodes(const std::vector<std::int16_t>& values,
                                     const std::vector<std::int16_t>& levels);
