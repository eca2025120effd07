#pragma once

#include <string_view>

namespace tarnwick {

// True when Name is an XML name that the settings file's reader takes: not
// empty, starting with a letter, "_" or ":", going on with name characters,
// as the XML 1.0 rules before its fifth edition have them.
bool IsValidXmlName(std::wstring_view Name);

}  // namespace tarnwick
