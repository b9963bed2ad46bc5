#pragma once
// The container interface of drawings and sets.

#include <string>
#include <vector>

namespace kx {

class Data;
class DbObject;
class DbObjectReader;
class Model;

// What holds drawing objects: counts, lookups by id, naming and the notices of its members.
class IObjectContainer {
public:
    virtual ~IObjectContainer() = default;

    virtual int count() const = 0;
    // Creates objects from a data tree, as in paste.
    virtual bool append(const Data& data, std::vector<DbObjectReader>& added) = 0;
    virtual bool append(DbObject* object, bool autoName) = 0;
    virtual const DbObject* find(const std::string& id) const = 0;
    virtual DbObject* find(const std::string& id) = 0;
    virtual bool find(const std::string& id, DbObjectReader& out) const = 0;
    virtual DbObject* at(int index) = 0;
    virtual const DbObject* at(int index) const = 0;
    // The prefix followed by the smallest number not used as an id; false for an empty prefix.
    virtual bool makeObjectName(const std::string& prefix, std::string& name) = 0;
    virtual Model* model() const = 0;
    // The drawing or set that is the container.
    virtual DbObject* object() const = 0;
    virtual void onObjectAdded(DbObject* object) = 0;
    virtual void onObjectRemoved(DbObject* object) = 0;
    // An empty id unregisters the object; an id of another object is refused.
    virtual bool onRequestChangeObjectId(DbObject* object, const std::string& id) = 0;
    virtual void onIndexChanged(DbObject* object, int index) = 0;
};

}  // namespace kx
