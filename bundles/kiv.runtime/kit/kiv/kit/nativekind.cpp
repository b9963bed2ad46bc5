#include "kiv/kit/nativekind.h"

namespace kiv::kit {

namespace {

const char* nameOf(NativeKind kind) {
    switch (kind) {
        case NativeKind::Unsupported:
            return "no native form";
        case NativeKind::Char:
            return "char";
        case NativeKind::Byte:
            return "byte";
        case NativeKind::Int16:
            return "int16";
        case NativeKind::UInt16:
            return "uint16";
        case NativeKind::Int32:
            return "int32";
        case NativeKind::UInt32:
            return "uint32";
        case NativeKind::Int64:
            return "int64";
        case NativeKind::UInt64:
            return "uint64";
        case NativeKind::Bool:
            return "bool";
        case NativeKind::Double:
            return "double";
        case NativeKind::Float:
            return "float";
        case NativeKind::String:
            return "string";
        case NativeKind::WString:
            return "wstring";
        case NativeKind::ByteArray:
            return "bytearray";
        case NativeKind::Record:
            return "record";
        case NativeKind::RecordRef:
            return "recordref";
        case NativeKind::Table:
            return "table";
        case NativeKind::Tree:
            return "tree";
        case NativeKind::Date:
            return "date";
        case NativeKind::Time:
            return "time";
        case NativeKind::DateTime:
            return "datetime";
        case NativeKind::Component:
            return "component";
        case NativeKind::Feature:
            return "feature";
        case NativeKind::Enum:
            return "enum";
        case NativeKind::Action:
            return "action";
        case NativeKind::Pointer:
            return "pointer";
        case NativeKind::Variant:
            return "variant";
        case NativeKind::Struct:
            return "structure";
    }
    return "?";
}

}  // namespace

std::string describeParamKind(const ParamKind& kind) {
    std::string text = kind.array ? std::string("array(") + nameOf(kind.kind) + ")"
                                  : std::string(nameOf(kind.kind));
    if (kind.kind == NativeKind::Struct && kind.structName != nullptr) {
        text += std::string(" ") + kind.structName;
    }
    return kind.output ? "out " + text : "in " + text;
}

}  // namespace kiv::kit
