#pragma once
// A component class id, and the creation of components by id.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

class IComponent;
namespace data {
class Record;
}  // namespace data

// A class id handle; an id beginning with ':' is the resource url of a module.
class KIV_API ComponentInfo {
public:
    ComponentInfo() = default;
    ComponentInfo(const char* id) : id_(id ? id : "") {}  // NOLINT(google-explicit-constructor)
    ComponentInfo(const std::string& id) : id_(id) {}     // NOLINT(google-explicit-constructor)
    ComponentInfo(const ComponentInfo& other) = default;
    // Ignored when this is the nil instance.
    ComponentInfo& operator=(const ComponentInfo& other);

    static ComponentInfo& nil();

    const std::string& instanceClassName() const { return id_; }
    bool isValid() const { return !id_.empty(); }
    // A component of the class (or module) under `parent`; the nil instance creates nothing.
    IComponent* create(IComponent* parent) const;
    static IComponent* createBy(const std::string& id, IComponent* parent);
    static IComponent* createBy(const std::wstring& id, IComponent* parent);

    bool writeAsProperty(const std::string& name, data::Record& record) const;
    bool readAsProperty(const std::string& name, const data::Record& record);

private:
    std::string id_;
};

// Creates a component by class id, module resource url (":alias/path"), module id ("m:" and a
// dotted id) or module file path (ending in ".jm"); null when nothing could be created.
KIV_API IComponent* createComponent(const std::string& id, IComponent* parent);
KIV_API IComponent* createComponent(const std::wstring& id, IComponent* parent);
// True for a module resource url (":alias/path"), module id ("m:...") or module file path
// (ending in ".jm").
KIV_API bool isModuleId(const std::string& id);

}  // namespace kiv
