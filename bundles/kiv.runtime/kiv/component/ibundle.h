#pragma once
// The contract between the runtime and a bundle library, and the information a bundle gives
// about itself.

#include <string>
#include <utility>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;
class MetaObject;
namespace data {
class Record;
class Variant;
}  // namespace data

using ComponentCreateFunction = IComponent* (*)(MetaObject* meta, IComponent* parent);
using BundleServiceFunction = RESULT (*)(void** args);

// The name a bundle gives about itself.
class BundleInfo {
public:
    BundleInfo() = default;
    explicit BundleInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    std::string name_;
};

// One loaded bundle: what its library registers and what others ask of it. The runtime's bundle
// object implements it.
class KIV_API IBundle {
public:
    virtual void addRef() = 0;
    virtual void release() = 0;
    virtual void stop() = 0;
    virtual void setFolder(const std::wstring& folder) = 0;
    virtual const std::wstring& folder() = 0;
    virtual const std::string& name() = 0;
    virtual void setName(const std::string& name) = 0;
    virtual void noOperation() = 0;
    virtual data::Record& description() = 0;
    virtual bool addResourceDefine(const std::string& name, const std::wstring& relativePath,
                                   int defineType) = 0;
    virtual bool registerValue(const std::string& name, const data::Variant& value) = 0;
    virtual bool registerService(const std::string& name, const std::string& key,
                                 const std::string& ps, BundleServiceFunction function) = 0;
    virtual BundleServiceFunction findService(const std::string& name, std::string& key,
                                              std::string& ps) = 0;
    virtual RESULT callService(const std::string& name, void** args) = 0;
    virtual MetaObject* registerComponent(const std::string& classId,
                                          const std::string& interfaceId,
                                          ComponentCreateFunction create, bool singleton) = 0;
    virtual MetaObject* metaObject(const std::string& classId) = 0;
    virtual IComponent* createComponentByName(const std::string& classId, IComponent* parent) = 0;
    virtual bool setContext(void* context, void* contextData, void* contextFunctions) = 0;
    virtual void* context() = 0;
    virtual void* contextData() = 0;
    virtual void* contextFunctions() = 0;
    virtual const data::Record& enumDefine(const std::string& name) = 0;
    virtual const data::Record& structDefine(const std::string& name) = 0;
    virtual void setDefines(data::Record& enumDefines, data::Record& structDefines) = 0;
    virtual bool run() = 0;
    virtual ~IBundle() = default;
};

}  // namespace kiv
