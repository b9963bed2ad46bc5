#pragma once
// A scan that bounds the element nesting of an XML text before it is handed to the parser,
// whose recursion follows the nesting.

#include <cstddef>

#include "kivcommon/api.h"

namespace kiv::data::xmlform {

// The deepest element nesting the record XML form reads or writes (the root is level 1).
constexpr int kMaxDepth = 512;

// True when no element of the text lies deeper than maxDepth. The count never falls below the
// parser's own: markup the parser would reject may only make it larger, and an XML declaration
// inside an element (which no well-formed document has) answers false.
KIV_API bool nestingWithin(const char* text, std::size_t size, int maxDepth);

}  // namespace kiv::data::xmlform
