#pragma once

#include "Io.h"
#include "Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// How a command is given its key: -k KEY or -K FILE, and whether a key that is not a permutation
// of A-Z is taken all the same.
struct KeyOptions {
    std::optional<std::string> key;
    std::optional<std::string> keyFile;
    bool lenient = false;
};

// The key as written: one word, or the two rows with a space, a dash or a line break between
// them; small letters raised, space and line breaks around it ignored. The rows are joined
// unchecked, as the window joins its two key fields.
Text KeyFromText(std::string_view text);

// How messages name the key: "key" for -k, else its file.
std::string KeyName(const KeyOptions& options);

// The characters of a key outside A-Z that letters become: cleaning drops them (or spells a
// digit out), so a text encoded with the key does not come back when decoded with it.
Text LostThroughCleaning(std::string_view key);
std::string LostThroughCleaningWarning(std::string_view lost);

// The key of the options; -K - reads it from standard input. One that is not a permutation of A-Z
// is a usage error that names the missing and repeated letters; with lenient it is taken and the
// same is said as a warning.
Text TakeKey(const KeyOptions& options, Io& io);

} // namespace cli
