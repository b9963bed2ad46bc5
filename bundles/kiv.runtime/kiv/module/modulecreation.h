#pragma once
// The entry points that turn a module id, a module url or a definition record into a running
// module, and a module id into the path of its definition.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

class IComponent;
namespace data {
class Record;
}  // namespace data

// A module assembled from the definition (named after its keyword), placed under `parent`;
// null after a logged failure. A module that includes itself, directly or through other
// modules, is refused.
KIV_API IComponent* createModule(const data::Record& definition, IComponent* parent);
// A module by id: ":alias/path.jm" goes to createModuleByUrl; an "m:" id the class factory
// has is made by it; a dotted id, bare or after "m:", is looked up as
// "templates/<id as path>.jm", then "<id as path>.jm", then as the url ":lib/<id as path>.jm".
// After "m:" a separator ("/", "\\") in the id is refused.
KIV_API IComponent* createModule(const std::string& id, IComponent* parent);
KIV_API IComponent* createModule(const std::wstring& id, IComponent* parent);
// A module from a resource url or a relative module file path (absolute paths and ".." are
// refused).
KIV_API IComponent* createModuleByUrl(const std::wstring& url, IComponent* parent);
// Where the definition of an id lies, without extension: "b:" and "m:" ids map into the
// program's "business/" and "templates/" folders, other ids are resolved; empty when unusable.
KIV_API std::wstring translateIdToUrl(const std::string& id);
KIV_API std::wstring translateIdToUrl(const std::wstring& id);

}  // namespace kiv
