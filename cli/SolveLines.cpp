#include "SolveLines.h"

#include "CribPlaces.h"
#include "Input.h"
#include "KnownWords.h"
#include "Messages.h"
#include "SolveOutput.h"
#include "Threads.h"
#include "WordsOfText.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

namespace cli {
namespace {

// A longer line is refused: the lines in flight are held whole.
constexpr std::size_t kLongestLine = 1024 * 1024;
// Lines read ahead per thread, and letters in all, before the read lines are solved.
constexpr std::size_t kLinesPerThread = 8;
// Eight lines of the greatest length reach this bound. With 16 threads the count alone would allow
// 128 lines, so long lines are solved in smaller batches.
constexpr std::size_t kLettersInFlight = 8 * 1024 * 1024;

struct Line {
    Text searched; // clean, or the words of the text as written
    Text decoded;  // clean, or as written
    std::size_t letters = 0;
    bool tooLong = false;
    std::string file;         // as messages name it
    std::uint64_t number = 0; // in its file
    std::string result;
    std::string problem;
};

std::string Solved(const Line& line, const LanguageModel& model, SolverOptions options,
                   std::vector<FixedPairs> placings, const PlainForm& form) {
    options.placings = std::move(placings);
    const SolverResult result = SolvePairing(line.searched, model, options);
    std::string out;
    const std::string_view decoded = line.decoded;
    const ResultSink sink{[&](std::string_view bytes) { out += bytes; },
                          [decoded](const auto& onText) { onText(decoded); }, form, line.letters};
    if (form.json)
        WriteJson(result, sink);
    else
        WriteLine(result, sink);
    return out;
}

// What is written for a line that gives no result.
std::string Empty(const PlainForm& form) {
    // A line without a result still gives one line of output, so that the output can be matched to
    // the input by line number.
    return form.json ? "{}\n" : "\n";
}

std::string Problem(const Line& line, const SolveReading& reading) {
    if (line.tooLong)
        return reading.WhyLineTooLong(kLongestLine);
    if (line.letters > 0 && line.letters < kFewestLetters)
        return Format(Plural("holds %s letter, too few to solve: at least %s are needed",
                             "holds %s letters, too few to solve: at least %s are needed",
                             line.letters),
                      {std::to_string(line.letters), std::to_string(kFewestLetters)});
    return {};
}

class Batch {
public:
    Batch(const std::vector<Text>& cribs, const LanguageModel& model, const SolverOptions& options,
          int threads, const SolveReading& reading, Io& io)
        : cribs_(cribs), model_(model), options_(options),
          threads_(std::size_t(std::max(1, threads))), reading_(reading), form_(reading.Form()),
          io_(io), words_(reading.NewText()) {
        options_.threads = 1;
    }

    // A file begins, with its name as messages show it; its lines are counted from 1.
    void StartFile(const std::string& name) {
        file_ = name;
        number_ = 0;
    }

    // The next piece of the text; a line break ends a line.
    void Take(std::string_view text) {
        // "AB\nCD" appends "AB", ends that line, then appends "CD" and leaves it open for the next
        // piece. A lone line break appends nothing but still ends a line, so empty lines are
        // counted.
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
        // Keeps the last line of one file from running into the first of the next, without adding
        // an empty line after a final line break.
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
        Line& line = Current();
        if (line.tooLong)
            return;
        // A line is held whole as decoded, and bounded so: by its bytes as written, or by its
        // letters.
        const std::size_t before = line.searched.size();
        const std::string_view decoded = words_.Take(text, line.searched);
        if (line.decoded.size() + decoded.size() > kLongestLine) {
            Line refused;
            refused.file = std::move(line.file);
            refused.number = line.number;
            refused.tooLong = true;
            line = std::move(refused);
            return;
        }
        line.decoded += decoded;
        const auto letters = std::size_t(std::count_if(
            line.searched.begin() + std::ptrdiff_t(before), line.searched.end(), IsCipherLetter));
        line.letters += letters;
        letters_ += letters;
    }

    Line& Current() {
        if (!current_) {
            lines_.emplace_back();
            lines_.back().file = file_;
            lines_.back().number = ++number_;
            words_ = reading_.NewText();
            current_ = true;
        }
        return lines_.back();
    }

    void EndLine() {
        Current();
        // Must be cleared before the batch is solved, which empties lines_; the next piece then
        // starts a new line.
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
                line.problem = Problem(line, reading_);
                if (!line.problem.empty() || line.letters == 0)
                    continue;
                std::vector<FixedPairs> placings;
                if (!cribs_.empty()) {
                    CribPlaces places(cribs_, reading_.KnownWordsFit());
                    places.Add(line.searched);
                    line.problem = WhyKnownWordsFitNowhere(places, cribs_, line.letters, placings);
                    if (!line.problem.empty())
                        continue;
                }
                try {
                    line.result = Solved(line, model_, options_, std::move(placings), form_);
                } catch (...) {
                    if (!failed.exchange(true))
                        failure = std::current_exception();
                }
            }
        };
        RunOnThreads(int(std::min(threads_, lines_.size())), work);
        if (failure)
            std::rethrow_exception(failure);
        for (const Line& line : lines_) {
            if (!line.problem.empty())
                io_.diagnostics.Fail(line.file + ":" + std::to_string(line.number), line.problem);
            io_.out.Write(line.result.empty() ? Empty(form_) : line.result);
        }
        lines_.clear();
        letters_ = 0;
    }

    const std::vector<Text>& cribs_;
    const LanguageModel& model_;
    SolverOptions options_;
    const std::size_t threads_;
    const SolveReading& reading_;
    const PlainForm& form_;
    Io& io_;
    std::vector<Line> lines_;
    bool current_ = false; // whether lines_.back() is still being read
    bool open_ = false;    // whether the current line has any character yet
    std::size_t letters_ = 0;
    std::string file_;          // the file being read
    std::uint64_t number_ = 0;  // its lines so far
    SolveReading::Words words_; // of the current line
};

} // namespace

void SolveLines(const TextInput& input, const std::vector<Text>& cribs, const LanguageModel& model,
                const SolverOptions& options, int threads, const SolveReading& reading, Io& io) {
    Batch batch(cribs, model, options, threads, reading, io);
    reading.Read(
        input, io, [&](std::string_view text) { batch.Take(text); },
        [&](const std::string& name) { batch.StartFile(name); }, [&] { batch.EndFile(); });
    batch.Finish();
}

} // namespace cli
