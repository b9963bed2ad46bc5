#pragma once
// The runtime's bundle object, and the loader that turns a bundle folder into a started one.

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "kiv/component/ibundle.h"
#include "kivcommon/api.h"

namespace kiv {

struct BundleLoadContext;

// One loaded bundle: the classes, services and defines its library registers. Counted by the
// bundle map and by its class descriptions; used from the host's main thread.
class KIV_API CBundle : public IBundle {
public:
    using StartEntry = int (*)(IBundle* bundle);
    using RunEntry = int (*)(IBundle* bundle);
    using StopEntry = void (*)();

    CBundle();
    CBundle(const CBundle&) = delete;
    CBundle& operator=(const CBundle&) = delete;

    void addRef() override;
    void release() override;
    void stop() override;
    void setFolder(const std::wstring& folder) override;
    const std::wstring& folder() override;
    const std::string& name() override;
    void setName(const std::string& name) override;
    void noOperation() override;
    data::Record& description() override;
    bool addResourceDefine(const std::string& name, const std::wstring& relativePath,
                           int defineType) override;
    bool registerValue(const std::string& name, const data::Variant& value) override;
    bool registerService(const std::string& name, const std::string& key, const std::string& ps,
                         BundleServiceFunction function) override;
    BundleServiceFunction findService(const std::string& name, std::string& key,
                                      std::string& ps) override;
    RESULT callService(const std::string& name, void** args) override;
    MetaObject* registerComponent(const std::string& classId, const std::string& interfaceId,
                                  ComponentCreateFunction create, bool singleton) override;
    MetaObject* metaObject(const std::string& classId) override;
    IComponent* createComponentByName(const std::string& classId, IComponent* parent) override;
    bool setContext(void* context, void* contextData, void* contextFunctions) override;
    void* context() override;
    void* contextData() override;
    void* contextFunctions() override;
    const data::Record& enumDefine(const std::string& name) override;
    const data::Record& structDefine(const std::string& name) override;
    void setDefines(data::Record& enumDefines, data::Record& structDefines) override;
    bool run() override;

    int refCount() const { return refCount_.load(std::memory_order_relaxed); }
    // Entries of a started library; the run entry may be null.
    void setEntries(void* library, StartEntry start, StopEntry stop, RunEntry run);
    void* library() const { return library_; }
    // Empties the class dictionary: the classes leave the component factory and each class
    // description loses the dictionary's hold.
    void clearDictionary();

protected:
    ~CBundle() override;

private:
    struct Entry {
        MetaObject* meta = nullptr;
        bool inFactory = false;  // entered in the component factory by this bundle
    };
    struct Service {
        BundleServiceFunction function = nullptr;
        std::string key;
        std::string ps;
    };

    std::atomic<int> refCount_{0};
    void* context_ = nullptr;
    void* contextData_ = nullptr;
    void* contextFunctions_ = nullptr;
    std::wstring folder_;
    std::string name_;
    void* library_ = nullptr;
    std::map<std::string, Entry> dictionary_;
    std::unique_ptr<data::Record> dictionaryRecord_;
    std::unique_ptr<data::Record> defineRecord_;
    data::Record* enumDefines_;
    data::Record* structDefines_;
    StartEntry start_ = nullptr;
    StopEntry stop_ = nullptr;
    RunEntry run_ = nullptr;
    std::map<std::string, Service> services_;
};

// Loads "<root><name>/<name>.so", registers and starts the bundle and applies its description;
// null when the folder or library is missing, the name is taken, or an entry point is missing
// or fails. A refused library whose registrations are still in use stays loaded.
CBundle* loadCBundle(BundleLoadContext& context, const std::string& rootFolder,
                     const std::string& name);

}  // namespace kiv
