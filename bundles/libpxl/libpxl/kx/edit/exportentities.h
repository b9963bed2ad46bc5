#pragma once
// Exporting entities into a drawing file of their own, chosen by the user.

#include <vector>

namespace kx {

class DbObjectReader;

// Writes the objects (sets with their members) under "content" of a new document, asks for the
// file starting in the remembered export folder (configuration "export"/"pxl", value "folder"),
// writes it as a text drawing file and, when that worked, remembers the file's folder. Nothing
// happens for an empty list; a cancelled dialog or a failed write changes nothing.
void exportEntities(const std::vector<DbObjectReader>& objects);

}  // namespace kx
