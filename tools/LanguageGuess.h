#pragma once

#include <string_view>

// Whether a Windows-1252 text reads as English rather than German: more of its words are
// frequent English words than frequent German ones.
bool LooksEnglish(std::string_view text);
