#pragma once
// Script type Field: a read-only description of one data-source field.

#include <lua.hpp>

#include "kivcommon/api.h"
#include "kx/source/datasource.h"

namespace lua {

constexpr const char kFieldType[] = "Field";

// Pushes a Field that takes ownership of field (allocated with new).
KIV_API void pushField(lua_State* state, kx::IDataSource::Field* field);

}  // namespace lua
