/*
 * Collects the figures of finished benchmarks while the usual console report runs, then sets them
 * side by side at the end. ReportRuns files each usable run in figures_ under its name and size,
 * and Finalize looks the pairs up again by the same keys, so it has to come after the last run.
 * Finalize prints the comparison tables as it goes and gathers the rows that have a target, which
 * it hands to ReportResultRows last.
 */
#include "TargetTable.h"

#include "ResultTable.h"

#include <cstdio>

namespace {

constexpr double kGB = 1e9;

} // namespace

void TargetTable::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // With repetitions the median stands for the run; it is reported after the repetitions.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Failed runs and the other aggregates, such as mean and standard deviation, would
        // overwrite a good figure under the same key.
        if (run.error_occurred || !(run.run_type == Run::RT_Iteration || median))
            continue;
        // A later run with the same key replaces this one, which is how the median ends up in
        // place of the single repetitions. A run without the rate counter keeps a rate of 0.
        Figure figure;
        const auto rate = run.counters.find("bytes_per_second");
        if (rate != run.counters.end())
            figure.bytesPerSecond = rate->second.value;
        // The adjusted time is per iteration in the benchmark's own unit; dividing by units per
        // second gives seconds, so 2.5 ms becomes 2.5 / 1000 = 0.0025.
        figure.seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // Keyed by name and size alone, without the suffixes such as "/real_time".
        figures_[run.run_name.function_name + "/" + run.run_name.args] = figure;
    }
    // The base class gets every run, including those skipped above, so the console report stays
    // complete.
    ConsoleReporter::ReportRuns(runs);
}

// Null when no figure was stored, as when a filter left the benchmark out. The pointer refers into
// figures_, so it must not outlive the entry.
const TargetTable::Figure* TargetTable::find(const std::string& name) const {
    const auto found = figures_.find(name);
    return found == figures_.end() ? nullptr : &found->second;
}

void TargetTable::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::vector<ResultRow> rows;

    std::fprintf(out, "\nGB/s are 10^9 bytes per second; sizes are binary (1 MB = 2^20 bytes).\n");
    std::fprintf(out, "%-22s %8s %9s %9s %8s   %s\n", "operation", "size", "GB/s", "memcpy",
                 "x memcpy", "target");
    // The first of each pair is the benchmark's argument as it appears in the key, the second its
    // label in the table.
    const std::pair<const char*, const char*> sizes[] = {
        {"1024", "1 KB"}, {"1048576", "1 MB"}, {"104857600", "100 MB"}};
    // The "Fresh" variants return a new text each time and so pay for the first use of its
    // memory; they have no target of their own.
    struct Target {
        const char* operation;
        // Zero means no target: the line is printed without a verdict and adds no result row.
        double minimumGBps;
        double withinTimesMemcpy;
    };
    const Target targets[] = {{"CleanInputText", 1, 3},   {"CleanInputTextFresh", 0, 0},
                              {"Substitute", 4, 3},       {"SubstituteFresh", 0, 0},
                              {"FiveLetterBlocks", 4, 3}, {"FiveLetterBlocksFresh", 0, 0}};
    for (const Target& target : targets) {
        for (const auto& [arg, size] : sizes) {
            const Figure* ours = find(std::string(target.operation) + "/" + arg);
            const Figure* copy = find(std::string("Memcpy/") + arg);
            if (!ours || !copy)
                continue;
            // Above 1 is slower than the copy: memcpy at 10 GB/s against 4 GB/s gives 2.5.
            const double ratio = copy->bytesPerSecond / ours->bytesPerSecond;
            std::fprintf(out, "%-22s %8s %9.2f %9.2f %8.2f", target.operation, size,
                         ours->bytesPerSecond / kGB, copy->bytesPerSecond / kGB, ratio);
            // Only the largest size is judged; the smaller ones are printed for comparison.
            if (target.minimumGBps > 0 && std::string(arg) == "104857600") {
                // Both limits must hold. Substitute at 5 GB/s passes its minimum of 4, but misses
                // if memcpy reaches 16, since 3.2 is over 3.
                const bool met = ours->bytesPerSecond >= target.minimumGBps * kGB &&
                                 ratio <= target.withinTimesMemcpy;
                std::fprintf(out, "   >= %.0f GB/s, within %.0fx of memcpy: %s", target.minimumGBps,
                             target.withinTimesMemcpy, Verdict(met).c_str());
                rows.push_back({std::string("core: ") + target.operation + ", " + size,
                                Significant(ours->bytesPerSecond / kGB) + " GB/s",
                                "memcpy " + Significant(copy->bytesPerSecond / kGB) + " GB/s",
                                Significant(ratio) + "x",
                                "≥ " + std::to_string(int(target.minimumGBps)) + " GB/s, ≤ " +
                                    std::to_string(int(target.withinTimesMemcpy)) + "x memcpy",
                                Verdict(met)});
            }
            std::fprintf(out, "\n");
        }
    }

    const Figure* tr = find("GnuTrRot13/104857600");
    const Figure* substitute = find("Substitute/104857600");
    if (tr && substitute) {
        // The other way round from the memcpy ratio: here a larger number is better for
        // Substitute.
        const double times = substitute->bytesPerSecond / tr->bytesPerSecond;
        std::fprintf(out, "%-22s %8s %9.2f %9s %8s   Substitute is %.1fx tr, >= 3x: %s\n",
                     "GNU tr ROT13", "100 MB", tr->bytesPerSecond / kGB, "", "", times,
                     Verdict(times >= 3).c_str());
        rows.push_back({"core: Substitute against tr ROT13, 100 MB",
                        Significant(substitute->bytesPerSecond / kGB) + " GB/s",
                        "tr " + Significant(tr->bytesPerSecond / kGB) + " GB/s",
                        Significant(times) + "x", "≥ 3x tr", Verdict(times >= 3)});
    }

    std::fprintf(out, "\n%-26s %12s %12s %8s\n", "literal walk (no target)", "10 KB", "100 KB",
                 "growth");
    for (const char* walk :
         {"LiteralCleanInputText", "LiteralSubstitute", "LiteralFiveLetterBlocks"}) {
        // These compare times rather than rates, and add nothing to the result rows.
        const Figure* small = find(std::string(walk) + "/10240");
        const Figure* large = find(std::string(walk) + "/102400");
        if (!small || !large)
            continue;
        // Ten times the text: a growth near 10 is linear, near 100 quadratic.
        std::fprintf(out, "%-26s %9.3f ms %9.3f ms %7.1fx\n", walk, small->seconds * 1e3,
                     large->seconds * 1e3, large->seconds / small->seconds);
    }
    std::fprintf(out, "\n");
    ReportResultRows(rows);
}
