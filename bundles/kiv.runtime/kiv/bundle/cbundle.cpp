#include "kiv/bundle/cbundle.h"

#include "kiv/base/codepage.h"
#include "kiv/bundle/bundledefines.h"
#include "kiv/bundle/bundlelog.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "platform/fileio.h"
#include "platform/library.h"

namespace kiv {

namespace {

using data::Record;

constexpr const char* kBundleLogSource = "bundles/kiv.runtime/cbundle";

// A path below the bundle's resource folder: relative, with '/' separators and no ".." segment.
bool makeResourceRelative(const std::wstring& path, std::wstring& out) {
    out = path;
    for (wchar_t& c : out) {
        if (c == L'\\') c = L'/';
    }
    if (out.empty() || out[0] == L'/') return false;
    size_t start = 0;
    while (start <= out.size()) {
        size_t end = out.find(L'/', start);
        if (end == std::wstring::npos) end = out.size();
        if (out.compare(start, end - start, L"..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

CBundle::CBundle()
    : dictionaryRecord_(std::make_unique<Record>("ComponentDict")),
      defineRecord_(std::make_unique<Record>()),
      enumDefines_(&Record::nil()),
      structDefines_(&Record::nil()) {}

CBundle::~CBundle() {
    clearDictionary();
    if (StopEntry stop = stop_) {
        stop_ = nullptr;
        stop();
    }
    services_.clear();
    clearDictionary();
}

void CBundle::addRef() {
    refCount_.fetch_add(1, std::memory_order_relaxed);
}

void CBundle::release() {
    // Class descriptions drop their hold on whatever thread releases their last component.
    if (refCount_.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
}

void CBundle::stop() {
    clearDictionary();
    if (StopEntry stop = stop_) {
        stop_ = nullptr;
        stop();
    }
}

void CBundle::clearDictionary() {
    std::map<std::string, Entry> classes;
    classes.swap(dictionary_);
    for (auto& [classId, entry] : classes) {
        if (entry.inFactory) ComponentFactory::instance().unregisterClass(classId);
        entry.meta->decRef();
    }
}

void CBundle::setFolder(const std::wstring& folder) {
    folder_ = folder;
}

const std::wstring& CBundle::folder() {
    return folder_;
}

const std::string& CBundle::name() {
    return name_;
}

void CBundle::setName(const std::string& name) {
    name_ = name;
}

void CBundle::noOperation() {}

data::Record& CBundle::description() {
    return *dictionaryRecord_;
}

bool CBundle::addResourceDefine(const std::string& name, const std::wstring& relativePath,
                                int defineType) {
    std::wstring relative;
    if (!makeResourceRelative(relativePath, relative)) return false;
    return kiv::addResourceDefine(name_ + "." + name, folder_ + L"/resource/" + relative,
                                  static_cast<DefineType>(defineType));
}

bool CBundle::registerValue(const std::string& name, const data::Variant& value) {
    return BundleManager::instance().registerValue(name_ + "." + name, value);
}

bool CBundle::registerService(const std::string& name, const std::string& key,
                              const std::string& ps, BundleServiceFunction function) {
    return services_.emplace(name, Service{function, key, ps}).second;
}

BundleServiceFunction CBundle::findService(const std::string& name, std::string& key,
                                           std::string& ps) {
    auto found = services_.find(name);
    if (found == services_.end()) return nullptr;
    key = found->second.key;
    ps = found->second.ps;
    return found->second.function;
}

RESULT CBundle::callService(const std::string& name, void** args) {
    auto found = services_.find(name);
    if (found == services_.end() || found->second.function == nullptr) return RESULT_NO_SERVICE;
    return found->second.function(args);
}

MetaObject* CBundle::registerComponent(const std::string& classId, const std::string& interfaceId,
                                       ComponentCreateFunction create, bool singleton) {
    auto found = dictionary_.find(classId);
    if (found != dictionary_.end()) return found->second.meta;
    auto* meta = new MetaObject(this, classId, interfaceId, create, singleton);
    meta->incRef();
    const bool inFactory = ComponentFactory::instance().registerClass(meta);
    dictionary_.emplace(classId, Entry{meta, inFactory});
    return meta;
}

MetaObject* CBundle::metaObject(const std::string& classId) {
    auto found = dictionary_.find(classId);
    return found == dictionary_.end() ? nullptr : found->second.meta;
}

IComponent* CBundle::createComponentByName(const std::string& classId, IComponent* parent) {
    MetaObject* meta = metaObject(classId);
    if (meta == nullptr || meta->bundle() == nullptr || meta->isProxy()) return nullptr;
    return meta->create(parent);
}

bool CBundle::setContext(void* context, void* contextData, void* contextFunctions) {
    context_ = context;
    contextData_ = contextData;
    contextFunctions_ = contextFunctions;
    return true;
}

void* CBundle::context() {
    return context_;
}

void* CBundle::contextData() {
    return contextData_;
}

void* CBundle::contextFunctions() {
    return contextFunctions_;
}

const data::Record& CBundle::enumDefine(const std::string& name) {
    return enumDefines_->const_at(name);
}

const data::Record& CBundle::structDefine(const std::string& name) {
    return structDefines_->const_at(name);
}

void CBundle::setDefines(data::Record& enumDefines, data::Record& structDefines) {
    auto adopt = [this](Record& section) -> Record* {
        if (!section.isValid() || !section.parent().isValid()) return &Record::nil();
        if (!section.parent().takeout(section)) return &Record::nil();
        Record& kept = defineRecord_->pushWithoutClone(section);
        return kept.isValid() ? &kept : &Record::nil();
    };
    enumDefines_ = adopt(enumDefines);
    structDefines_ = adopt(structDefines);
}

bool CBundle::run() {
    return run_ != nullptr && run_(this) != 0;
}

void CBundle::setEntries(void* library, StartEntry start, StopEntry stop, RunEntry run) {
    library_ = library;
    start_ = start;
    stop_ = stop;
    run_ = run;
}

namespace {

// Takes a bundle that did not start back out of the bundle map. Its library is closed only
// when its start entry never ran: code of a library that did run may still be reachable
// through what it registered.
void refuse(CBundle* bundle, void* library, bool started) {
    const std::string name = bundle->name();
    bundle->clearDictionary();
    BundleManager::instance().unregisterBundle(name);
    if (!started) platform::closeLibrary(library);
}

}  // namespace

CBundle* loadCBundle(BundleLoadContext& context, const std::string& rootFolder,
                     const std::string& name) {
    const std::string folder = rootFolder + name;
    if (!platform::isDirectory(folder)) return nullptr;

    const std::string libraryPath = folder + "/" + name + ".so";
    void* library = platform::openLibrary(libraryPath);
    if (library == nullptr) {
        logBundleRecord(L"cbundle", 1, kBundleLogSource, 164,
                        "加载 " + libraryPath + " 失败, 原因:" + platform::libraryErrorText());
        return nullptr;
    }

    auto* bundle = new CBundle();
    std::wstring wideFolder;
    quickAnsiToUnicode(folder, wideFolder);
    bundle->setFolder(wideFolder);
    bundle->setName(name);
    if (!BundleManager::instance().registerBundle(name, bundle)) {
        bundle->release();
        platform::closeLibrary(library);
        return nullptr;
    }

    auto start =
        reinterpret_cast<CBundle::StartEntry>(platform::librarySymbol(library, "startBundle"));
    bool started = false;
    bool ok = false;
    try {
        if (start != nullptr) {
            started = true;
            ok = start(bundle) != 0 && loadBundleDefines(context, *bundle);
        }
    } catch (...) {
        // The failure reaches the caller of the lookup; the bundle does not stay half started.
        refuse(bundle, library, started);
        throw;
    }
    auto stop =
        reinterpret_cast<CBundle::StopEntry>(platform::librarySymbol(library, "stopBundle"));
    auto run = reinterpret_cast<CBundle::RunEntry>(platform::librarySymbol(library, "runBundle"));
    if (ok && stop != nullptr) {
        bundle->setEntries(library, start, stop, run);
        return bundle;
    }
    refuse(bundle, library, started);
    return nullptr;
}

}  // namespace kiv
