#pragma once
// The receiver of a data source's values: drawings, inserts and data-driven entities.

#include <string>

#include "kx/source/datasource.h"

namespace kx {

class Data;
class DateTime;
class Variable;

// A drawing object that takes values and history answers from data sources.
class IDataSubscriber {
public:
    // A field the subscriber is subscribed to has a definition; name is the bound property, or
    // the field name when none is bound.
    virtual void onDataInit(const std::string& name, const IDataSource::Field& field) = 0;
    // A new value. True: taken, the model repaints. False: the cache writes the bound property.
    virtual bool onDataChanged(const std::string& field, const Variable& value,
                               const DateTime& time, char flag, const std::string& format) = 0;
    // The property a taken value shows in (a text's "text"), empty when none.
    virtual std::string takenValueProperty() const { return std::string(); }
    // The answer to a history query.
    virtual bool onDataQuery(const Data& answer) = 0;

protected:
    ~IDataSubscriber() = default;
};

}  // namespace kx
