#pragma once
// Ids of objects in drawings and sets: making them unique and naming new objects.

#include <map>
#include <string>

#include "kivcommon/api.h"

namespace kx {

class DbObject;

using ObjectIdIndex = std::map<std::string, DbObject*>;

// The id made unique among the index: its trailing number (the whole id as stem when there is
// none or it is 0) raised until stem and number are free ("line5" -> "line6", "line0" ->
// "line01").
KIV_API std::string uniqueObjectId(const std::string& id, const ObjectIdIndex& ids);
// The prefix followed by the smallest n >= 1 that is not an id; false for an empty prefix.
KIV_API bool makeObjectName(const std::string& prefix, const ObjectIdIndex& ids, std::string& name);

}  // namespace kx
