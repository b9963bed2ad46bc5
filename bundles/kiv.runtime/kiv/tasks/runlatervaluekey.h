#pragma once
// The hash by which the run-later queue finds a queued value equal to a new one.

#include <cstddef>

namespace kiv::data {
class Variant;
}  // namespace kiv::data

namespace kiv {

// Whether a queued value may stand for an equal new one: records are always queued anew, and
// texts and byte arrays without an object never compare equal.
bool isCoalescableRunLaterValue(const data::Variant& value);

// A hash that is the same for values that compare equal (Variant::compare gives 0); not-a-number
// values hash apart from every number.
size_t runLaterValueHash(const data::Variant& value);

}  // namespace kiv
