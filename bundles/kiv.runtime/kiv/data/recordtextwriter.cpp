// Writers of the record text form.

#include <charconv>
#include <cmath>

#include "kiv/base/base64.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/recordprefetch.h"
#include "kiv/data/recordtext.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"

namespace kiv::data {

using namespace kiv::type;

namespace {

template <class T>
void appendInteger(std::string& out, T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Six fixed decimals when they read back to the same value, else the shortest text that
// does; both in the C conventions whatever the user's locale.
template <class T>
void appendFloating(std::string& out, T value) {
    char buffer[512];
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                     std::chars_format::fixed, 6);
    if (fixed.ec == std::errc()) {
        T back{};
        const auto parsed = std::from_chars(buffer, fixed.ptr, back);
        if (parsed.ec == std::errc() && parsed.ptr == fixed.ptr && back == value &&
            std::signbit(back) == std::signbit(value)) {
            out.append(buffer, fixed.ptr);
            return;
        }
    }
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, shortest.ptr);
}

void appendQuoted(std::string& out, const std::string& text, char quote) {
    std::string escaped;
    escapeRecordText(text, escaped);
    out += quote;
    out += escaped;
    out += quote;
}

// Writes one record and its subtree in one of the two layouts.
class RecordTextWriter {
public:
    RecordTextWriter(std::string& out, bool compress) : out_(out), compress_(compress) {}

    bool write(const Record& record, bool writeHeader, const std::string& indent);

private:
    // A name or keyword, between single quotes and escaped when the reader needs it so.
    void appendName(const std::string& name, bool quoteEmpty) {
        if (recordTextNeedsQuotes(name) || (quoteEmpty && name.empty())) {
            appendQuoted(out_, name, '\'');
        } else {
            out_ += name;
        }
    }
    void beginLine(const std::string& indent, bool expanded) {
        if (expanded) {
            out_ += '\t';
            out_ += indent;
        } else {
            out_ += ' ';
        }
    }
    void endLine(bool expanded) { out_ += expanded ? '\n' : ';'; }
    // A declaration ends with ";" in both layouts.
    void endDeclaration(bool expanded) { out_ += expanded ? ";\n" : ";"; }
    void appendProperty(const std::string& name, const Variant& value, const std::string& indent,
                        bool& expanded);
    void appendRecordProperty(const std::string& name, const Record* value,
                              const std::string& indent, bool& expanded);
    // The value text after "=", or false for a value written as a bare declaration.
    bool appendValue(const Variant& value);

    std::string& out_;
    const bool compress_;
};

bool RecordTextWriter::write(const Record& record, bool writeHeader, const std::string& indent) {
    if (!record.isValid()) return false;
    const bool hasChildren = record.count() > 0;
    bool expanded = hasChildren || !compress_;
    if (writeHeader) {
        out_ += indent;
        appendName(record.keyword(), false);
        out_ += '{';
        if (expanded) out_ += '\n';
    }
    const auto first = record.const_property_begin();
    for (auto it = first; !it.atEnd(); ++it) {
        appendProperty(it.name(), it.value(), indent, expanded);
    }
    if (hasChildren) {
        if (compress_ && !first.atEnd()) out_ += '\n';
        const std::string childIndent = indent + '\t';
        for (unsigned i = 0, n = record.count(); i < n; ++i) {
            SiblingPrefetch::ahead(record, i, n);
            write(record.const_at(i), true, childIndent);
        }
    }
    if (expanded) out_ += indent;
    out_ += "}\n";
    return true;
}

void RecordTextWriter::appendProperty(const std::string& name, const Variant& value,
                                      const std::string& indent, bool& expanded) {
    const DATA_TYPE kind = value.type();
    if (kind == TYPE_RECORD) {
        appendRecordProperty(name, value.toRecord(), indent, expanded);
        return;
    }
    const char* keyword = recordTextKeywordOf(kind);
    if (keyword == nullptr) return;  // kinds the text form does not carry
    beginLine(indent, expanded);
    out_ += keyword;
    out_ += ' ';
    appendName(name, true);
    const std::size_t declarationEnd = out_.size();
    out_ += '=';
    if (appendValue(value)) {
        endLine(expanded);
    } else {
        out_.resize(declarationEnd);
        endDeclaration(expanded);
    }
}

void RecordTextWriter::appendRecordProperty(const std::string& name, const Record* value,
                                            const std::string& indent, bool& expanded) {
    if (value == nullptr || !value->isValid()) {
        beginLine(indent, expanded);
        out_ += "record ";
        appendName(name, true);
        endDeclaration(expanded);
        return;
    }
    const bool quotedName = recordTextNeedsQuotes(name) || name.empty();
    if (compress_ && value->count() == 0 && value->propertyCount() == 0) {
        beginLine(indent, expanded);
        out_ += "record ";
        appendName(name, true);
        out_ += '=';
        appendQuoted(out_, value->keyword(), '\'');
        out_ += "{}";
        if (expanded) {
            out_ += '\n';
        } else if (!quotedName) {
            out_ += ';';
        }
        return;
    }
    if (!expanded) out_ += '\n';
    out_ += '\t';
    out_ += indent;
    out_ += "record ";
    appendName(name, true);
    out_ += '=';
    appendQuoted(out_, value->keyword(), '\'');
    out_ += " {\n";
    write(*value, false, indent + '\t');
    expanded = true;
}

bool RecordTextWriter::appendValue(const Variant& variant) {
    const Variant::Value& v = variant.const_value();
    switch (variant.type()) {
        case TYPE_CHAR:
            appendInteger(out_, static_cast<int>(static_cast<signed char>(v.c)));
            return true;
        case TYPE_BYTE:
            appendInteger(out_, static_cast<int>(v.b));
            return true;
        case TYPE_UINT16:
            appendInteger(out_, static_cast<int>(v.u16));
            return true;
        case TYPE_INT16:
            appendInteger(out_, static_cast<int>(v.i16));
            return true;
        case TYPE_INT32:
        case TYPE_DATE:
        case TYPE_TIME:
        case TYPE_ENUM:
            appendInteger(out_, v.i32);
            return true;
        case TYPE_UINT32:
            appendInteger(out_, v.u32);
            return true;
        case TYPE_UINT64:
            appendInteger(out_, v.u64);
            return true;
        case TYPE_INT64:
        case TYPE_DATETIME:
            appendInteger(out_, v.i64);
            return true;
        case TYPE_BOOL:
            out_ += v.b != 0 ? "true" : "false";
            return true;
        case TYPE_DOUBLE:
            appendFloating(out_, v.d);
            return true;
        case TYPE_FLOAT:
            appendFloating(out_, v.f);
            return true;
        case TYPE_STR:
            if (v.str == nullptr || v.str->empty()) return false;
            appendQuoted(out_, *v.str, '"');
            return true;
        case TYPE_WSTR: {
            if (v.wstr == nullptr || v.wstr->empty()) return false;
            std::string local;
            unicodeToAnsi(*v.wstr, local);
            appendQuoted(out_, local, '"');
            return true;
        }
        case TYPE_BYTEARRAY: {
            if (v.bytes == nullptr || !v.bytes->isValid()) return false;
            std::string text;
            Base64Encode(v.bytes->getBuffer(), v.bytes->getLength(), text);
            out_ += '"';
            out_ += text;
            out_ += '"';
            return true;
        }
        case TYPE_TABLE: {
            if (v.table == nullptr || !v.table->hasData()) return false;
            ByteArray form;
            if (!v.table->write(form)) return false;
            std::string text;
            Base64Encode(form.getBuffer(), form.getLength(), text);
            out_ += '"';
            out_ += text;
            out_ += '"';
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool Record::__writeToStringWithCompress(std::string& out, bool writeHeader,
                                         const std::string& indent) const {
    return RecordTextWriter(out, true).write(*this, writeHeader, indent);
}

bool Record::__writeToString(std::string& out, bool writeHeader, const std::string& indent) const {
    return RecordTextWriter(out, false).write(*this, writeHeader, indent);
}

bool Record::writeToString(std::string& out) const {
    return __writeToStringWithCompress(out, true, std::string());
}

}  // namespace kiv::data
