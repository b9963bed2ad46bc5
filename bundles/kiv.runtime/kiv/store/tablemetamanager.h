#pragma once
// The process-wide registry of value types and meta definitions, loading feature files on demand.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "kiv/store/metadefine.h"
#include "kiv/store/metanamespace.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivcommon/api.h"

namespace kiv {

class BCustomMetaDefineScopeObject;
namespace data {
class Record;
}

class KIV_API BTableMetaManager {
public:
    BTableMetaManager();
    ~BTableMetaManager();
    BTableMetaManager(const BTableMetaManager&) = delete;
    BTableMetaManager& operator=(const BTableMetaManager&) = delete;

    const BTableMetaMetaDefine& getMetaMetaDefine(const std::wstring& id);
    const BTableMetaMetaDefine& getMetaMetaDefine(const std::string& id);
    const BMetaDefine& getMetaDefine(const std::wstring& id);
    const BMetaDefine& getMetaDefine(const std::string& id);
    // The dynamic meta definition of the id, built or rebuilt from the record.
    const BMetaDefine& createMetaDefine(const std::wstring& id, const data::Record& record,
                                        bool& loaded);

    // Registers a value type under a one-segment id, replacing what is there.
    bool add(const std::wstring& id, std::unique_ptr<BTableMetaMetaDefine> valueType);
    // Loads definitions from a record under a prefix no tree knows yet.
    bool loadFromRecord(const std::wstring& prefix, const data::Record& record);

    std::recursive_mutex& mutex() { return m_mutex; }
    // False once the manager of the process is being destroyed.
    static bool isAlive() { return s_alive.load(); }

private:
    friend class BCustomMetaDefineScope;

    // The registered scope of the id, or null.
    BCustomMetaDefineScopeObject* getScope(const std::wstring& id);
    // The registered scope of the id with one more share taken under the lock, or null.
    BCustomMetaDefineScopeObject* shareScope(const std::wstring& id);
    bool registerCustomMetaDefine(BCustomMetaDefineScopeObject& scope);
    bool unregisterCustomMetaDefine(BCustomMetaDefineScopeObject& scope);
    // The scope that the part of the id before its first "." names, with the rest; null when
    // no registered scope has that id.
    BCustomMetaDefineScopeObject* scopeOf(const std::wstring& id, std::wstring& rest);

    using ValueTypeNode = BMetaNamespace<BTableMetaMetaDefine>;
    using MetaNode = BMetaNamespace<BMetaDefine>;

    bool loadFeatureDefine(const std::wstring& featureId, bool& valueTypesAdded, bool& metasAdded);
    void loadSections(const std::wstring& prefix, const data::Record& record, bool& valueTypesAdded,
                      bool& metasAdded);
    // The feature id an unknown id would be loaded from; false when there is none.
    static bool featureIdOf(const std::wstring& id, std::wstring& featureId);

    static constexpr std::size_t kMaxLoadDepth = 512;

    static std::atomic<bool> s_alive;

    std::recursive_mutex m_mutex;
    std::map<std::wstring, BCustomMetaDefineScopeObject*> m_scopes;
    // The feature files being read on this lock's holder, innermost last.
    std::set<std::wstring> m_loading;
    // Feature ids without a file, valid while the resource folders stay as they were.
    std::set<std::wstring> m_missing;
    uint64_t m_missingGeneration = 0;
    ValueTypeNode m_valueTypes;
    MetaNode m_metas;
};

// The manager of the process, made while the runtime library loads.
KIV_API BTableMetaManager& getMetaManager();

}  // namespace kiv
