#pragma once

#include <memory>
#include <new>

#include <expat.h>

namespace tarnwick {

// An expat parser, freed when it goes.
using TExpatParser = std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)>;

// A parser that reads its input as UTF-8 whatever a declaration says.
// Raises std::bad_alloc when expat has no memory for it.
inline TExpatParser NewUtf8Parser() {
  TExpatParser Parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
  if (!Parser) throw std::bad_alloc();
  return Parser;
}

}  // namespace tarnwick
