#pragma once
// Where the managers' definition and data files come from: resource defines only.

#include <string>

namespace kiv::data {
class Record;
}

namespace kiv::mvc {

// The file of a resource define: a dotted name of [A-Za-z0-9_] segments, never a path or url.
bool definitionFilePath(const std::string& defineName, std::wstring& path);

enum class DefinitionRead { Read, Unreadable, UnknownForm };

// A definition file by resource name: record XML (names lower-cased) for ".xml", the binary
// form for ".data", chosen by the extension alone (any case). A name that does not resolve, a
// file that does not parse or an empty ".data" file is Unreadable.
DefinitionRead readDefinitionFile(const std::string& defineName, data::Record& out);

// A class id as a definition may name one: no module url, no file, no path.
bool isPlainClassId(const std::string& id);

}  // namespace kiv::mvc
