#include "WordTree.h"

#include <algorithm>
#include <cmath>
#include <string>

WordTree::WordTree(const std::vector<WordEntry>& words, Reading reading) : nodes_(1) {
    for (const WordEntry& word : words) {
        std::string letters = word.letters;
        if (reading == Reading::Backwards)
            std::reverse(letters.begin(), letters.end());
        std::int32_t node = 0;
        for (const char letter : letters) {
            std::int32_t child = Child(node, letter);
            if (child < 0) {
                child = std::int32_t(nodes_.size());
                Node added;
                added.letter = letter;
                added.nextSibling = nodes_[std::size_t(node)].firstChild;
                nodes_[std::size_t(node)].firstChild = child;
                nodes_.push_back(added);
            }
            node = child;
        }
        Node& last = nodes_[std::size_t(node)];
        if (!last.word) {
            last.word = true;
            last.log = word.value;
        }
    }
    // A child stands after its parent, so the shares add up from the last node to the first.
    std::vector<double> longer(nodes_.size(), 0.0);
    for (std::size_t node = nodes_.size(); node-- > 0;) {
        for (std::int32_t child = nodes_[node].firstChild; child >= 0;
             child = nodes_[std::size_t(child)].nextSibling) {
            const Node& below = nodes_[std::size_t(child)];
            longer[node] +=
                longer[std::size_t(child)] + (below.word ? std::exp(below.log / kLogScale) : 0.0);
        }
        if (longer[node] > 0)
            nodes_[node].longer = std::int16_t(
                std::max(long(INT16_MIN) + 1, std::lround(std::log(longer[node]) * kLogScale)));
    }
}

std::optional<int> WordTree::LongerShare(std::string_view letters) const {
    std::int32_t node = 0;
    for (const char letter : letters)
        if ((node = Child(node, letter)) < 0)
            return std::nullopt;
    const std::int16_t longer = nodes_[std::size_t(node)].longer;
    return longer == INT16_MIN ? std::nullopt : std::optional<int>(longer);
}
