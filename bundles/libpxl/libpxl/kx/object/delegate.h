#pragma once
// Where a delegated member of an object goes.

#include <string>

#include "kx/value/objectref.h"

namespace kx {

// The target object (weakly held) and the service of it that receives the delegated call.
class Delegate {
public:
    // Without arguments: no object under an empty member name.
    explicit Delegate(const DbObject* target = nullptr, const std::string& method = std::string())
        : object_(target), method_(method) {}

    const DbObjectReader& object() const { return object_; }
    const std::string& method() const { return method_; }

private:
    DbObjectReader object_;
    std::string method_;
};

}  // namespace kx
