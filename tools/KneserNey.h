#pragma once

#include "LanguageModelFile.h"
#include "Text.h"

#include <vector>

// The interpolated modified Kneser-Ney model of order kModelOrder over the documents, each a
// clean text of capitals A-Z; n-grams never cross from one document into the next.
SparseLanguageModel BuildKneserNeyModel(const std::vector<Text>& documents);
