#pragma once
// The member behind a property name: one name-to-member function per class serves both its
// property reads and writes.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

class QFont;
class QPointF;

namespace kx {

class IAttribute;
class Variable;

class KIV_API PropertyMember {
public:
    // No member: the name is not a property of the class.
    PropertyMember() = default;
    explicit PropertyMember(double& member) : kind_(Kind::Real), member_(&member) {}
    explicit PropertyMember(int64_t& member) : kind_(Kind::Int64), member_(&member) {}
    explicit PropertyMember(long long& member) : kind_(Kind::LongLong), member_(&member) {}
    // Read as a 64-bit integer, kept in 32 bits.
    explicit PropertyMember(int32_t& member) : kind_(Kind::Int32), member_(&member) {}
    explicit PropertyMember(bool& member) : kind_(Kind::Bool), member_(&member) {}
    explicit PropertyMember(std::string& member) : kind_(Kind::Text), member_(&member) {}
    explicit PropertyMember(QFont& member) : kind_(Kind::Font), member_(&member) {}
    explicit PropertyMember(QPointF& member) : kind_(Kind::Point), member_(&member) {}
    // Pens, brushes, colours and fonts held in attributes.
    explicit PropertyMember(IAttribute& member) : kind_(Kind::Attribute), member_(&member) {}

    bool isValid() const { return kind_ != Kind::None; }
    // Converts the value into the member; false, and the member unchanged, when it does not
    // convert.
    bool store(const Variable& value) const;
    // The member's value into the variable; an attribute's value is shared. False when the
    // variable does not take it.
    bool load(Variable& value) const;

private:
    enum class Kind { None, Real, Int64, LongLong, Int32, Bool, Text, Font, Point, Attribute };

    Kind kind_ = Kind::None;
    void* member_ = nullptr;
};

}  // namespace kx
