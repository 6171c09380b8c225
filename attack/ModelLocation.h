#pragma once

#include <filesystem>

// The German letter model's file name and its folder below the installation prefix; the build
// tree keeps the same folder below its top.
inline constexpr const char* kLanguageModelName = "german.kclm";
inline constexpr const char* kLanguageModelFolder = "share/kamasutra-chiffre";

// Where the model lies for the running program: beside its executable's folder, in
// ../share/kamasutra-chiffre (an installed bin/ or a folder of the build tree), else two levels
// up (a test in the build tree). Never the current folder. The first that exists, else the first.
std::filesystem::path FindLanguageModel();

// The same for an executable at this path.
std::filesystem::path FindLanguageModel(const std::filesystem::path& executable);
