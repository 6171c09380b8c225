#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes whole 64-byte lines at to with stores that go past the caches, so that the processor
// does not read each line of the destination before it is written; from and to are aligned to
// a line. FenceStreamedLines orders those stores before every store that follows it.
void StreamLines(const char* from, std::size_t lines, char* to);
void FenceStreamedLines();

// A long output written to memory that is not read again soon: the bytes are gathered in a
// buffer that stays in the first-level cache and go out as whole aligned lines with streaming
// stores; the partial first and last lines go with ordinary stores, so nothing outside
// [destination, destination + Length()) is written. Up to kRoom bytes at a time.
template <std::size_t kRoom> class StreamedOutput {
public:
    static constexpr std::size_t kLine = 64;

    explicit StreamedOutput(char* destination)
        : head_(reinterpret_cast<std::uintptr_t>(destination) % kLine), line_(destination - head_),
          pending_(head_) {}

    // Where the next bytes are written, with room for kRoom of them.
    char* Free() { return staging_.data() + pending_; }

    // Takes the length bytes written at Free(); the lines they complete go out.
    void Take(std::size_t length) {
        pending_ += length;
        length_ += length;
        const std::size_t lines = pending_ / kLine;
        if (lines == 0)
            return;
        std::size_t first = 0;
        if (head_ != 0) {
            std::memcpy(line_ + head_, staging_.data() + head_, kLine - head_);
            head_ = 0;
            first = 1;
        }
        StreamLines(staging_.data() + first * kLine, lines - first, line_ + first * kLine);
        line_ += lines * kLine;
        pending_ -= lines * kLine;
        std::memcpy(staging_.data(), staging_.data() + lines * kLine, kLine);
    }

    // The bytes taken so far.
    std::size_t Length() const { return length_; }

    // Writes what is left and returns Length(); nothing may be taken after it.
    std::size_t Finish() {
        std::memcpy(line_ + head_, staging_.data() + head_, pending_ - head_);
        FenceStreamedLines();
        return length_;
    }

private:
    std::size_t head_;    // bytes of the first line before the destination, not written
    char* line_;          // the destination's line that the buffer's first byte goes to
    std::size_t pending_; // bytes in the buffer, the head's included
    std::size_t length_ = 0;
    // A line of bytes kept back, the room, and a line for the move of the bytes kept back.
    alignas(kLine) std::array<char, kLine + kRoom + kLine> staging_;
};
