#pragma once
// Writing a record's values into a record of the same shape, in place.

#include "kivcommon/api.h"

namespace kiv::data {

class Record;

// Writes the source's property values into `into` when both trees have one shape: the same
// keywords and child counts at every level, the same single-valued property names, no array
// properties, a property store and a child list made on both sides or on neither (as `as` tells),
// and every value on either side held in place (a number, boolean, character, enum, date or time;
// or none). Answers true when written; false, with `into` unchanged, otherwise, for the record
// itself, or while a handle holds a record of `into` (it would read the new values). No heap
// block is taken, so the write cannot stop halfway.
KIV_API bool overwriteSameShape(Record& into, const Record& source);

}  // namespace kiv::data
