#pragma once

#include "Pairing.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Hands on a whole cipher text, as decoded, piece by piece.
using Replay = std::function<void(const std::function<void(std::string_view text)>& onText)>;

// An excerpt wanted: of the plain text under pairing, so many letters.
struct ExcerptOf {
    Pairing pairing{};
    std::size_t letters = 0;
};

// An excerpt, and whether the text goes on before and after it.
struct Excerpt {
    std::string text;
    bool cutFront = false, cutBack = false;
};

// Excerpts of the plain texts of pairings, in the shape of the text that replay hands on (the
// bytes between its letters kept, its letters swapped in their own case where keepCase): each
// begins a few letters before where it first reads otherwise than best, or at the start (best
// itself, or where it never does), and holds its letters, fewer where the text is shorter. One
// pass over the text, ended as soon as every excerpt is
// whole. letters is the letters of the whole text.
std::vector<Excerpt> PlainExcerpts(const Replay& replay, bool keepCase, std::uint64_t letters,
                                   const Pairing& best, const std::vector<ExcerptOf>& wanted);

} // namespace cli
