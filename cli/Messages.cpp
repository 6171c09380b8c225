#include "Messages.h"

#include <cstdlib>
#include <libintl.h>
#include <vector>

namespace cli {

const char* _(const char* message) {
    return ::gettext(message);
}

const char* Plural(const char* one, const char* many, unsigned long count) {
    return ::ngettext(one, many, count);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> list(values);
    std::string result;
    std::size_t next = 0;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if (pattern[k] != '%' || k + 1 == pattern.size()) {
            result += pattern[k];
            continue;
        }
        if (pattern[k + 1] == '%') {
            result += '%';
            ++k;
            continue;
        }
        std::size_t index = next++;
        std::size_t end = k + 1;
        if (pattern[end] >= '1' && pattern[end] <= '9' && pattern.substr(end + 1, 2) == "$s") {
            index = std::size_t(pattern[end] - '1');
            end += 2;
        }
        if (pattern[end] != 's') {
            result += '%';
            continue;
        }
        if (index < list.size())
            result += list[index];
        k = end;
    }
    return result;
}

void SetUpMessages() {}

} // namespace cli
