/*
 * Answers the storage list procedure from a plain vector that the test fills in. The constructor
 * registers the static handler in a meta object and binds that to the component, so a call by
 * procedure name reaches the handler, which reads the vector of the instance it is given.
 */
#pragma once
// A storage server for the web data device's tests: "getStorageList" answers one child per
// storage (keyword the folder name, "active" while written).

#include <string>
#include <utility>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace kivtest {

class StorageList : public kiv::BasicComponent {
public:
    StorageList() : meta_(new kiv::MetaObject(nullptr, kClass, kClass, nullptr, false)) {
        meta_->incRef();
        meta_->registerKpcCallBack(kiv::dkmcommon::kGetStorageListProcedure,
                                   kiv::dkmcommon::kGetStorageListKey, &StorageList::list);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~StorageList() override {
        runtimeData().release();
        meta_->decRef();
    }

    // Read at each call without a lock, so fill it before another thread can ask.
    std::vector<std::pair<std::string, bool>> storages;

private:
    static constexpr const char* kClass = "kivtest.StorageList";
    // The answer goes into the caller's record at args[1]: an entry {"a", true} becomes a child
    // "a" with active=true, and an empty vector adds nothing.
    static kiv::RESULT list(kiv::IComponent* c, void** args) {
        auto& out = *static_cast<kiv::data::Record*>(args[1]);
        for (const auto& [name, active] : static_cast<StorageList*>(c)->storages) {
            out.push(name).setValueByName("active", active);
        }
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
};

}  // namespace kivtest
