/*
 * Fixes the wording of captions and messages in one place, as views of constant text that take no
 * memory at run time to build. Some of them also act as state, so description and handlers have to
 * use the same constants.
 */
#pragma once

#include "Windows1252Literal.h"

#include <string_view>

// The window's texts that both its description and its handlers use.
namespace captions {
using namespace literals;

// ShowBlocks compares a button's caption with this one to choose between grouping and restoring.
inline constexpr std::string_view kFiveLetterBlocks = "Fünfer-Blöcke"_t;
inline constexpr std::string_view kClearBlocks = "Blöcke löschen"_t;
inline constexpr std::string_view kEncode = "Encode"_t;
inline constexpr std::string_view kDecode = "Deccode"_t;
inline constexpr std::string_view kEncipher = "Chiffrieren"_t;
inline constexpr std::string_view kDecipher = "Dechiffrieren"_t;
inline constexpr std::string_view kTopBlock = "Block oben"_t;
inline constexpr std::string_view kBottomBlock = "Block unten"_t;
inline constexpr std::string_view kNothingChosen = "nix gewählt"_t;
inline constexpr std::string_view kWarningCaption = "Achtung"_t;
inline constexpr std::string_view kEmptyInputWarning = "Die Eingabeseite darf nicht leer sein!"_t;
} // namespace captions
