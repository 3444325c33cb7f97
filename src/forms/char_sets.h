// What may be typed into each kind of field.
#pragma once

#include <string_view>

namespace forms {

inline constexpr std::string_view NAME_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_ ";
inline constexpr std::string_view NUMBER_CHARS = "1234567890-:/\\.";
inline constexpr std::string_view TEXT_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 1234567890-:/\\.#";
inline constexpr std::string_view TAG_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890_";
// The password legend tells the applicant to type "?" for help.
inline constexpr std::string_view PASSWORD_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 1234567890-:/\\.#?";

}  // namespace forms
