#include "settings/XmlName.h"

#include <string>

#include "base/Utf.h"
#include "settings/ExpatParser.h"

namespace tarnwick {
namespace {

void XMLCALL KeepElementName(void* Data, const XML_Char* Name, const XML_Char**) {
  *static_cast<std::string*>(Data) = Name;
}

}  // namespace

// Every settings file passes expat before it is loaded, and expat follows the
// older XML 1.0 name rules, which refuse many characters that the newer ones
// allow (all beyond the Basic Multilingual Plane, for one). A name it refused
// would make the saved file unreadable, so expat decides.
bool IsValidXmlName(std::wstring_view Name) {
  const std::string Utf8 = ToUtf8(Name);
  // An unpaired surrogate would be written as U+FFFD, which is another name.
  if (Name.empty() || FromUtf8(Utf8) != Name) return false;
  const TExpatParser Parser = NewUtf8Parser();
  std::string ElementName;
  XML_SetUserData(Parser.get(), &ElementName);
  XML_SetStartElementHandler(Parser.get(), KeepElementName);
  const std::string Element = "<" + Utf8 + "/>";
  return XML_Parse(Parser.get(), Element.data(), static_cast<int>(Element.size()), XML_TRUE) == XML_STATUS_OK &&
         ElementName == Utf8;
}

}  // namespace tarnwick
