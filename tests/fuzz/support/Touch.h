#pragma once

#include <cstring>

/// Reads every byte of a text a loader handed out, so a dangling or unterminated text is
/// caught by AddressSanitizer here rather than later in the game.
inline std::size_t touchText(const char* text) { return text != nullptr ? std::strlen(text) : 0; }
