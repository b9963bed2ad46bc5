#pragma once
// The process-wide table of component classes by class id.

#include <string>
#include <unordered_map>

#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;
class MetaObject;

// Component classes by class id. Bundles enter their classes here when they register them; a
// class id that is not known yet loads the bundle named by the id (up to its last '.') through
// the bundle manager's loader entry.
class KIV_API ComponentFactory {
public:
    static ComponentFactory& instance();

    // Enters the class under its class id and holds one reference to it; false (nothing held)
    // when the id is empty or already taken.
    bool registerClass(MetaObject* meta);
    // Drops the class and its reference; false for an unknown id.
    bool unregisterClass(const std::string& classId);
    // The class, loading its bundle when needed; null when unknown.
    MetaObject* findMetaObject(const std::string& classId);
    // True when the class is registered now; never loads a bundle.
    bool isRegistered(const std::string& classId) { return find(classId) != nullptr; }
    // The live singleton of the class as it is, else a new component of the class under
    // `parent`; null when the class is unknown or cannot create.
    IComponent* createComponent(const std::string& classId, IComponent* parent);

    ComponentFactory(const ComponentFactory&) = delete;
    ComponentFactory& operator=(const ComponentFactory&) = delete;

private:
    ComponentFactory() = default;
    MetaObject* find(const std::string& classId);

    Lock lock_;
    // Hashed: every creation looks its class up here, among hundreds of ids that share their
    // bundle's prefix; nothing reads them in order.
    std::unordered_map<std::string, MetaObject*> classes_;
};

}  // namespace kiv
