#pragma once
// Records as XML documents in three dialects: typed (attribute names carry the value kind),
// untyped (every value is wide text) and auto-typed (kinds guessed from the text).

#include <string>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// Readers: the first element of the document becomes the record (its name the keyword, its
// attributes properties, its child elements children). The flags lower-case element names and
// attribute names (ASCII only). A path beginning with ':' is a resource URL. RESULT_OK, or
// RESULT_NONE with the record untouched when nothing could be parsed, or with its properties
// and children cleared when the document's content was refused (among it an element or
// attribute name that is not an XML name, which the writers could not store again).
KIV_API RESULT readXML(const std::wstring& path, bool lowerKeywords, bool lowerNames,
                       data::Record& record);
KIV_API RESULT readXMLWithoutType(const std::wstring& path, bool lowerKeywords, bool lowerNames,
                                  data::Record& record);
KIV_API RESULT readXMLAutoType(const char* text, bool lowerKeywords, bool lowerNames,
                               data::Record& record);

// Writers: UTF-8 with CR LF line ends, one element per line. Files are replaced atomically;
// RESULT_NONE when the record cannot be written as XML or the file cannot be saved (an
// existing file then stays as it was). The auto form leaves `text` untouched on failure.
KIV_API RESULT writeXML(const data::Record& record, const std::wstring& path);
KIV_API RESULT writeXMLWithoutType(const data::Record& record, const std::wstring& path);
KIV_API RESULT writeXMLAutoType(const data::Record& record, std::string& text);

// Saves a document's text as the writers save theirs: atomically, RESULT_NONE when it could not
// be saved (an existing file then stays as it was). For writers outside the runtime that make
// the text themselves.
KIV_API RESULT saveXMLText(const std::string& text, const std::wstring& path);

}  // namespace kiv
