#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A message of the program in the user's language, through gettext: the English text is the key.
const char* _(const char* message);

// Marks a message in a table for translation where it is used: the table keeps the English.
constexpr const char* N_(const char* message) {
    return message;
}

// The same for a message whose form depends on a count (1 file, 2 files).
const char* Plural(const char* one, const char* many, unsigned long count);

// pattern with %s replaced by the values in turn, or %1$s, %2$s by the one of that number, as a
// translation may order them; %% is a percent sign.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);
std::string Format(std::string_view pattern, const std::vector<std::string>& values);

// Makes the messages speak the language of the user's locale, from the catalogue installed
// beside the program; the program's output keeps the C locale's numbers.
void SetUpMessages();

} // namespace cli
