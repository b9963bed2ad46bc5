#pragma once
// G3::IDict: how a value part of a sheet asks its host to resolve the reference it carries into
// the object id and the field name whose value it shows.

#include <string>

namespace G3 {

class IDict {
public:
    // True, with the id and the field, when the reference names a field of an object.
    virtual bool resolveValue(const std::wstring& reference, std::string& id,
                              std::wstring& field) const = 0;

protected:
    ~IDict() = default;
};

}  // namespace G3
