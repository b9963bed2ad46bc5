#pragma once
// A variant with a name.

#include <string>

#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv::data {

class Record;

// A named value; the kind field follows the value's kind on construction and assignment.
class KIV_API NamedVariant {
public:
    NamedVariant() = default;
    explicit NamedVariant(const std::string& name);
    NamedVariant(const std::string& name, const Variant& value);
    NamedVariant(const NamedVariant& other);
    ~NamedVariant();

    NamedVariant& operator=(const NamedVariant& other);
    NamedVariant& operator=(const Variant& value);

    type::DATA_TYPE type() const { return m_value.type(); }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    Variant& value() { return m_value; }
    const Variant& const_value() const { return m_value; }

    // Stores the name as "<base>_n" and the value as "<base>_v" in the record.
    bool writeAsProperty(const char* base, Record& record) const;
    // Reads both back; true only when both were found. The kind field is kept.
    bool readAsProperty(const char* base, const Record& record);

private:
    std::string m_name;
    type::DATA_TYPE m_type = type::TYPE_UNKNOW;
    Variant m_value;
};

}  // namespace kiv::data
