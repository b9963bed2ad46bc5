#include "kiv/data/namedvariant.h"

#include "kiv/data/record.h"

namespace kiv::data {

NamedVariant::NamedVariant(const std::string& name) : m_name(name) {}

NamedVariant::NamedVariant(const std::string& name, const Variant& value)
    : m_name(name), m_type(value.type()), m_value(value) {}

NamedVariant::NamedVariant(const NamedVariant& other)
    : m_name(other.m_name), m_type(other.m_value.type()), m_value(other.m_value) {}

NamedVariant::~NamedVariant() {
    m_value.clear();
}

NamedVariant& NamedVariant::operator=(const NamedVariant& other) {
    if (&other == this) return *this;
    m_name = other.m_name;
    m_value.copyFrom(other.m_value);
    m_type = other.m_value.type();
    return *this;
}

NamedVariant& NamedVariant::operator=(const Variant& value) {
    m_value.copyFrom(value);
    m_type = value.type();
    return *this;
}

bool NamedVariant::writeAsProperty(const char* base, Record& record) const {
    const std::string prefix(base != nullptr ? base : "");
    record.setValueByName(prefix + "_n", m_name, true);
    record.setValueByName(prefix + "_v", m_value, true);
    return true;
}

bool NamedVariant::readAsProperty(const char* base, const Record& record) {
    const std::string prefix(base != nullptr ? base : "");
    if (!record.getValueByName(prefix + "_n", m_name)) return false;
    return record.getValueByName(prefix + "_v", m_value);
}

}  // namespace kiv::data
