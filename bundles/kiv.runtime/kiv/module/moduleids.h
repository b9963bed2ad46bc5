#pragma once
// Which ids a module definition may name. A module file is code: it names classes and other
// module files, and these checks keep the names inside the configured folders. The project and
// module folders themselves are trusted.

#include <string>

namespace newmodule {

// A relative path that never climbs: it does not begin with a separator and has no ".."
// segment ('/' and '\' both separate).
bool isContainedPath(const std::string& path);
// A class id of letters, digits, '_' and '.'.
bool isPlainClassId(const std::string& id);
// What a definition may give as a part's component or module: a plain class id, a module url
// (':' and a contained path), a module file (a contained path ending in ".jm"), or "m:" and a
// plain dotted id.
bool isAcceptedPartId(const std::string& id);

}  // namespace newmodule
