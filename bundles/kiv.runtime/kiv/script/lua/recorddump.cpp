#include "kiv/script/lua/recorddump.h"

#include <cstdint>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/recordtext.h"
#include "kiv/data/variant.h"
#include "kiv/support/format.h"

namespace kiv::lua {

namespace {

bool hasSpace(const std::string& text) {
    return text.find(' ') != std::string::npos;
}

// The name as a dump line shows it: quoted when it holds a space.
std::string shownName(const std::string& name) {
    return hasSpace(name) ? "'" + name + "'" : name;
}

std::string escaped(const std::string& text) {
    std::string out;
    if (!data::escapeRecordText(text, out)) return text;
    return out;
}

// A text line: `word name="text"`, or `word name;` without text.
std::string textLine(const std::string& lead, const char* word, const std::string& name,
                     const std::string& text) {
    if (text.empty()) return formatString("%s%s %s;\n", lead.c_str(), word, name.c_str());
    return formatString("%s%s %s=\"%s\"\n", lead.c_str(), word, name.c_str(),
                        escaped(text).c_str());
}

void dumpProperty(const std::string& rawName, const data::Variant& value, std::string& out,
                  const std::string& indent) {
    const std::string lead = "\t" + indent;
    const std::string name = shownName(rawName);
    const char* n = name.c_str();
    const char* l = lead.c_str();
    switch (value.type()) {
        case type::TYPE_CHAR:
            out += formatString("%schar %s=%d\n", l, n, static_cast<int>(value.toInt8()));
            break;
        case type::TYPE_BYTE:
            out += formatString("%sbyte %s=%d\n", l, n, static_cast<int>(value.toUInt8()));
            break;
        case type::TYPE_UINT16:
            out += formatString("%suint16 %s=%d\n", l, n,
                                static_cast<int>(static_cast<uint16_t>(value.toInt16())));
            break;
        case type::TYPE_INT16:
            out += formatString("%sint16 %s=%d\n", l, n, static_cast<int>(value.toInt16()));
            break;
        case type::TYPE_UINT32:
            // The stored file format reads "int32"; the value is shown unsigned.
            out += formatString("%sint32 %s=%u\n", l, n, static_cast<uint32_t>(value.toUInt32()));
            break;
        case type::TYPE_INT32:
            out += formatString("%sint32 %s=%d\n", l, n, value.toInt32());
            break;
        case type::TYPE_UINT64:
            out +=
                formatString("%suint64 %s=%lld\n", l, n, static_cast<long long>(value.toUInt64()));
            break;
        case type::TYPE_INT64:
            out += formatString("%sint64 %s=%lld\n", l, n, value.toInt64());
            break;
        case type::TYPE_BOOL:
            out += formatString("%sbool %s=%s\n", l, n, value.toBool() ? "true" : "false");
            break;
        case type::TYPE_DOUBLE:
            out += formatString("%sdouble %s=%f\n", l, n, value.toDouble());
            break;
        case type::TYPE_FLOAT:
            out += formatString("%sfloat %s=%f\n", l, n, static_cast<double>(value.toFloat()));
            break;
        case type::TYPE_STR:
            out += textLine(lead, "string", name, value.toString());
            break;
        case type::TYPE_WSTR: {
            std::string text;
            unicodeToAnsi(value.toWString(), text);
            out += textLine(lead, "wstring", name, text);
            break;
        }
        case type::TYPE_BYTEARRAY: {
            const ByteArray* bytes = value.toByteArray();
            if (!bytes || !bytes->isValid()) {
                out += formatString("%sbytearray %s;\n", l, n);
            } else {
                out += formatString("%sbytearray %s=%d(bytes)\n", l, n,
                                    static_cast<int>(bytes->getLength()));
            }
            break;
        }
        case type::TYPE_RECORD: {
            const data::Record* held = value.toRecord();
            if (!held || !held->isValid()) {
                out += formatString("%srecord %s;\n", l, n);
            } else {
                out += formatString("%srecord %s='%s' {\n", l, n, held->keyword().c_str());
                dumpRecord(*held, out, false, indent + "\t");
            }
            break;
        }
        case type::TYPE_ENUM:
            // The value conversions refuse the enum kind: read its slot.
            out += formatString("%senum %s=%d\n", l, n, static_cast<int>(value.const_value().u32));
            break;
        case type::TYPE_TABLE:
            // The table store keeps no objects to count: every table shows as holding none.
            out += formatString("%stable %s;\n", l, n);
            break;
        case type::TYPE_DATE:
            out += formatString("%sdate %s=%d\n", l, n, value.toInt32());
            break;
        case type::TYPE_TIME:
            out += formatString("%stime %s=%d\n", l, n, value.toInt32());
            break;
        case type::TYPE_DATETIME:
            out += formatString("%sdatetime %s=%lld\n", l, n, value.toInt64());
            break;
        default:
            break;  // components, trees, references and arrays have no line
    }
}

}  // namespace

bool dumpRecord(const data::Record& record, std::string& out, bool header,
                const std::string& indent) {
    if (!record.isValid()) return false;
    if (header) {
        const std::string keyword = shownName(record.keyword());
        if (record.propertyCount() == 0 && record.count() == 0) {
            out += indent + keyword + "{}\n";
            return true;
        }
        out += indent + keyword + "{\n";
    }
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        dumpProperty(it.name(), it.value(), out, indent);
    }
    for (unsigned i = 0; i < record.count(); ++i) {
        dumpRecord(record.const_at(i), out, true, indent + "\t");
    }
    out += indent + "}\n";
    return true;
}

}  // namespace kiv::lua
