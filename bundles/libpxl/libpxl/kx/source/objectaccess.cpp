// Property access of drawing objects and the data-binding gate on their writes.

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/base/text.h"
#include "kx/data/data.h"
#include "kx/source/databinding.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const bindProperty = "bind";

void logAccessError(const wchar_t* format, const std::string& name) {
    logWrite(L"Attr", formatWString(format, toWString(name).c_str()), 3, true);
}

}  // namespace

void DbObject::setStatus(uint32_t mask, bool on) {
    if (on) {
        status_ = static_cast<uint16_t>(status_ | mask);
    } else {
        status_ = static_cast<uint16_t>(status_ & ~mask);
    }
}

RESULT DbObject::get(const std::string& name, Variable& value, PropertyReadReason reason) {
    if (name == bindProperty && status(StatusBound)) {
        value.set(findBindDefineByObject(this));
        return RESULT_SUCCESS;
    }
    try {
        return onGet(name, value, reason);
    } catch (...) {
        logAccessError(L"get property %s error.", name);
        return RESULT_ERROR;
    }
}

RESULT DbObject::set(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    if (name == bindProperty) {
        if (value.type() == ParameterTable::TypeData && !value.isArray()) {
            Data definition;
            value.get(definition);
            bind(this, definition);
            return RESULT_SUCCESS;
        }
        unbind(this);
        return RESULT_ERROR;
    }
    // A write the data source refused is not made.
    if (runMode() && status(StatusBound) && reason == PropertyWriteNormal &&
        !submitData(this, name, value))
        return RESULT_ERROR;
    try {
        return onSet(name, value, reason);
    } catch (...) {
        logAccessError(L"set property %s error.", name);
        return RESULT_ERROR;
    }
}

bool DbObject::submit(const std::string& name, const Variable& value) {
    if (status(StatusBound) && !submitData(this, name, value)) return false;
    if (value.isValid()) set(name, value, PropertyWriteFromData);
    return true;
}

bool DbObject::hasProperty(const std::string&) const {
    return false;
}

bool DbObject::requestModel(RequestModelAction) {
    return false;
}

std::string DbObject::className() const {
    return std::string();
}

RESULT DbObject::onGet(const std::string&, Variable&, PropertyReadReason) {
    return RESULT_UNDEFINED_PROPERTY;
}

RESULT DbObject::onSet(const std::string&, const Variable&, PropertyWriteReason) {
    return RESULT_UNDEFINED_PROPERTY;
}

}  // namespace kx
