#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The usual console report, followed by a short table that sets each figure of the core
// operations beside its limit: a plain copy of the same bytes, GNU tr, and the speeds the
// program aims for. It only reports; a missed target does not fail the run.
class TargetTable : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure {
        double bytesPerSecond = 0;
        double seconds = 0; // per iteration
    };
    const Figure* find(const std::string& name) const;

    std::map<std::string, Figure> figures_;
};
