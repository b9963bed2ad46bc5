// The record XML readers.

#include <tinyxml.h>

#include <exception>
#include <string>
#include <string_view>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/recordxmlcodec.h"
#include "kiv/data/recordxmlnesting.h"
#include "kiv/data/recordxmlscan.h"
#include "kiv/data/variant.h"
#include "kiv/log/debuglog.h"
#include "kiv/resources/resourcepath.h"
#include "kivcommon/utf8.h"
#include "platform/fileio.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// Files beyond this size are refused: the parser tracks positions in int.
constexpr int64_t kMaxFileSize = int64_t{1} << 30;

enum class Dialect { Typed, Untyped, Auto };

using data::xmlform::lowerAscii;

// Reads one element and its descendants into a record in one of the three dialects.
class ElementReader {
public:
    ElementReader(Dialect dialect, bool lowerKeywords, bool lowerNames)
        : dialect_(dialect), lowerKeywords_(lowerKeywords), lowerNames_(lowerNames) {}

    bool typed() const { return dialect_ == Dialect::Typed; }
    bool lowersKeywords() const { return lowerKeywords_; }
    bool lowersNames() const { return lowerNames_; }

    std::string keywordOf(const TiXmlElement& e) const {
        std::string keyword = e.ValueStr();
        if (lowerKeywords_) lowerAscii(keyword);
        return keyword;
    }

    bool read(const TiXmlElement& e, Record& r, int depth) const {
        if (depth >= data::xmlform::kMaxDepth) return false;
        std::string lowered;
        unsigned attributes = dialect_ == Dialect::Typed ? 0 : 1;
        for (const TiXmlAttribute* a = e.FirstAttribute(); a != nullptr; a = a->Next()) {
            ++attributes;
        }
        r.reserveProperties(attributes);
        for (const TiXmlAttribute* a = e.FirstAttribute(); a != nullptr; a = a->Next()) {
            const std::string* name = &a->NameTStr();
            if (!writableName(*name)) return false;
            if (lowerNames_) {
                lowered = *name;
                lowerAscii(lowered);
                name = &lowered;
            }
            if (dialect_ == Dialect::Typed) {
                if (!typedAttribute(*name, a->ValueStr(), r)) return false;
            } else {
                plainValue(*name, a->ValueStr(), r);
            }
        }
        if (dialect_ != Dialect::Typed) {
            const TiXmlNode* first = e.FirstChild();
            const TiXmlText* text = first != nullptr ? first->ToText() : nullptr;
            if (text != nullptr) plainValue(std::string(), text->ValueStr(), r);
        }
        std::string property;
        for (const TiXmlElement* c = e.FirstChildElement(); c != nullptr;
             c = c->NextSiblingElement()) {
            if (!writableName(c->ValueStr())) return false;
            if (dialect_ == Dialect::Typed && recordPropertyOf(*c, property)) {
                if (!recordProperty(*c, property, r, depth + 1)) return false;
            } else if (!read(*c, r.push(keywordOf(*c)), depth + 1)) {
                return false;
            }
        }
        return true;
    }

    // The parser takes some names the writers cannot write back (DEL is a letter to it): a
    // document with one is refused (the read fails), so that what reads is what a save stores.
    static bool writableName(const std::string& name) { return data::xmlform::isXmlName(name); }

private:
    // Whether the child element carries a record-valued property ("name..kiv_record").
    bool recordPropertyOf(const TiXmlElement& c, std::string& property) const {
        std::string name = c.ValueStr();
        if (lowerNames_) lowerAscii(name);
        return data::xmlform::recordPropertyName(name, property);
    }

    // The element of a record-valued property: no attributes, one child element, the record.
    bool recordProperty(const TiXmlElement& c, const std::string& property, Record& r,
                        int depth) const {
        if (depth >= data::xmlform::kMaxDepth) return false;
        const TiXmlElement* value = c.FirstChildElement();
        if (c.FirstAttribute() != nullptr || value == nullptr ||
            value->NextSiblingElement() != nullptr || !writableName(value->ValueStr())) {
            return false;  // the caller reports the failed read
        }
        Record nested(value->ValueStr() == data::xmlform::kUnnamedRecordElement
                          ? std::string()
                          : keywordOf(*value));
        if (!read(*value, nested, depth + 1)) return false;
        r.setValueByName(property, nested, true);
        return true;
    }

    // "name..marker": the property name is what precedes the last "..".
    bool typedAttribute(const std::string& attributeName, const std::string& value,
                        Record& r) const {
        const size_t separator = data::xmlform::markerSeparator(attributeName);
        if (separator == std::string::npos) {
            kiv_debuglog_write("数据类型中未找到..分割符 %s", attributeName.c_str());
            return true;
        }
        const std::string_view marker = std::string_view(attributeName).substr(separator + 2);
        Variant v;
        data::xmlform::MarkerResult result = data::xmlform::MarkerResult::Failed;
        try {
            result = data::xmlform::readTypedValue(marker, value, v, wide_);
        } catch (const std::exception& e) {
            const char* what = e.what();
            kiv_debuglog_write("RecordXML: 暂未支持的数据类型 %s",
                               what != nullptr && *what != '\0' ? what : "Unknown exception");
        }
        if (result == data::xmlform::MarkerResult::UnknownMarker) {
            kiv_debuglog_write("RecordXML: 暂未支持的数据类型 %s", std::string(marker).c_str());
        }
        if (result != data::xmlform::MarkerResult::Ok) {
            kiv_debuglog_write("XML读取错误 %s", attributeName.c_str());
            return false;
        }
        // The record was emptied before the read and gets no array properties from it, so the
        // value can move into its slot.
        r(attributeName.substr(0, separator), true).swap(v);
        return true;
    }

    // Untyped: wide text. Auto: the guessed kind; a value that cannot be guessed is passed over.
    void plainValue(const std::string& name, const std::string& value, Record& r) const {
        if (dialect_ == Dialect::Untyped) {
            r.setValueByName(name, utf8ToWide(value), true);
            return;
        }
        Variant v;
        if (data::xmlform::guessValue(value, v)) {
            r.setValueByName(name, v, true);
        } else {
            kiv_debuglog_write("XML解析中，错误的属性值 %s", value.c_str());
        }
    }

    Dialect dialect_;
    bool lowerKeywords_;
    bool lowerNames_;
    // Room for the wide texts of typed values, kept from one value to the next.
    mutable std::wstring wide_;
};

bool isUtf8Document(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (kivcommon::isValidUtf8(bytes, bytes + text.size())) return true;
    kiv_debuglog_write("RecordXML: 文本不是有效的UTF-8");
    return false;
}

// Parses UTF-8 text; false when it does not parse or is nested too deep. The XML library trusts
// the lengths that UTF-8 lead bytes announce, so it is never given text that is not UTF-8.
bool parseUtf8(const std::string& text, TiXmlDocument& document) {
    if (!data::xmlform::nestingWithin(text.data(), text.size(), data::xmlform::kMaxDepth)) {
        kiv_debuglog_write("RecordXML: XML层次超过 %d", data::xmlform::kMaxDepth);
        return false;
    }
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

// Loads a file's text; a name beginning with ':' is a resource URL.
bool readerLoad(const std::wstring& path, std::string& text) {
    if (path.empty()) return false;
    std::wstring resolved = path;
    if (path[0] == L':' && !getResourceUrl(path, resolved, true)) return false;
    std::string nativePath;
    if (!unicodeToAnsi(resolved, nativePath) || nativePath.empty()) return false;
    if (platform::fileSize(nativePath) > kMaxFileSize) return false;
    return platform::readFile(nativePath, text);
}

// Replaces the record's content by the document's first element.
RESULT readDocument(const TiXmlDocument& document, const ElementReader& reader, Record& record) {
    record.clearChildren();
    record.clearProperty();
    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr) return RESULT_NONE;
    if (ElementReader::writableName(root->ValueStr())) {
        record.setKeyword(reader.keywordOf(*root));
        if (reader.read(*root, record, 0)) return RESULT_OK;
    }
    record.clearChildren();
    record.clearProperty();
    return RESULT_NONE;
}

// Reads the parsed document into the record; nothing escapes.
RESULT readParsed(const TiXmlDocument& document, const ElementReader& reader, Record& record) {
    try {
        return readDocument(document, reader, record);
    } catch (const std::exception&) {
        // Out of memory part way: what was read is dropped.
        record.clearChildren();
        record.clearProperty();
        return RESULT_NONE;
    }
}

RESULT readFile(const std::wstring& path, const ElementReader& reader, Record& record) {
    if (!record.isValid()) return RESULT_NONE;
    std::string text;
    TiXmlDocument document;
    try {
        if (!readerLoad(path, text) || !isUtf8Document(text)) return RESULT_NONE;
        // A typed text in the writer's layout needs no document tree; anything else, and every
        // diagnostic, is for the parser.
        if (reader.typed()) {
            Record scanned;
            if (data::xmlform::scanTypedDocument(text, reader.lowersKeywords(),
                                                 reader.lowersNames(), scanned)) {
                record.swap(scanned);
                return RESULT_OK;
            }
        }
        if (!parseUtf8(text, document)) return RESULT_NONE;
    } catch (const std::exception&) {
        return RESULT_NONE;
    }
    return readParsed(document, reader, record);
}

}  // namespace

RESULT readXML(const std::wstring& path, bool lowerKeywords, bool lowerNames,
               data::Record& record) {
    return readFile(path, ElementReader(Dialect::Typed, lowerKeywords, lowerNames), record);
}

RESULT readXMLWithoutType(const std::wstring& path, bool lowerKeywords, bool lowerNames,
                          data::Record& record) {
    return readFile(path, ElementReader(Dialect::Untyped, lowerKeywords, lowerNames), record);
}

RESULT readXMLAutoType(const char* text, bool lowerKeywords, bool lowerNames,
                       data::Record& record) {
    if (text == nullptr || !record.isValid()) return RESULT_NONE;
    TiXmlDocument document;
    try {
        const std::string utf8(text);
        if (!isUtf8Document(utf8) || !parseUtf8(utf8, document)) return RESULT_NONE;
    } catch (const std::exception&) {
        return RESULT_NONE;
    }
    return readParsed(document, ElementReader(Dialect::Auto, lowerKeywords, lowerNames), record);
}

}  // namespace kiv
