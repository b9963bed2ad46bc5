#include "kx/data/datavar.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/data/number_text.h"

namespace kx {

DataVar DataVar::noneValue_;

const std::string& nil_string() {
    static const std::string empty;
    return empty;
}

namespace {

long long truncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

const char* textEnd(const std::string& s) {
    return s.data() + s.size();
}

}  // namespace

DataVar::DataVar(const DataVar& other) {
    value_.i = 0;
    copy(other);
}

DataVar::DataVar(const std::string& text) : type_(DT_STRING) {
    value_.s = new std::string(text);
}

DataVar::DataVar(const std::string& code, bool) : type_(DT_CODE) {
    value_.s = new std::string(code);
}

DataVar::DataVar(const char* text) : type_(DT_STRING) {
    value_.s = new std::string(text ? text : "");
}

DataVar::DataVar(const char* code, bool) : type_(DT_CODE) {
    value_.s = new std::string(code ? code : "");
}

DataVar::DataVar(const Data& node) : type_(DT_DATA) {
    value_.d = node.isValid() ? node.clone() : nullptr;
}

DataVar::DataVar(const DataRef& ref) : type_(DT_DATAREF) {
    Data& node = ref.data();
    value_.d = node.isValid() ? &node : nullptr;
}

DataVar::~DataVar() {
    freePayload();
}

DataVar& DataVar::operator=(const DataVar& other) {
    copy(other);
    return *this;
}

void DataVar::freePayload() {
    switch (type_) {
        case DT_STRING:
        case DT_CODE:
            delete value_.s;
            break;
        case DT_DATA:
            Data::release(value_.d);
            break;
        default:
            break;
    }
    value_.i = 0;
}

bool DataVar::copy(const DataVar& other) {
    if (!isValid()) return false;
    if (&other == this) return true;
    // Build the copy first: other may live inside the subtree this value is about to free.
    const DataType type = other.type_;
    Value fresh = other.value_;
    switch (type) {
        case DT_STRING:
        case DT_CODE:
            fresh.s = other.value_.s ? new std::string(*other.value_.s) : nullptr;
            break;
        case DT_DATA:
            fresh.d = other.value_.d ? other.value_.d->clone() : nullptr;
            break;
        default:
            break;
    }
    freePayload();
    type_ = type;
    value_ = fresh;
    return true;
}

void DataVar::setText(const std::string& text, DataType type) {
    if (!isValid()) return;
    if ((type_ == DT_STRING || type_ == DT_CODE) && value_.s) {
        if (value_.s != &text) *value_.s = text;
        type_ = type;
        return;
    }
    std::string* fresh = new std::string(text);
    freePayload();
    value_.s = fresh;
    type_ = type;
}

void DataVar::set(const std::string& text) {
    setText(text, DT_STRING);
}

void DataVar::set(const char* text) {
    setText(text ? std::string(text) : std::string(), DT_STRING);
}

void DataVar::setCode(const std::string& code) {
    setText(code, DT_CODE);
}

void DataVar::setCode(const char* code) {
    setText(code ? std::string(code) : std::string(), DT_CODE);
}

void DataVar::set(long long v) {
    if (!isValid()) return;
    freePayload();
    type_ = DT_INT;
    value_.i = v;
}

void DataVar::set(double v) {
    if (!isValid()) return;
    freePayload();
    type_ = DT_REAL;
    value_.r = v;
}

void DataVar::set(bool v) {
    if (!isValid()) return;
    freePayload();
    type_ = DT_BOOL;
    value_.b = v;
}

void DataVar::set(const Data& node) {
    if (!isValid()) return;
    Data* fresh = node.isValid() ? node.clone() : nullptr;
    freePayload();
    type_ = DT_DATA;
    value_.d = fresh;
}

void DataVar::set(const DataRef& ref) {
    if (!isValid()) return;
    Data& node = ref.data();
    freePayload();
    type_ = DT_DATAREF;
    value_.d = node.isValid() ? &node : nullptr;
}

void DataVar::init(DataType type) {
    if (!isValid()) return;
    freePayload();
    switch (type) {
        case DT_STRING:
        case DT_CODE:
            value_.s = new std::string();
            break;
        case DT_DATA:
            value_.d = new Data();
            break;
        case DT_INT:
        case DT_BOOL:
        case DT_REAL:
        case DT_DATAREF:
            break;
        default:
            type = DT_NONE;
            break;
    }
    type_ = type;
}

void DataVar::clear() {
    if (!isValid()) return;
    freePayload();
    type_ = DT_NONE;
}

void DataVar::attach(DataVar& other) {
    if (!isValid() || &other == this) return;
    freePayload();
    type_ = other.type_;
    value_ = other.value_;
}

void DataVar::attach(DataType type, Value payload) {
    if (!isValid()) return;
    freePayload();
    type_ = type;
    value_ = payload;
}

void DataVar::detach() {
    if (!isValid()) return;
    value_.i = 0;
    type_ = DT_NONE;
}

void DataVar::detach(DataVar& target) {
    if (!isValid() || &target == this) return;
    if (!target.isValid()) {
        freePayload();
    } else {
        target.freePayload();
        target.type_ = type_;
        target.value_ = value_;
        value_.i = 0;
    }
    type_ = DT_NONE;
}

void DataVar::swap(DataVar& other) {
    if (!isValid() || !other.isValid()) return;
    std::swap(type_, other.type_);
    std::swap(value_, other.value_);
}

DataVar& DataVar::none() {
    return noneValue_;
}

long long DataVar::toInt() const {
    switch (type_) {
        case DT_INT:
            return value_.i;
        case DT_BOOL:
            return value_.b ? 1 : 0;
        case DT_REAL:
            return truncateToInt(value_.r);
        case DT_STRING:
            return value_.s ? numtext::atoiClamped(value_.s->data(), textEnd(*value_.s)) : 0;
        default:
            return 0;
    }
}

double DataVar::toReal() const {
    switch (type_) {
        case DT_INT:
            return static_cast<double>(value_.i);
        case DT_BOOL:
            return value_.b ? 1.0 : 0.0;
        case DT_REAL:
            return value_.r;
        case DT_STRING:
            return value_.s ? numtext::atofDecimal(value_.s->data(), textEnd(*value_.s)) : 0.0;
        default:
            return 0.0;
    }
}

bool DataVar::toBool() const {
    switch (type_) {
        case DT_INT:
            return value_.i != 0;
        case DT_BOOL:
            return value_.b;
        case DT_REAL:
            return value_.r > 0;
        case DT_STRING:
            return value_.s && (*value_.s == "true" || *value_.s == "1");
        default:
            return false;
    }
}

const std::string& DataVar::toString() const {
    const std::string* text = toStringPtr();
    return text ? *text : nil_string();
}

const std::string* DataVar::toStringPtr() const {
    return (type_ == DT_STRING || type_ == DT_CODE) ? value_.s : nullptr;
}

Data* DataVar::toDataPtr() const {
    return type_ == DT_DATA ? value_.d : nullptr;
}

DataVar::operator Data&() const {
    if (type_ == DT_DATA && value_.d) return *value_.d;
    return Data::none();
}

DataVar::operator DataRef() const {
    if ((type_ == DT_DATA || type_ == DT_DATAREF) && value_.d) return DataRef(*value_.d);
    return DataRef();
}

bool DataVar::get(long long& out) const {
    switch (type_) {
        case DT_INT:
        case DT_BOOL:
        case DT_REAL:
        case DT_STRING:
            out = toInt();
            return true;
        default:
            return false;
    }
}

bool DataVar::get(double& out) const {
    switch (type_) {
        case DT_INT:
        case DT_BOOL:
        case DT_REAL:
        case DT_STRING:
            out = toReal();
            return true;
        default:
            return false;
    }
}

bool DataVar::get(bool& out) const {
    switch (type_) {
        case DT_INT:
            out = value_.i != 0;
            return true;
        case DT_BOOL:
            out = value_.b;
            return true;
        case DT_REAL:
            out = value_.r != 0;  // not-a-number counts as true
            return true;
        case DT_STRING: {
            if (!value_.s) return false;
            const std::string& s = *value_.s;
            if (s == "true" || s == "1") {
                out = true;
                return true;
            }
            if (s == "false" || s == "0") {
                out = false;
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

bool DataVar::get(std::string& out) const {
    switch (type_) {
        case DT_INT:
            out.clear();
            numtext::appendInt(out, value_.i);
            return true;
        case DT_BOOL:
            out = value_.b ? "1" : "0";
            return true;
        case DT_REAL:
            out = numtext::formatFixed(value_.r);
            return true;
        case DT_STRING:
        case DT_CODE:
            out = toString();
            return true;
        default:
            return false;
    }
}

bool DataVar::get(std::wstring& out) const {
    std::string narrow;
    if (!get(narrow)) return false;
    out = toWString(narrow);
    return true;
}

bool DataVar::get(Data& out) const {
    if (type_ != DT_DATA || !value_.d) return false;
    return out.copyFrom(*value_.d, true);
}

bool DataVar::get(DataRef& out) const {
    if (type_ == DT_DATA) {
        if (!value_.d) return false;
        out = *value_.d;
        return true;
    }
    if (type_ == DT_DATAREF) {
        if (value_.d) {
            out = *value_.d;
        } else {
            out.reset();
        }
        return true;
    }
    return false;
}

bool DataVar::getCode(std::string& out) const {
    if (type_ != DT_CODE) return false;
    out = toString();
    return true;
}

bool DataVar::fromString(const std::string& text, DataType type) {
    if (!isValid() && (type == DT_INT || type == DT_BOOL)) return true;
    const char* begin = text.data();
    const char* end = begin + text.size();
    switch (type) {
        case DT_INT: {
            long long v = 0;
            if (!text.empty()) {
                if (text[0] == '#') {
                    // Hexadecimal colour style: an unsigned 32-bit number.
                    std::string digits = text.substr(1);
                    char* stop = nullptr;
                    unsigned long long hex = std::strtoull(digits.c_str(), &stop, 16);
                    if (stop == digits.c_str()) return false;
                    v = static_cast<unsigned int>(hex);
                } else if (!numtext::readInt64(begin, end, v)) {
                    return false;
                }
            }
            set(v);
            return true;
        }
        case DT_BOOL:
            set(text == "true" || text == "1");
            return true;
        case DT_REAL: {
            double v = 0;
            if (!numtext::readReal(begin, end, v)) return false;
            set(v);
            return true;
        }
        case DT_STRING:
            set(text);
            return true;
        case DT_CODE:
            setCode(text);
            return true;
        default:
            return false;
    }
}

long long DataVar::compare(const DataVar& other) const {
    const DataType a = type_;
    const DataType b = other.type_;
    if (a == DT_INT && b == DT_INT) {
        long long difference = 0;
        if (__builtin_sub_overflow(value_.i, other.value_.i, &difference)) {
            return value_.i < other.value_.i ? -1 : 1;
        }
        return difference;
    }
    if (a == DT_BOOL && b == DT_BOOL) return int(value_.b) - int(other.value_.b);
    const bool aNumber = a == DT_INT || a == DT_REAL;
    const bool bNumber = b == DT_INT || b == DT_REAL;
    if (aNumber && bNumber) {
        const double d = toReal() - other.toReal();
        if (d >= 1e-11) return 1;
        if (d < -1e-11) return -1;
        return 0;
    }
    if ((a == DT_STRING && b == DT_STRING) || (a == DT_CODE && b == DT_CODE)) {
        if (!value_.s || !other.value_.s) return -1;
        return value_.s->compare(*other.value_.s);
    }
    if ((a == DT_DATA && b == DT_DATA) || (a == DT_DATAREF && b == DT_DATAREF)) {
        if (!value_.d || !other.value_.d) return -1;
        return value_.d->as(*other.value_.d) ? 0 : -1;
    }
    return -1;
}

}  // namespace kx
