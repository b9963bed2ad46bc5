#pragma once
// Shared pieces of the record text form: type keywords and escaping.

#include <string>
#include <string_view>

#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv::data {

// Type keyword ("int32", "wstring", ...) to value kind; exact, case-sensitive lookup; false when
// `word` is no type keyword.
bool recordTextKindOf(std::string_view word, type::DATA_TYPE& kind);

// The keyword of a kind, or null for the kinds the text form does not carry.
const char* recordTextKeywordOf(type::DATA_TYPE kind);

// `out` becomes `text` with a backslash in front of every double quote, single quote and
// backslash. True when at least one character was escaped.
KIV_API bool escapeRecordText(const std::string& text, std::string& out);

// True when a name or keyword holds a character that the reader treats specially, so that it
// must stand between quotes (and be escaped) to read back as one token.
bool recordTextNeedsQuotes(std::string_view name);

}  // namespace kiv::data
