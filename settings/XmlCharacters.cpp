#include "settings/XmlCharacters.h"

#include "base/Utf.h"

namespace tarnwick {
namespace {

bool IsXmlCharacter(char32_t C) {
  if (C < 0x20) return C == 0x09 || C == 0x0A || C == 0x0D;
  return C <= 0xD7FF || (C >= 0xE000 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0x10FFFF);
}

}  // namespace

std::optional<char32_t> FirstNonXmlCharacter(std::wstring_view Text) {
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const char32_t C = NextCodePoint(Text, Pos);
    if (!IsXmlCharacter(C)) return C;
  }
  return std::nullopt;
}

}  // namespace tarnwick
