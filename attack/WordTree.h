#pragma once

#include "LanguageModelTerms.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The model's words as a tree of their letters, read from the front or from the back, each with
// its log-probability (the log of its share of the training text's words).
class WordTree {
public:
    enum class Reading { Forwards, Backwards };

    WordTree(const std::vector<WordEntry>& words, Reading reading);

    // Calls each(length, log-probability) for every word that the letters start with, shortest
    // first. The letters, here and below, in the tree's reading.
    template <typename Each> void WordsStarting(std::string_view letters, const Each& each) const {
        std::int32_t node = 0;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            node = Child(node, letters[k]);
            if (node < 0)
                return;
            if (nodes_[std::size_t(node)].word)
                each(k + 1, int(nodes_[std::size_t(node)].log));
        }
    }

    // The log of the summed probability of the words longer than the letters that start with
    // them; nothing when there is none.
    std::optional<int> LongerShare(std::string_view letters) const;

private:
    struct Node {
        std::int32_t firstChild = -1, nextSibling = -1;
        std::int16_t log = 0;
        std::int16_t longer = INT16_MIN; // LongerShare, INT16_MIN for none
        char letter = 0;
        bool word = false;
    };

    std::int32_t Child(std::int32_t node, char letter) const {
        node = nodes_[std::size_t(node)].firstChild;
        while (node >= 0 && nodes_[std::size_t(node)].letter != letter)
            node = nodes_[std::size_t(node)].nextSibling;
        return node;
    }

    std::vector<Node> nodes_; // node 0 the root, each node's children in a list
};
