#include "HeldOutShortTexts.h"

#include "TextCleaning.h"

#include <algorithm>
#include <fstream>
#include <string>

std::vector<Text> HeldOutTestDocuments(const char* path) {
    std::ifstream in(path);
    std::vector<Text> documents;
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.rfind('\t');
        if (tab != std::string::npos && line.find("\ttest\t") == std::string::npos)
            continue;
        documents.push_back(CleanInputText(line.substr(tab == std::string::npos ? 0 : tab + 1)));
    }
    return documents;
}

std::vector<Text> Spread(const std::vector<Text>& texts, std::size_t count) {
    std::vector<Text> spread;
    for (std::size_t k = 0; k < texts.size() && spread.size() < count;
         k += std::max<std::size_t>(1, texts.size() / count))
        spread.push_back(texts[k]);
    return spread;
}

std::vector<Text> FirstLetters(const std::vector<Text>& documents, std::size_t letters,
                               std::size_t count) {
    std::vector<Text> texts;
    for (const Text& document : documents)
        if (document.size() >= letters)
            texts.push_back(document.substr(0, letters));
    return Spread(texts, count);
}
