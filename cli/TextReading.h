#pragma once

#include "CommandOptions.h"
#include "Io.h"

#include <functional>
#include <string_view>

namespace cli {

using OnText = std::function<void(std::string_view text)>;

// The input read with its encoding rules and cleaned as the window cleans, handed on piece by
// piece as it streams: what analyse works on. The files' texts follow each other as one text; a
// file that cannot be read is reported and the rest are read.
void ReadCleanText(const TextInput& input, Io& io, const OnText& onClean);

// What reads the same input again from where it starts now, as read does, without reporting the
// files that fail again; none where an input cannot be read twice (a pipe, a terminal). Called
// before the input is first read.
using ReadInput = std::function<void(const TextInput& input, Io& io, const OnText& onText)>;
std::function<void(const OnText& onText)> RereadInput(const TextInput& input, Io& io,
                                                      ReadInput read);

} // namespace cli
