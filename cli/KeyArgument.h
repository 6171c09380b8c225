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

// The key of the options. One that is not a permutation of A-Z is a usage error that names the
// missing and repeated letters; with lenient it is taken and the same is said as a warning.
Text TakeKey(const KeyOptions& options, Io& io);

} // namespace cli
