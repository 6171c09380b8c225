#include "CipherText.h"

#include "Input.h"
#include "Io.h"
#include "Messages.h"
#include "Pairing.h"
#include "PairingSolver.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace cli {
namespace {

constexpr std::size_t kPieceLetters = 4096;
constexpr std::size_t kPiecesDrawn = CipherText::kSampleLetters / kPieceLetters;
// Letters taken on either side of a letter's first occurrence that the sample lacks.
constexpr std::size_t kAround = 6;
constexpr std::uint32_t kEveryLetter = (1u << 26) - 1;

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t x = state += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

[[noreturn]] void FailToKeep(const std::string& folder, int error) {
    throw std::runtime_error(
        Format(_("%s: cannot keep the text there for decoding: %s"), {folder, ErrorText(error)}));
}

// A file without a name, readable and writable only by this process, gone when it ends.
int OpenSpool() {
    const std::string folder = TemporaryFolder();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a named one, removed at once.
        std::string name = folder + "/kamasutra-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.c_str());
    }
    if (fd < 0)
        FailToKeep(folder, errno);
    return fd;
}

void WriteSpool(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            FailToKeep(TemporaryFolder(), errno);
        bytes.remove_prefix(std::size_t(written));
    }
}

} // namespace

CipherText::CipherText(Reread reread) : random_(0x6B616D61), reread_(std::move(reread)) {
    // Whole, so that growing does not double it past the bound; untouched pages cost nothing.
    kept_.reserve(kKeptInMemory);
}

CipherText::~CipherText() {
    if (spool_ >= 0)
        ::close(spool_);
}

void CipherText::Add(std::string_view searched, std::string_view decoded) {
    const std::size_t breaks =
        std::size_t(std::count_if(searched.begin(), searched.end(), IsBreakOrMark));
    size_ += searched.size() - breaks;
    breaks_ = breaks_ || breaks > 0;
    decodedSize_ += decoded.size();
    if (!decoded.empty())
        endsLine_ = decoded.back() == '\n';
    // Each letter not yet seen looked for apart: a text that lacks one is not walked letter by
    // letter to its end.
    for (int x = 0; x < 26 && seen_ != kEveryLetter; ++x) {
        const std::size_t k = seen_ >> x & 1 ? Text::npos : searched.find(char('A' + x));
        if (k == Text::npos)
            continue;
        seen_ |= 1u << x;
        firstSeen_[x] = searched.substr(k > kAround ? k - kAround : 0, 2 * kAround + 1);
    }
    if (!dropped_ && kept_.size() + decoded.size() > kKeptInMemory) {
        if (reread_) {
            dropped_ = true;
            kept_ = {};
        } else {
            Spill();
        }
    }
    if (!dropped_)
        kept_ += decoded;
    while (!searched.empty()) {
        const std::size_t taken = std::min(searched.size(), kPieceLetters - piece_.size());
        piece_ += searched.substr(0, taken);
        searched.remove_prefix(taken);
        if (piece_.size() == kPieceLetters)
            Cut();
    }
}

// A full piece ends at its last word break, if it has one, and the word it cuts begins the next.
void CipherText::Cut() {
    const std::size_t last = piece_.rfind(kWordBreak);
    if (last == Text::npos || last == 0) {
        Draw(piece_, false);
        return;
    }
    Text rest = piece_.substr(last + 1);
    piece_.resize(last);
    Draw(piece_, true);
    piece_ = std::move(rest);
}

// Appends words to the sample, one break apart where the text has breaks, unless they go on
// the word before them.
void CipherText::Join(std::string_view words, bool apart) {
    if (breaks_ && apart) {
        while (!words.empty() && words.front() == kWordBreak)
            words.remove_prefix(1);
        while (!words.empty() && words.back() == kWordBreak)
            words.remove_suffix(1);
        if (!words.empty() && !sample_.empty())
            sample_ += kWordBreak;
    }
    sample_ += words;
}

void CipherText::Draw(Text& piece, bool endsAtBreak) {
    const std::uint64_t index = pieces_++;
    if (drawn_.size() < kPiecesDrawn) {
        drawn_.push_back({index, std::move(piece), endsAtBreak});
    } else {
        const std::uint64_t place = SplitMix(random_) % (index + 1);
        if (place < kPiecesDrawn)
            drawn_[place] = {index, std::move(piece), endsAtBreak};
    }
    piece.clear();
}

void CipherText::Spill() {
    if (spool_ < 0)
        spool_ = OpenSpool();
    WriteSpool(spool_, kept_);
    kept_.clear();
}

void CipherText::Finish() {
    if (!piece_.empty())
        Draw(piece_, true);
    std::sort(drawn_.begin(), drawn_.end(),
              [](const Piece& a, const Piece& b) { return a.index < b.index; });
    // A piece cut inside a word goes on with the next one where that was drawn too.
    for (std::size_t k = 0; k < drawn_.size(); ++k)
        Join(drawn_[k].letters,
             k == 0 || drawn_[k].index != drawn_[k - 1].index + 1 || drawn_[k - 1].endsAtBreak);
    drawn_ = {};
    if (spool_ >= 0)
        Spill();
    const LetterSet inSample = LettersOf(sample_);
    for (int x = 0; x < 26; ++x)
        if (!inSample[x])
            Join(firstSeen_[x]);
}

void CipherText::Replay(const OnPiece& onPiece) const {
    if (dropped_) {
        std::uint64_t size = 0;
        reread_([&](std::string_view text) {
            size += text.size();
            onPiece(text);
        });
        if (size != decodedSize_)
            throw std::runtime_error(
                Format(_("the input changed while it was read: %s bytes at first, %s when read "
                         "again"),
                       {std::to_string(decodedSize_), std::to_string(size)}));
        return;
    }
    if (spool_ < 0) {
        if (!kept_.empty())
            onPiece(kept_);
        return;
    }
    if (::lseek(spool_, 0, SEEK_SET) != 0)
        FailToKeep(TemporaryFolder(), errno);
    const std::unique_ptr<char[]> buffer(new char[kReadSize]);
    for (;;) {
        const ssize_t got = ::read(spool_, buffer.get(), kReadSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FailToKeep(TemporaryFolder(), errno);
        if (got == 0)
            return;
        onPiece({buffer.get(), std::size_t(got)});
    }
}

} // namespace cli
