#pragma once
// The head of a project file: the document with the project node's own fields, read from the
// start of the file's bytes without the nodes below it, so that an opened project knows its id,
// name and root before its tree is read. Only a start whose cut is plain is read (no comment
// before the cut, the project node's first child or end within the first kHeadBytes); anything
// else answers false, and the caller parses the whole file.

#include <cstddef>
#include <string>
#include <string_view>

#include "kiv/data/record.h"

namespace kiv::designer {

// How much of a file's start is scanned for the head.
constexpr std::size_t kHeadBytes = 64 * 1024;

// The text of the document up to the project node's first child, closed; false when the text
// gives no such cut (a comment, no project node, or neither a child nor its end in the text).
bool projectHeadText(std::string_view text, std::string& out);
// The document's head read from the first kHeadBytes of a file's bytes into `document`
// (cleared first), `path` naming the file in the reader's messages; false, with the document
// empty, where projectHeadText gives none, it does not parse or the project node has no
// "resourceurl".
bool readProjectFileHead(std::string_view bytes, const std::wstring& path, data::Record& document);

}  // namespace kiv::designer
