#pragma once
// A one-pass reader of the typed record XML form in the layout the writer gives it: straight
// from the text into records, without a document tree in between.

#include <string>

#include "kivcommon/api.h"

namespace kiv::data {
class Record;
}

namespace kiv::data::xmlform {

// Reads the UTF-8 text into `out`, a root record, when all of it keeps to the plain form: an
// optional byte-order mark and declaration, then one element whose attributes are typed, quoted
// and free of references other than the five named entities, with only white space between its
// child elements; a record-valued property ("name..kiv_record") is an element holding just its
// record. False for anything else (comments, text, character references, an attribute
// without a kind marker or with a value of the wrong form, two values for one property,
// nesting deeper than kMaxDepth, bytes after the element, ...): `out` then holds part of the
// document and the text is for the general parser, which also gives the diagnostics.
KIV_API bool scanTypedDocument(const std::string& utf8Text, bool lowerKeywords, bool lowerNames,
                               Record& out);

}  // namespace kiv::data::xmlform
