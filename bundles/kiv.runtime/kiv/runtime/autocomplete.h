#pragma once
// Script auto-completion: the catalogue of dotted ids that scripts may name (bundles, their
// signals, notifications, features and component classes, module templates), and the store of
// named script API descriptions.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// Appends to `out` the ids that continue `prefix` and have one of `kinds` ("signal", "feature",
// "component", "notify", "module", blank-separated), keeping out's "condition" and "same"
// properties so that a caller can keep its list while the completed part stays the same.
bool getAutoCompleteInfo(const std::string& prefix, const std::string& kinds, data::Record& out);
// The kind of an id ("component", "feature", "signal", "module", "notify").
bool getTypeBy(const std::string& id, std::string& type);
// The kind, key and description of an id, or of a module file given as a resource url.
bool getItemInfo(const std::string& id, std::string& type, std::string& key, std::string& ps);

// The record at the dotted path `name.path` of the script API store, or the nil record.
KIV_API const data::Record& getScriptAutoCompleteInfo(const std::string& name,
                                                      const std::string& path);
// Reads the XML file at `url` as the store's entry `name`; false when the name is taken or the
// file cannot be resolved or read.
KIV_API bool setScriptAutoCompleteInfo(const std::string& name, const std::wstring& url);
// Empties the script API store (children and properties).
void clearScriptAutoCompleteInfo();

}  // namespace kiv
