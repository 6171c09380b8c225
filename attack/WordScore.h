#pragma once

#include "LanguageModel.h"

#include <cstdint>
#include <string_view>

// Each letter that no known word covers costs this much, in units of 1 / kLogScale nat.
inline constexpr int kUnknownLetterLog = -4 * int(kLogScale);

// How well a clean text reads as German words: the log-probability of its best cut into words
// the model knows, each letter outside them at kUnknownLetterLog; in units of 1 / kLogScale nat.
// A text cut from a longer one may begin and end inside a word: its first letters may be the end
// of a known word and its last the start of one, at the share of the words that end or start so.
std::int64_t WordScore(std::string_view text, const LanguageModel& model);

// The same for a text of whole words, kWordBreak between each two: the sum of its words'
// log-probabilities among the words of texts with word breaks (BreakWordLogProbability, words
// with their in-word marks), each letter of one not among them at kUnknownLetterLog.
std::int64_t WholeWordScore(std::string_view words, const LanguageModel& model);
