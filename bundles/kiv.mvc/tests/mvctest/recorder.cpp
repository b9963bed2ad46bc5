#include "mvctest/recorder.h"

#include <QString>

#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace kiv::mvctest {

std::string describeComponent(IComponent* component) {
    return component != nullptr ? component->metaObject().componentClass() : "null";
}

std::string valueText(const data::Variant& value) {
    if (!value.isValid() || !value.isValueValid()) return "none";
    const data::Variant::Value& v = value.const_value();
    switch (value.type()) {
        case type::TYPE_BOOL:
            return v.bl ? "1" : "0";
        case type::TYPE_INT32:
            return std::to_string(v.i32);
        case type::TYPE_INT64:
            return std::to_string(v.i64);
        case type::TYPE_DOUBLE:
            return QString::number(v.d).toStdString();
        case type::TYPE_STR:
            return *v.str;
        case type::TYPE_WSTR:
            return QString::fromStdWString(*v.wstr).toStdString();
        case type::TYPE_RECORD:
            return "{" + v.record->keyword() + "}";
        default:
            return "kind " + std::to_string(static_cast<int>(value.type()));
    }
}

}  // namespace kiv::mvctest
