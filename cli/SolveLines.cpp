#include "SolveLines.h"

#include "CribPlaces.h"
#include "Input.h"
#include "KnownWords.h"
#include "Messages.h"
#include "SolveOutput.h"
#include "TextCleaning.h"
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
constexpr std::size_t kLettersInFlight = 8 * 1024 * 1024;

struct Line {
    Text cipher;  // as searched: clean, or the words of the text as written
    Text written; // as written, where the plain text keeps its shape
    std::size_t letters = 0;
    bool tooLong = false;
    std::string result;
    std::string problem;
};

std::string Solved(const Line& line, const LanguageModel& model, SolverOptions options,
                   std::vector<FixedPairs> placings, const PlainForm& form) {
    options.placings = std::move(placings);
    const SolverResult result = SolvePairing(line.cipher, model, options);
    std::string out;
    const auto write = [&](std::string_view bytes) { out += bytes; };
    const std::string_view decoded = form.asWritten ? line.written : line.cipher;
    const ResultSink sink{write,
                          [&](const Pairing& pairing) {
                              WritePlain(
                                  pairing, form, [decoded](const auto& onText) { onText(decoded); },
                                  write);
                          },
                          line.cipher};
    if (form.json)
        WriteJson(result, sink);
    else
        WriteLine(result, sink);
    return out;
}

// What is written for a line that gives no result.
std::string Empty(const PlainForm& form) {
    return form.json ? "{}\n" : "\n";
}

std::string Problem(const Line& line, const PlainForm& form) {
    if (line.tooLong)
        return Format(form.asWritten
                          ? _("holds more than %s bytes, too many to solve with --lines")
                          : _("holds more than %s letters, too many to solve with --lines"),
                      {std::to_string(kLongestLine)});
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
          int threads, const PlainForm& form, Io& io)
        : cribs_(cribs), model_(model), options_(options),
          threads_(std::size_t(std::max(1, threads))), form_(form), io_(io) {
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
        Line& line = Current();
        if (line.tooLong)
            return;
        // A line as written is held whole, and bounded by its bytes; a clean one by its letters.
        if (!form_.asWritten)
            CleanInputText(text, cleaned_);
        const std::string_view added = form_.asWritten ? text : std::string_view(cleaned_);
        Text& held = form_.asWritten ? line.written : line.cipher;
        if (held.size() + added.size() > kLongestLine) {
            line = {};
            line.tooLong = true;
            return;
        }
        held += added;
        std::size_t letters = added.size();
        if (form_.asWritten) {
            const std::size_t before = line.cipher.size();
            words_.Take(text, line.cipher);
            letters = std::size_t(std::count_if(line.cipher.begin() + std::ptrdiff_t(before),
                                                line.cipher.end(), IsCipherLetter));
        }
        line.letters += letters;
        letters_ += letters;
    }

    Line& Current() {
        if (!current_) {
            lines_.emplace_back();
            words_ = {};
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
                line.problem = Problem(line, form_);
                if (!line.problem.empty() || line.letters == 0)
                    continue;
                std::vector<FixedPairs> placings;
                if (!cribs_.empty()) {
                    CribPlaces places(cribs_, form_.asWritten ? CribPlaces::Fit::WholeWords
                                                              : CribPlaces::Fit::Anywhere);
                    places.Add(line.cipher);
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
            ++number_;
            if (!line.problem.empty())
                io_.diagnostics.Fail(Format(_("line %s"), {std::to_string(number_)}), line.problem);
            io_.out.Write(line.result.empty() ? Empty(form_) : line.result);
        }
        lines_.clear();
        letters_ = 0;
    }

    const std::vector<Text>& cribs_;
    const LanguageModel& model_;
    SolverOptions options_;
    const std::size_t threads_;
    const PlainForm form_;
    Io& io_;
    std::vector<Line> lines_;
    bool current_ = false; // whether lines_.back() is still being read
    bool open_ = false;    // whether the current line has any character yet
    std::size_t letters_ = 0;
    std::uint64_t number_ = 0;
    Text cleaned_;
    WordsOfText words_; // of the current line
};

} // namespace

void SolveLines(const TextInput& input, const std::vector<Text>& cribs, const LanguageModel& model,
                const SolverOptions& options, int threads, const PlainForm& form, Io& io) {
    Batch batch(cribs, model, options, threads, form, io);
    const auto take = [&](std::string_view text) { batch.Take(text); };
    const auto endFile = [&] { batch.EndFile(); };
    if (form.asWritten)
        ReadFiles(
            input.files, io,
            [&](const char* bytes, std::size_t length) {
                take({bytes, length});
            },
            endFile);
    else
        ReadTexts(input.files, input.encoding, io, take, endFile);
    batch.Finish();
}

} // namespace cli
