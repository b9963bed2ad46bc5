#pragma once
// The script table "db": tests, reads, writes, queries and creates registered data sources.

#include <lua.hpp>

namespace lua {

constexpr const char kDbLibrary[] = "db";

}  // namespace lua
