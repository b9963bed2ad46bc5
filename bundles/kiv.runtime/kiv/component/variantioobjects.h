#pragma once
// The heap objects that call arguments own: how each kind's object is copied and freed.

#include "kiv/data/variant.h"

namespace kiv {

class BTable;

namespace variantio {

// True for the kinds whose value slot addresses an object (texts, byte arrays, records,
// tables, trees, dates and times, record references).
bool isObjectKind(type::DATA_TYPE kind);
// True for the kinds 0 to 10.
bool isNumberKind(type::DATA_TYPE kind);
// Bytes of a value of the kinds 0 to 10 (native and in the byte form); 0 for the others.
unsigned numberWidth(type::DATA_TYPE kind);
// A new copy of an object of the kind (tables deep-copied, trees and record references
// sharing their target); null for null.
void* duplicateObject(type::DATA_TYPE kind, const void* object);
// Frees an owned object; the nil objects are never freed.
void freeObject(type::DATA_TYPE kind, void* object);
// A new table handle holding a deep copy of the table; a handle without table when the
// source has none.
BTable* copyTable(const BTable* source);
// Replaces the target table's content by a deep copy of the source.
bool copyTableInto(const BTable& source, BTable& target);

}  // namespace variantio
}  // namespace kiv
