#include "ResultTable.h"

#include <cstdio>

// Prints the rows the benchmark programs of one make bench left in a file, as one table.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ROWS-FILE\n", argv[0]);
        return 2;
    }
    std::printf(
        "\nAll figures beside their limits. Window steps on texts of 100 KB / 1 MB / 10 MB,"
        "\nagainst a bare QPlainTextEdit showing the same text; the breaking window's edits on"
        "\n1 KB / 10 KB / 100 KB against a frame; kamasutra as whole processes on 1 GB beside"
        "\ncat and tr. bench/README.md explains.\n\n");
    std::fputs(FormatResultTable(ReadResultRows(argv[1])).c_str(), stdout);
    return 0;
}
