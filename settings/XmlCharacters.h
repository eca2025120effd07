#pragma once

#include <optional>
#include <string_view>

namespace tarnwick {

// The first character of Text that no XML 1.0 document can hold, not even as
// a character reference: a control character other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, an unpaired surrogate or a value beyond
// U+10FFFF. Nothing when the document can hold all of Text.
std::optional<char32_t> FirstNonXmlCharacter(std::wstring_view Text);

}  // namespace tarnwick
