#pragma once
// Language files: data trees with the language "name" and one child per context whose string
// properties map source texts to their translations.

#include <string>

#include "kivcommon/api.h"

namespace kx {

class Data;
struct Translations;

// The string properties of every context child of the tree, and its name.
Translations readTranslations(const Data& file);
// Replaces the table with the file's entries; true when the file was read and names a language.
KIV_API bool initLanguage(const std::wstring& path);
// Adds the file's entries to the table; true when read and the table has a language name.
KIV_API bool addLanguage(const std::wstring& path);

}  // namespace kx
