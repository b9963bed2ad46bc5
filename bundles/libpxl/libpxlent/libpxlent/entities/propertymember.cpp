/*
 * Moves values between a Variable and a class member held as an untyped pointer plus a kind tag.
 * The constructor sets both together, and the two switches rely on that to cast the pointer back
 * to the exact type it came from. A new kind therefore needs a constructor and a case in both
 * store and load. The member is not owned and must outlive the object, which PropertyTable ensures
 * by building a temporary one for each access.
 */
#include "libpxlent/entities/propertymember.h"

#include <QFont>
#include <QPointF>

#include "kx/value/attributes.h"
#include "kx/value/variable.h"

namespace kx {

bool PropertyMember::store(const Variable& value) const {
    switch (kind_) {
        case Kind::Real:
            return value.get(*static_cast<double*>(member_));
        case Kind::LongLong:
            return value.get(*static_cast<long long*>(member_));
        case Kind::Int64:
        case Kind::Int32: {
            // Read into a local first, so a failed conversion leaves the member alone; it also
            // serves platforms where int64_t is not long long and could not be bound directly.
            long long read = 0;
            if (!value.get(read)) return false;
            if (kind_ == Kind::Int64) {
                *static_cast<int64_t*>(member_) = read;
            } else {
                *static_cast<int32_t*>(member_) = static_cast<int32_t>(read);
            }
            return true;
        }
        case Kind::Bool:
            return value.get(*static_cast<bool*>(member_));
        case Kind::Text:
            return value.get(*static_cast<std::string*>(member_));
        case Kind::Font:
            return value.get(*static_cast<QFont*>(member_));
        case Kind::Point:
            return value.get(*static_cast<QPointF*>(member_));
        case Kind::Attribute:
            return value.get(static_cast<IAttribute*>(member_), false);
        // A default-constructed object has no member to reach and ends in false, in load as well.
        case Kind::None:
            break;
    }
    return false;
}

bool PropertyMember::load(Variable& value) const {
    switch (kind_) {
        case Kind::Real:
            value.set(*static_cast<const double*>(member_));
            return true;
        case Kind::Int64:
            // The cast names one overload of set whatever type int64_t is on the platform.
            value.set(static_cast<long long>(*static_cast<const int64_t*>(member_)));
            return true;
        case Kind::LongLong:
            value.set(*static_cast<const long long*>(member_));
            return true;
        case Kind::Int32:
            value.set(static_cast<long long>(*static_cast<const int32_t*>(member_)));
            return true;
        case Kind::Bool:
            value.set(*static_cast<const bool*>(member_));
            return true;
        case Kind::Text:
            value.set(*static_cast<const std::string*>(member_));
            return true;
        case Kind::Font:
            value.set(*static_cast<const QFont*>(member_));
            return true;
        case Kind::Point:
            value.set(*static_cast<const QPointF*>(member_));
            return true;
        case Kind::Attribute:
            // Unlike the plain kinds, which report success once set, an attribute passes on the
            // variable's own answer.
            return value.set(static_cast<const IAttribute*>(member_), true);
        case Kind::None:
            break;
    }
    return false;
}

}  // namespace kx
