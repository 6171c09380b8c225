#pragma once

#include "Text.h"

#include <cstddef>
#include <vector>

// Short held-out texts for the benchmarks that time the solver as a user meets it.

// The held-out documents of the test split, cleaned, from lines "SOURCE<tab>SPLIT<tab>TEXT"; a
// line without tabs counts as one of the test split.
std::vector<Text> HeldOutTestDocuments(const char* path);

// Every few of the texts, so that they come from all sources, `count` at most.
std::vector<Text> Spread(const std::vector<Text>& texts, std::size_t count);

// The first `letters` letters of the documents that hold as many, spread, `count` at most.
std::vector<Text> FirstLetters(const std::vector<Text>& documents, std::size_t letters,
                               std::size_t count);
