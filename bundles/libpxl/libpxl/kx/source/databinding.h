#pragma once
// Binding drawing objects' properties to data-source fields.

#include <string>

#include "kivcommon/api.h"

namespace kx {

class Data;
class IDataObserver;
class Variable;

// Binds the object by a definition with one child per property ("source", "field", optional
// "format"); an earlier binding of the object is dropped with its subscriptions. False only for
// a null object or while the data-source manager is gone.
KIV_API bool bind(IDataObserver* object, const Data& definition);
KIV_API void unbind(IDataObserver* object);
// The stored definition, or the nil node.
KIV_API const Data& findBindDefineByObject(const IDataObserver* object);
// Offers a write of a bound property to its data source; false when the write was refused. The
// nil variable offers the property's present value.
bool submitData(IDataObserver* object, const std::string& property, const Variable& value);

// While one lives on this thread, no write of a bound property goes to its source: a drawing's
// stored values as it loads.
class KIV_API StoredValuesReading {
public:
    StoredValuesReading();
    ~StoredValuesReading();
    StoredValuesReading(const StoredValuesReading&) = delete;
    StoredValuesReading& operator=(const StoredValuesReading&) = delete;
    static bool active();
};

}  // namespace kx
