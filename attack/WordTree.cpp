#include "WordTree.h"

#include "ModelFileError.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr std::uint32_t kLetterBits = (1u << kBreakSymbols) - 1;

// The tree as it is grown: each node's children in a list, the latest first.
struct Grown {
    std::int32_t firstChild = -1, nextSibling = -1;
    std::int16_t log = 0;
    std::int16_t longer = INT16_MIN;
    char letter = 0;
    bool word = false;
};

std::int32_t GrownChild(const std::vector<Grown>& nodes, std::int32_t node, char letter) {
    node = nodes[std::size_t(node)].firstChild;
    while (node >= 0 && nodes[std::size_t(node)].letter != letter)
        node = nodes[std::size_t(node)].nextSibling;
    return node;
}

std::vector<Grown> Grow(const std::vector<WordEntry>& words, WordTree::Reading reading) {
    std::vector<Grown> nodes(1);
    for (const WordEntry& word : words) {
        std::string letters = word.letters;
        if (reading == WordTree::Reading::Backwards)
            std::reverse(letters.begin(), letters.end());
        std::int32_t node = 0;
        for (const char letter : letters) {
            std::int32_t child = GrownChild(nodes, node, letter);
            if (child < 0) {
                child = std::int32_t(nodes.size());
                Grown added;
                added.letter = letter;
                added.nextSibling = nodes[std::size_t(node)].firstChild;
                nodes[std::size_t(node)].firstChild = child;
                nodes.push_back(added);
            }
            node = child;
        }
        Grown& last = nodes[std::size_t(node)];
        if (!last.word) {
            last.word = true;
            last.log = word.value;
        }
    }
    // A child stands after its parent, so the shares add up from the last node to the first.
    std::vector<double> longer(nodes.size(), 0.0);
    for (std::size_t node = nodes.size(); node-- > 0;) {
        for (std::int32_t child = nodes[node].firstChild; child >= 0;
             child = nodes[std::size_t(child)].nextSibling) {
            const Grown& below = nodes[std::size_t(child)];
            longer[node] +=
                longer[std::size_t(child)] + (below.word ? std::exp(below.log / kLogScale) : 0.0);
        }
        if (longer[node] > 0)
            nodes[node].longer = std::int16_t(
                std::max(long(INT16_MIN) + 1, std::lround(std::log(longer[node]) * kLogScale)));
    }
    return nodes;
}

} // namespace

WordTree::WordTree(std::span<const Node> nodes) : nodes_(nodes) {
    if (nodes.empty())
        throw ModelFileError("malformed: no root of the words");
    // Without branches in the loop, which reads every node of the file's trees, but one that
    // goes the same way for all nodes but the last few.
    bool lettersKnown = true, childrenAfter = true;
    for (std::size_t node = 0; node < nodes.size(); ++node) {
        const std::uint32_t letters = nodes[node].letters;
        const std::uint32_t children = letters & kLetterBits;
        const std::uint64_t first = nodes[node].firstChild;
        lettersKnown &= !(letters & ~(kLetterBits | kWord));
        // Children after their parent: a walk ends however the nodes point. They lie before
        // first + kBreakSymbols, and need to be counted only where that is past the end.
        bool inside = first + kBreakSymbols <= nodes.size();
        if (!inside)
            inside = first + BitCount(children) <= nodes.size();
        childrenAfter &= (children == 0) | ((first > node) & inside);
    }
    if (!lettersKnown)
        throw ModelFileError("malformed: word letters");
    if (!childrenAfter)
        throw ModelFileError("malformed: word tree");
}

std::vector<WordTree::Node> WordTree::LayOut(const std::vector<WordEntry>& words, Reading reading) {
    const std::vector<Grown> grown = Grow(words, reading);
    // Breadth first: a node's children, in the order of their letters, get the next places.
    std::vector<Node> nodes(1);
    std::vector<std::int32_t> order{0}; // the grown node at each place
    for (std::size_t place = 0; place < order.size(); ++place) {
        const Grown& from = grown[std::size_t(order[place])];
        std::vector<std::int32_t> children;
        for (std::int32_t child = from.firstChild; child >= 0;
             child = grown[std::size_t(child)].nextSibling)
            children.push_back(child);
        std::sort(children.begin(), children.end(), [&](std::int32_t x, std::int32_t y) {
            return SymbolOf(grown[std::size_t(x)].letter) < SymbolOf(grown[std::size_t(y)].letter);
        });
        Node& node = nodes[place];
        node.letters = from.word ? kWord : 0;
        node.firstChild = std::uint32_t(order.size());
        node.log = from.log;
        node.longer = from.longer;
        for (const std::int32_t child : children) {
            node.letters |= 1u << SymbolOf(grown[std::size_t(child)].letter);
            order.push_back(child);
        }
        nodes.resize(order.size());
    }
    return nodes;
}

std::optional<int> WordTree::LongerShare(std::string_view letters) const {
    std::uint32_t node = 0;
    for (const char letter : letters)
        if (!Child(node, letter))
            return std::nullopt;
    const std::int16_t longer = nodes_[node].longer;
    return longer == INT16_MIN ? std::nullopt : std::optional<int>(longer);
}
