#pragma once
// The handles under which one open drawing hands its objects to components and scripts: a
// number per object, issued by the drawing and looked up in its table of live objects, never
// turned back into an address. A number the table never issued, or whose object is gone,
// finds nothing; 0 stands for no object.

#include <cstddef>
#include <map>
#include <unordered_map>

#include "kivcommon/api.h"
#include "kx/value/objectref.h"

namespace kx {

class DbObject;

class KIV_API ObjectHandles {
public:
    // The object's number; the same number while the object lives; 0 for null.
    unsigned long long issue(const DbObject* object);
    // The live object issued under the number, else null.
    DbObject* find(unsigned long long handle) const;
    // Forgets the numbers whose objects are gone; returns how many are left.
    std::size_t prune();

private:
    unsigned long long next_ = 1;
    std::map<unsigned long long, DbObjectReader> objects_;
    // The number of each object issued, to find it without a scan; an entry whose reader is
    // gone (the address may belong to a new object by now) is dropped when met.
    std::unordered_map<const DbObject*, unsigned long long> numbers_;
    std::size_t pruneAt_ = 64;  // the next prune when the table grew this far
};

}  // namespace kx
