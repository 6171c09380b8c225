#include "SolveLines.h"

#include "Input.h"
#include "Messages.h"
#include "SolveOutput.h"
#include "TextCleaning.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace cli {
namespace {

// A longer line is refused: the lines in flight are held whole.
constexpr std::size_t kLongestLine = 1024 * 1024;
// Lines read ahead per thread, and letters in all, before the read lines are solved.
constexpr std::size_t kLinesPerThread = 8;
constexpr std::size_t kLettersInFlight = 8 * 1024 * 1024;

struct Line {
    Text cipher;
    bool tooLong = false;
    std::string result;
    std::string problem;
};

std::string Solved(const Line& line, const LanguageModel& model, const SolverOptions& options,
                   LineFormat format) {
    const SolverResult result = SolvePairing(line.cipher, model, options);
    std::string out;
    const ResultSink sink{
        [&](std::string_view bytes) { out += bytes; },
        [&](const Pairing& pairing) { out += ApplyPairing(pairing, line.cipher); }, line.cipher};
    if (format == LineFormat::Json)
        WriteJson(result, sink);
    else
        WriteLine(result, sink);
    return out;
}

// What is written for a line that gives no result.
std::string Empty(LineFormat format) {
    return format == LineFormat::Json ? "{}\n" : "\n";
}

std::string Problem(const Line& line) {
    if (line.tooLong)
        return Format(_("holds more than %s letters, too many to solve with --lines"),
                      {std::to_string(kLongestLine)});
    if (!line.cipher.empty() && line.cipher.size() < kFewestLetters)
        return Format(Plural("holds %s letter, too few to solve: at least %s are needed",
                             "holds %s letters, too few to solve: at least %s are needed",
                             line.cipher.size()),
                      {std::to_string(line.cipher.size()), std::to_string(kFewestLetters)});
    return {};
}

class Batch {
public:
    Batch(const LanguageModel& model, const SolverOptions& options, int threads, LineFormat format,
          Io& io)
        : model_(model), options_(options), threads_(std::size_t(std::max(1, threads))),
          format_(format), io_(io) {
        options_.threads = 1;
    }

    // The next piece of the text; a line break ends a line.
    void Take(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            Append(text.substr(0, end));
            if (end == std::string_view::npos)
                return;
            EndLine();
            text.remove_prefix(end + 1);
        }
    }

    // A file has ended, and with it its last line unless it ended with a line break.
    void EndFile() {
        if (open_)
            EndLine();
    }

    void Finish() {
        EndFile();
        SolveAndWrite();
    }

private:
    void Append(std::string_view text) {
        open_ = open_ || !text.empty();
        CleanInputText(text, cleaned_);
        Line& line = Current();
        if (line.tooLong)
            return;
        if (line.cipher.size() + cleaned_.size() > kLongestLine) {
            line.tooLong = true;
            line.cipher = {};
            return;
        }
        line.cipher += cleaned_;
        letters_ += cleaned_.size();
    }

    Line& Current() {
        if (!current_) {
            lines_.emplace_back();
            current_ = true;
        }
        return lines_.back();
    }

    void EndLine() {
        Current();
        current_ = false;
        open_ = false;
        if (lines_.size() >= threads_ * kLinesPerThread || letters_ >= kLettersInFlight)
            SolveAndWrite();
    }

    void SolveAndWrite() {
        std::atomic<std::size_t> next = 0;
        std::exception_ptr failure;
        std::atomic<bool> failed = false;
        const auto work = [&] {
            for (std::size_t k; !failed && (k = next++) < lines_.size();) {
                Line& line = lines_[k];
                line.problem = Problem(line);
                if (!line.problem.empty() || line.cipher.empty())
                    continue;
                try {
                    line.result = Solved(line, model_, options_, format_);
                } catch (...) {
                    if (!failed.exchange(true))
                        failure = std::current_exception();
                }
            }
        };
        std::vector<std::thread> workers;
        for (std::size_t k = 1; k < std::min(threads_, lines_.size()); ++k)
            workers.emplace_back(work);
        work();
        for (std::thread& worker : workers)
            worker.join();
        if (failure)
            std::rethrow_exception(failure);
        for (const Line& line : lines_) {
            ++number_;
            if (!line.problem.empty())
                io_.diagnostics.Fail(Format(_("line %s"), {std::to_string(number_)}), line.problem);
            io_.out.Write(line.result.empty() ? Empty(format_) : line.result);
        }
        lines_.clear();
        letters_ = 0;
    }

    const LanguageModel& model_;
    SolverOptions options_;
    const std::size_t threads_;
    const LineFormat format_;
    Io& io_;
    std::vector<Line> lines_;
    bool current_ = false; // whether lines_.back() is still being read
    bool open_ = false;    // whether the current line has any character yet
    std::size_t letters_ = 0;
    std::uint64_t number_ = 0;
    Text cleaned_;
};

} // namespace

void SolveLines(const TextInput& input, const LanguageModel& model, const SolverOptions& options,
                int threads, LineFormat format, Io& io) {
    Batch batch(model, options, threads, format, io);
    ReadTexts(
        input.files, input.encoding, io, [&](std::string_view text) { batch.Take(text); },
        [&] { batch.EndFile(); });
    batch.Finish();
}

} // namespace cli
