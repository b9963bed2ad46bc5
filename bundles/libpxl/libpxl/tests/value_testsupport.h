#pragma once
// Helpers shared by the value tests: a readable spelling of data variants and a small entity.

#include <string>

#include "kx/data/data.h"
#include "kx/entity/entity.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"

namespace valuetest {

// "i:5", "r:1.5", "b:1", "s:text", "c:code", "{key=...;key=...}" for subtrees, "-" for none.
inline std::string describe(const kx::DataVar& var) {
    switch (var.type()) {
        case kx::DT_INT:
            return "i:" + std::to_string(var.toInt());
        case kx::DT_BOOL:
            return var.toBool() ? "b:1" : "b:0";
        case kx::DT_REAL: {
            std::string text;
            var.get(text);
            while (!text.empty() && text.back() == '0') text.pop_back();
            if (!text.empty() && text.back() == '.') text.pop_back();
            return "r:" + text;
        }
        case kx::DT_STRING:
            return "s:" + var.toString();
        case kx::DT_CODE:
            return "c:" + var.toString();
        case kx::DT_DATA: {
            const kx::Data& node = var;
            std::string text = "{";
            for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
                if (text.size() > 1) text += ';';
                text += it->first + "=" + describe(it->second);
            }
            return text + "}";
        }
        case kx::DT_DATAREF:
            return "ref";
        default:
            return "-";
    }
}

// An entity with fixed bounds.
class BoxEntity : public kx::DbEntity {
public:
    explicit BoxEntity(const QRectF& bounds) : bounds_(bounds) {}

protected:
    bool onGetBoundRect(QRectF& rect) const override {
        rect = bounds_;
        return true;
    }

private:
    QRectF bounds_;
};

// An object that is not an entity.
class PlainObject : public kx::DbObject {};

}  // namespace valuetest
