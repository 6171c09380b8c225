#pragma once

#include "LanguageModelFile.h"
#include "Text.h"

#include <vector>

// The interpolated modified Kneser-Ney model of order kModelOrder over the documents, each a
// clean text of capitals A-Z, with a 6-gram layer over it; n-grams never cross from one
// document into the next.
SparseLanguageModel BuildKneserNeyModel(const std::vector<Text>& documents);
