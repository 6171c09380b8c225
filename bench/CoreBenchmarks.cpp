/*
 * Times text cleaning, substitution and five-letter blocks on generated German prose, with a plain
 * memcpy, a tr process and the functions of namespace literal to read them against. Each benchmark
 * takes its size from the registered argument, fetches a cached input before its timed loop and
 * sets the bytes processed after it. main registers the rows, lets the library parse the command
 * line and runs them with a TargetTable as reporter.
 */
#include "FiveLetterBlocks.h"
#include "GermanProse.h"
#include "LiteralWalks.h"
#include "Substitution.h"
#include "TargetTable.h"
#include "TextCleaning.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr std::int64_t kKB = 1024;
constexpr std::int64_t kMB = 1024 * kKB;
const Text kKey = "QWERTYUIOPASDFGHJKLZXCVBNM";

// Inputs are made once per size: making 100 MB of prose takes longer than cleaning it.
const Text& Prose(std::size_t length) {
    static std::map<std::size_t, Text> made;
    // try_emplace puts in an empty text only when the length is new. References handed out earlier
    // stay valid as sizes are added, since std::map never moves its entries.
    auto [entry, fresh] = made.try_emplace(length);
    if (fresh)
        entry->second = GermanProse(length);
    return entry->second;
}

// Cleaned prose of exactly length bytes, what substitution and blocks get in the program.
const Text& CleanProse(std::size_t length) {
    static std::map<std::size_t, Text> made;
    auto [entry, fresh] = made.try_emplace(length);
    if (fresh) {
        Text& text = entry->second;
        // A quarter and 64 bytes more than asked for, 1344 for 1024, allow for what cleaning
        // drops. Were the result still shorter, resize would fill it up with zero bytes.
        text = CleanInputText(GermanProse(length + length / 4 + 64));
        text.resize(length);
    }
    return entry->second;
}

std::size_t Length(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// Counts input bytes, not output, so rows of one size compare even where a function changes the
// length. Called after the loop, when the iteration count is final.
void Processed(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Memcpy(benchmark::State& state) {
    const Text& text = Prose(Length(state));
    // Filled here, so that the timed loop finds the memory already in use.
    Text copy(text.size(), ' ');
    for (auto _ : state) {
        std::memcpy(copy.data(), text.data(), text.size());
        // Handing the pointer out and clobbering memory make the compiler treat the copied bytes
        // as read; otherwise it could drop the memcpy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Processed(state);
}

// The result's storage is reused from run to run, as the window reuses its texts; the
// "Fresh" variant returns a new text each time and so pays for first use of the memory.
void Clean(benchmark::State& state) {
    const Text& text = Prose(Length(state));
    Text result;
    for (auto _ : state) {
        CleanInputText(text, result);
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    Processed(state);
}

void CleanFresh(benchmark::State& state) {
    const Text& text = Prose(Length(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(CleanInputText(text));
    Processed(state);
}

void Substitution(benchmark::State& state) {
    const Text& text = CleanProse(Length(state));
    Text result;
    for (auto _ : state) {
        Substitute(text, kKey, result);
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    Processed(state);
}

void SubstitutionFresh(benchmark::State& state) {
    const Text& text = CleanProse(Length(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(Substitute(text, kKey));
    Processed(state);
}

void Blocks(benchmark::State& state) {
    const Text& text = CleanProse(Length(state));
    Text result;
    for (auto _ : state) {
        FiveLetterBlocks(text, result);
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    Processed(state);
}

void BlocksFresh(benchmark::State& state) {
    const Text& text = CleanProse(Length(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(FiveLetterBlocks(text));
    Processed(state);
}

// A whole process doing ROT13 on the same clean text, read from a file and written to
// /dev/null: what a user could do without the program.
void GnuTrRot13(benchmark::State& state) {
    const Text& text = CleanProse(Length(state));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "kamasutra-bench-clean.txt";
    // The temporary stream is flushed and closed at the end of this statement, before tr opens the
    // file.
    std::ofstream(file, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    // The second set is N to Z followed by A to M, so A becomes N and N becomes A. The quotes keep
    // a temporary path with spaces in one piece.
    const std::string command = "tr A-Z N-ZA-M < '" + file.string() + "' > /dev/null";
    for (auto _ : state) {
        // system waits for the command, so starting the shell and tr is part of each iteration.
        // SkipWithError does not leave the loop by itself.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tr failed");
            break;
        }
    }
    std::filesystem::remove(file);
    Processed(state);
}

void LiteralClean(benchmark::State& state) {
    const Text& text = Prose(Length(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(literal::CleanInputText(text));
    Processed(state);
}

void LiteralSubstitution(benchmark::State& state) {
    const Text& text = CleanProse(Length(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(literal::Substitute(text, kKey));
    Processed(state);
}

void LiteralBlocks(benchmark::State& state) {
    const Text& text = CleanProse(Length(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(literal::FiveLetterBlocks(text));
    Processed(state);
}

void RegisterAll() {
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> fast[] = {
        {"Memcpy", Memcpy},
        {"CleanInputText", Clean},
        {"CleanInputTextFresh", CleanFresh},
        {"Substitute", Substitution},
        {"SubstituteFresh", SubstitutionFresh},
        {"FiveLetterBlocks", Blocks},
        {"FiveLetterBlocksFresh", BlocksFresh},
    };
    for (const auto& [name, function] : fast)
        benchmark::RegisterBenchmark(name, function)
            ->Arg(kKB)
            ->Arg(kMB)
            ->Arg(100 * kMB)
            ->UseRealTime();
    // Real time is needed here: tr works in a child process, whose CPU time is not counted in this
    // one's.
    benchmark::RegisterBenchmark("GnuTrRot13", GnuTrRot13)
        ->Arg(100 * kMB)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    const std::pair<const char*, Function> literal[] = {
        {"LiteralCleanInputText", LiteralClean},
        {"LiteralSubstitute", LiteralSubstitution},
        {"LiteralFiveLetterBlocks", LiteralBlocks},
    };
    for (const auto& [name, function] : literal)
        benchmark::RegisterBenchmark(name, function)
            ->Arg(10 * kKB)
            ->Arg(100 * kKB)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; anything left over ends the run before a
    // benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TargetTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
