// The record XML writers.

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/base/datatype.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/recordxmlcodec.h"
#include "kiv/data/recordxmlnesting.h"
#include "kiv/data/variant.h"
#include "kiv/log/debuglog.h"
#include "platform/fileio.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// Builds the text of one document, one element per line.
class XmlWriter {
public:
    explicit XmlWriter(bool typed) : typed_(typed) {}

    // False when a keyword is not an XML name or the tree is nested too deep.
    bool write(const Record& record) {
        text_ = data::xmlform::kDeclaration;
        return element(record, 0);
    }

    std::string& text() { return text_; }

private:
    // The record as an element named by its keyword, or by `tag` when one is given.
    bool element(const Record& r, int depth, const std::string* tag = nullptr) {
        if (depth >= data::xmlform::kMaxDepth) {
            kiv_debuglog_write("RecordXML: 记录层次超过 %d", data::xmlform::kMaxDepth);
            return false;
        }
        std::string converted;
        bool isName = false;
        const std::string& keyword =
            tag != nullptr ? *tag : data::xmlform::xmlNameAsUtf8(r.keyword(), converted, isName);
        if (tag != nullptr) isName = data::xmlform::isXmlName(*tag);
        if (!isName) {
            kiv_debuglog_write("RecordXML: 无效的XML名称 %s", keyword.c_str());
            return false;
        }
        data::xmlform::openElement(text_, depth, keyword);

        bool hasText = false;
        std::string elementText;
        // Record-valued properties of the typed form: element name and record.
        std::vector<std::pair<std::string, const Record*>> records;
        for (auto it = r.const_property_begin(); !it.atEnd(); ++it) {
            const std::string& name = it.name();
            const Variant& value = it.value();
            if (name.empty() && !typed_) {
                std::wstring wide;
                value.convertToString(wide);
                unicodeToUtf8(wide, elementText);
                hasText = true;
            } else if (typed_ && value.type() == type::TYPE_RECORD && value.toRecord() != nullptr) {
                std::string tag = data::xmlform::localToUtf8(name) + "..";
                tag += data::xmlform::kRecordMarker;
                // A name the form cannot hold leaves the record out, as for other records.
                if (data::xmlform::isXmlName(tag))
                    records.emplace_back(std::move(tag), value.toRecord());
            } else {
                attribute(name, value);
            }
        }

        if (r.count() > 0 || !records.empty()) {
            data::xmlform::openChildren(text_);
            if (hasText) {
                text_.append(static_cast<size_t>(depth) + 1, '\t');
                data::xmlform::appendEscaped(text_, elementText);
                text_ += data::xmlform::kLineEnd;
            }
            for (const auto& [tag, value] : records) {
                // One that cannot be written is left out, as a kind without XML text is.
                const std::size_t before = text_.size();
                if (!recordProperty(tag, *value, depth + 1)) text_.resize(before);
            }
            for (unsigned int i = 0; i < r.count(); ++i) {
                if (!element(r.const_at(i), depth + 1)) return false;
            }
            data::xmlform::closeElement(text_, depth, keyword);
        } else if (hasText) {
            text_ += '>';
            data::xmlform::appendEscaped(text_, elementText);
            data::xmlform::closeElement(text_, 0, keyword);
        } else {
            data::xmlform::selfClose(text_);
        }
        return true;
    }

    // A record-valued property: its element at `depth` holding the record one level deeper.
    bool recordProperty(const std::string& tag, const Record& value, int depth) {
        if (depth >= data::xmlform::kMaxDepth) return false;
        data::xmlform::openElement(text_, depth, tag);
        data::xmlform::openChildren(text_);
        // A record without keyword (what most records made in code are) has a name of its own.
        const std::string keyword = value.keyword().empty()
                                        ? std::string(data::xmlform::kUnnamedRecordElement)
                                        : data::xmlform::localToUtf8(value.keyword());
        if (!element(value, depth + 1, &keyword)) return false;
        data::xmlform::closeElement(text_, depth, tag);
        return true;
    }

    // One property as an attribute; names that are not XML names (the empty one in the typed
    // form among them) and kinds without XML text are left out.
    void attribute(const std::string& name, const Variant& value) {
        std::string converted;
        bool isName = false;
        const std::string& utf8Name = data::xmlform::xmlNameAsUtf8(name, converted, isName);
        if (!isName) {
            kiv_debuglog_write("RecordXML: 无效的XML名称 %s", utf8Name.c_str());
            return;
        }
        try {
            if (!data::xmlform::appendAttribute(text_, utf8Name, value, typed_)) {
                kiv_debuglog_write("RecordXML: 暂未支持的数据类型 %d",
                                   static_cast<int>(value.type()));
            }
        } catch (const std::exception& e) {
            const char* what = e.what();
            kiv_debuglog_write("RecordXML: 暂未支持的数据类型 %s",
                               what != nullptr && *what != '\0' ? what : "Unknown exception");
        }
    }

    bool typed_;
    std::string text_;
};

RESULT writeFile(const data::Record& record, const std::wstring& path, bool typed) {
    try {
        XmlWriter writer(typed);
        if (!writer.write(record)) return RESULT_NONE;
        return saveXMLText(writer.text(), path);
    } catch (const std::exception&) {
        return RESULT_NONE;  // out of memory: nothing was saved
    }
}

}  // namespace

RESULT saveXMLText(const std::string& text, const std::wstring& path) {
    try {
        std::string nativePath;
        if (!unicodeToAnsi(path, nativePath) || nativePath.empty()) return RESULT_NONE;
        return platform::writeFileAtomic(nativePath, text.data(), text.size()) ? RESULT_OK
                                                                               : RESULT_NONE;
    } catch (const std::exception&) {
        return RESULT_NONE;  // out of memory: nothing was saved
    }
}

RESULT writeXML(const data::Record& record, const std::wstring& path) {
    return writeFile(record, path, true);
}

RESULT writeXMLWithoutType(const data::Record& record, const std::wstring& path) {
    return writeFile(record, path, false);
}

RESULT writeXMLAutoType(const data::Record& record, std::string& text) {
    try {
        XmlWriter writer(false);
        if (!writer.write(record)) return RESULT_NONE;
        text.swap(writer.text());
        return RESULT_OK;
    } catch (const std::exception&) {
        return RESULT_NONE;
    }
}

}  // namespace kiv
