#pragma once
// Custom scopes: named, shared containers of private value types and meta definitions; a
// registered scope makes them reachable through the meta manager as "<scope id>.<name>".

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "kiv/store/custommetadefine.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// The shared state of a scope, destroyed with its last handle.
class BCustomMetaDefineScopeObject {
public:
    explicit BCustomMetaDefineScopeObject(const std::wstring& id) : m_id(id) {}

    const std::wstring& id() const { return m_id; }
    bool isRegistered() const { return m_registered; }
    const BTableMetaMetaDefine* valueType(const std::wstring& name) const;
    const BCustomMetaDefine* metaDefine(const std::wstring& name) const;
    const std::map<std::wstring, std::unique_ptr<BCustomMetaDefine>>& metaDefines() const {
        return m_metas;
    }

private:
    friend class BCustomMetaDefineScope;
    friend class BTableMetaManager;

    std::wstring m_id;
    std::map<std::wstring, std::unique_ptr<BTableMetaMetaDefine>> m_valueTypes;
    std::map<std::wstring, std::unique_ptr<BCustomMetaDefine>> m_metas;
    std::atomic<int> m_shareCount{1};
    std::atomic<bool> m_registered{false};
};

// A handle on a scope object, or on none.
class KIV_API BCustomMetaDefineScope {
public:
    // A handle without scope object; the argument is not used.
    explicit BCustomMetaDefineScope(const std::wstring& = std::wstring());
    // Shares the object (none for null).
    explicit BCustomMetaDefineScope(BCustomMetaDefineScopeObject* object);
    BCustomMetaDefineScope(const BCustomMetaDefineScope& other);
    BCustomMetaDefineScope& operator=(const BCustomMetaDefineScope& other);
    ~BCustomMetaDefineScope();

    // Shares the registered scope of the id, else a new unregistered one.
    void setId(const std::wstring& id);
    void registerScope();
    // Destroys every definition; id and registration stay.
    void clear();
    const std::wstring& id() const;
    bool isRegistered() const;

    // Adds a private value type, or reloads the one of that name.
    bool setMetaMetaDefine(const data::Record& record);
    bool removeMetaMetaDefine(const std::wstring& name);
    BCustomMetaDefine& create(const std::wstring& name);
    // A meta definition from a "meta" record; nil without fields or on a bad field.
    BCustomMetaDefine& create(const data::Record& record);
    const BTableMetaMetaDefine& getMetaMetaDefine(const std::wstring& name) const;
    const BMetaDefine& getMetaDefine(const std::wstring& name) const;
    // A whole scope from its "metadefine" record; a registered scope of that id is shared.
    bool load(const data::Record& record);
    int metaDefineCount() const;

    const BCustomMetaDefineScopeObject* object() const { return m_object; }

private:
    void share(BCustomMetaDefineScopeObject* object);
    void release();

    BCustomMetaDefineScopeObject* m_object = nullptr;
};

}  // namespace kiv
