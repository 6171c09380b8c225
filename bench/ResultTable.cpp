/*
 * Carries benchmark rows from the programs to one aligned table, either directly or through a
 * tab-separated file that several programs append to and a later reader parses. The order of the
 * six fields is the shared contract: heading, columns, file writer and file reader must all keep
 * it. Widths are measured over all rows before the first line is laid out.
 */
#include "ResultTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Fields of a row in the file, one row a line; a tab never occurs inside a field.
constexpr char kSeparator = '\t';

// Columns are as wide as the characters shown, not the bytes of UTF-8.
std::size_t Width(const std::string& text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "≥", three bytes
        // long, counts as one character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Points into the row instead of copying, so the row must outlive the array.
std::array<const std::string*, 6> Fields(const ResultRow& row) {
    return {&row.figure, &row.ours, &row.limit, &row.ratio, &row.target, &row.verdict};
}

} // namespace

std::string Verdict(bool met) {
    return met ? "met" : "MISSED";
}

std::string FormatResultTable(const std::vector<ResultRow>& rows) {
    const ResultRow heading{"figure", "ours", "limit", "ratio", "target", "verdict"};
    std::array<std::size_t, 6> widths{};
    for (const ResultRow& row : rows) {
        const auto fields = Fields(row);
        for (std::size_t i = 0; i < fields.size(); ++i)
            widths[i] = std::max(widths[i], Width(*fields[i]));
    }
    // The heading counts too, so a column of short or empty fields still fits its title.
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = std::max(widths[i], Width(*Fields(heading)[i]));
    std::string table;
    auto add = [&](const ResultRow& row) {
        std::string line;
        const auto fields = Fields(row);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& field = *fields[i];
            // Figures right-aligned, words left-aligned.
            const bool number = i >= 1 && i <= 3;
            line += number ? PadLeft(field, widths[i]) : PadRight(field, widths[i]);
            line += "  ";
        }
        // Drops the column gap and the padding at the line's end, which an empty verdict would
        // otherwise leave behind.
        line.erase(line.find_last_not_of(' ') + 1);
        table += line + "\n";
    };
    add(heading);
    for (const ResultRow& row : rows)
        add(row);
    return table;
}

void ReportResultRows(const std::vector<ResultRow>& rows) {
    const char* path = std::getenv("KC_BENCH_TABLE");
    // A variable set to nothing counts as unset and prints to stdout.
    if (!path || !*path) {
        std::fputs(FormatResultTable(rows).c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    // Appending keeps the rows of programs that ran before; those of an earlier run stay as well
    // until the file is removed.
    std::ofstream file(path, std::ios::app);
    for (const ResultRow& row : rows) {
        const auto fields = Fields(row);
        for (std::size_t i = 0; i < fields.size(); ++i)
            file << *fields[i] << (i + 1 < fields.size() ? kSeparator : '\n');
    }
}

std::vector<ResultRow> ReadResultRows(const std::string& path) {
    std::vector<ResultRow> rows;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        ResultRow row;
        std::istringstream fields(line);
        // A line with fewer fields leaves the remaining ones empty, as the failed reads do not
        // touch them.
        for (std::string* field :
             {&row.figure, &row.ours, &row.limit, &row.ratio, &row.target, &row.verdict})
            std::getline(fields, *field, kSeparator);
        rows.push_back(row);
    }
    return rows;
}

std::string PadRight(const std::string& text, std::size_t width) {
    // The inner minimum keeps the unsigned subtraction from wrapping when the text is wider than
    // the column; such text comes back whole, not cut.
    return text + std::string(width - std::min(width, Width(text)), ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, Width(text)), ' ') + text;
}

std::string Significant(double value) {
    const double magnitude = std::fabs(value);
    // Chosen by size without the sign: 12.34 takes one decimal and gives 12.3, -12.34 gives -12.3.
    const int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : magnitude >= 1 ? 2 : 3;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
