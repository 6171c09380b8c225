#include "ModelLocation.h"

#include <system_error>

// /proc/self/exe names the executable without symbolic links, so ".." may be taken lexically.

std::filesystem::path FindLanguageModel(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path candidates[] = {
        (folder / ".." / kLanguageModelFolder / kLanguageModelName).lexically_normal(),
        (folder / ".." / ".." / kLanguageModelFolder / kLanguageModelName).lexically_normal(),
    };
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return candidates[0];
}

std::filesystem::path FindLanguageModel() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return FindLanguageModel(error ? std::filesystem::path("/nonexistent/program") : self);
}
