#include "ModelFileError.h"

#include <string_view>
#include <utility>

namespace {

// The reason with its values in place of its "%s", in turn.
std::string Filled(std::string_view reason, const std::vector<std::string>& values) {
    std::string text;
    std::size_t next = 0;
    for (std::size_t k = 0; k < reason.size(); ++k) {
        if (reason.substr(k, 2) == "%s" && next < values.size()) {
            text += values[next++];
            ++k;
        } else {
            text += reason[k];
        }
    }
    return text;
}

} // namespace

ModelFileError::ModelFileError(std::string reason, std::vector<std::string> values)
    : std::runtime_error(Filled(reason, values)), reason_(std::move(reason)),
      values_(std::move(values)) {}
