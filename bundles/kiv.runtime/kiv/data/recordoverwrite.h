#pragma once
// Writing a record's values into a record of the same shape, in place.

#include "kivcommon/api.h"

namespace kiv::data {

class Record;

// Writes the source's property values into `into` when both trees have one shape: the same
// keywords and child counts at every level, the same single-valued property names, no array
// properties, a property store and a child list made on both sides or on neither (as `as` tells),
// and every value on either side one of: held in place (a number, boolean, character, enum, date
// or time; or none), a text, bytes or a list, or, on both sides, a record value of one shape
// again (written in place; the nil record has none). Answers true when written; false, with `into`
// unchanged, otherwise, for the record itself, or while a handle holds a record of `into`, a record
// value's included (it would read the new values). The source's texts, bytes and lists are copied
// before anything is written, so a copy that runs out of memory throws with `into` unchanged, and
// the write itself takes no heap block: it cannot stop halfway.
KIV_API bool overwriteSameShape(Record& into, const Record& source);

}  // namespace kiv::data
