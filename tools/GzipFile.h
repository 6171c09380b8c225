#pragma once

#include <optional>
#include <string>

// The whole content of a gzip file, or nothing when it cannot be read or is damaged.
std::optional<std::string> ReadGzipFile(const std::string& path);
