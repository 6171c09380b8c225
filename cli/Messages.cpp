#include "Messages.h"

#include <clocale>
#include <filesystem>
#include <libintl.h>
#include <system_error>
#include <vector>

namespace cli {
namespace {

constexpr const char* kTextDomain = "kamasutra";
// Below the installation prefix, and below the build tree's top as well: /proc/self/exe names
// the executable without symbolic links, so ".." may be taken lexically.
constexpr const char* kLocaleFolder = "share/locale";

} // namespace

const char* _(const char* message) {
    return ::gettext(message);
}

const char* Plural(const char* one, const char* many, unsigned long count) {
    return ::ngettext(one, many, count);
}

namespace {

std::string Filled(std::string_view pattern, const std::vector<std::string_view>& list) {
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

} // namespace

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return Filled(pattern, values);
}

std::string Format(std::string_view pattern, const std::vector<std::string>& values) {
    return Filled(pattern, std::vector<std::string_view>(values.begin(), values.end()));
}

void SetUpMessages() {
    // Only what the messages need: numbers in the output keep their decimal point.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        ::bindtextdomain(kTextDomain,
                         (self.parent_path() / ".." / kLocaleFolder).lexically_normal().c_str());
    // The program writes UTF-8 whatever the locale's character set.
    ::bind_textdomain_codeset(kTextDomain, "UTF-8");
    ::textdomain(kTextDomain);
}

} // namespace cli
