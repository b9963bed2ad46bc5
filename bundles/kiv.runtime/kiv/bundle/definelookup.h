#pragma once
// Named resources and definitions that bundles publish ("<bundle>.file.server"), found by
// name; the bundle a name belongs to is loaded on demand.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

class MetaObject;
namespace data {
class Record;
class Variant;
}  // namespace data

// The kind of definition a dotted name stands for.
enum DefineType : int32_t {
    DEFINE_UNKNOWN = 0,
    DEFINE_ENUM = 1,
    DEFINE_STRUCT = 2,
    DEFINE_FILE = 3,
    DEFINE_ICON = 4,
    DEFINE_IMAGE = 5,
    DEFINE_MODULE = 6,
    DEFINE_COMPONENT = 7,
    DEFINE_CLASS = 8,
    DEFINE_FEATURE = 9,
};

// Enters the resource define when the name is new (true); the first entry of a name stays.
KIV_API bool addResourceDefine(const std::string& name, const std::wstring& path, DefineType type);
// The name as an existing resource file first, else the resource define of that name (loading
// the bundle named by the text before the name's second '.').
KIV_API bool getResourceDefine(const std::string& name, std::wstring& path);
// The data value of that name (loading its bundle when needed), else the nil variant.
KIV_API const data::Variant& getDataResource(const std::string& name);
// The class's meta object from its bundle, null when unknown.
KIV_API const MetaObject* getMetaObject(const std::string& classId);
// Enum and struct definitions "<bundle>.<name>"; the nil record when unknown.
KIV_API const data::Record& getEnumDefine(const std::string& name);
KIV_API const data::Record& getStructDefine(const std::string& name);
// What the name stands for; DEFINE_UNKNOWN when nothing.
KIV_API DefineType getDefineType(const std::string& name);

}  // namespace kiv
