#pragma once

#include "LanguageModelTerms.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The model's words as a tree of their letters, read from the front or from the back, each with
// its log-probability (the log of its share of the training text's words). The tree is read in
// place, as the model file holds it: an array of nodes, the root first, the children of a node
// side by side in the order of their letters, after their parent.
class WordTree {
public:
    enum class Reading { Forwards, Backwards };

    struct Node {
        // Bit x: a child for the symbol x (A = 0, the in-word mark kInWordSymbol); kWord: a word
        // ends here.
        std::uint32_t letters = 0;
        std::uint32_t firstChild = 0;
        std::int16_t log = 0;
        std::int16_t longer = INT16_MIN; // LongerShare, INT16_MIN for none
    };
    static constexpr std::uint32_t kWord = 1u << 31;

    WordTree() = default;
    // Throws ModelFileError when the nodes are not such a tree.
    explicit WordTree(std::span<const Node> nodes);

    // The nodes of the words' tree in the reading.
    static std::vector<Node> LayOut(const std::vector<WordEntry>& words, Reading reading);

    // Calls each(length, log-probability) for every word that the letters start with, shortest
    // first. The letters, here and below, in the tree's reading.
    template <typename Each> void WordsStarting(std::string_view letters, const Each& each) const {
        std::uint32_t node = 0;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            if (!Child(node, letters[k]))
                return;
            if (nodes_[node].letters & kWord)
                each(k + 1, int(nodes_[node].log));
        }
    }

    // The log of the summed probability of the words longer than the letters that start with
    // them; nothing when there is none.
    std::optional<int> LongerShare(std::string_view letters) const;

private:
    // Moves node to its child for the letter; false when there is none.
    bool Child(std::uint32_t& node, char letter) const {
        const unsigned x = unsigned(letter == kInWordMark ? kInWordSymbol : letter - 'A');
        const std::uint32_t letters = nodes_[node].letters;
        if (x >= unsigned(kBreakSymbols) || !(letters >> x & 1))
            return false;
        node = nodes_[node].firstChild + BitCount(letters & ((1u << x) - 1));
        return true;
    }

    // std::popcount, which is a call into the runtime library on the baseline x86-64.
    static constexpr std::uint32_t BitCount(std::uint32_t bits) {
        bits -= bits >> 1 & 0x55555555u;
        bits = (bits & 0x33333333u) + (bits >> 2 & 0x33333333u);
        return ((bits + (bits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u >> 24;
    }

    std::span<const Node> nodes_;
};
static_assert(sizeof(WordTree::Node) == 12);
