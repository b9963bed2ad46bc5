#pragma once
// A number raised whenever a procedure table changes or a class description goes away (before
// its bundle can be unloaded): what a cache keyed by a class, or by the type of its objects,
// keeps is valid only while the number holds.

#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

KIV_API std::uint64_t classTablesGeneration();

}  // namespace kiv
