#pragma once

#include <string>
#include <vector>

// One line of the table that make bench prints at the end: a figure of ours beside the limit it
// is read against and the target it aims for. An empty verdict marks a figure without a target.
struct ResultRow {
    std::string figure;
    std::string ours;
    std::string limit;
    std::string ratio;
    std::string target;
    std::string verdict;
};

std::string Verdict(bool met);

// The rows in aligned columns under a heading.
std::string FormatResultTable(const std::vector<ResultRow>& rows);

// Prints the rows, or, when KC_BENCH_TABLE names a file, appends them there instead, so that
// several benchmark programs add up to one table.
void ReportResultRows(const std::vector<ResultRow>& rows);

// The rows a file of ReportResultRows holds, in order.
std::vector<ResultRow> ReadResultRows(const std::string& path);

// The text filled with spaces to a width of characters, on the right or on the left.
std::string PadRight(const std::string& text, std::size_t width);
std::string PadLeft(const std::string& text, std::size_t width);

// A number with as many decimals as three significant digits take, for instance 0.0123, 1.23,
// 12.3 or 123.
std::string Significant(double value);
