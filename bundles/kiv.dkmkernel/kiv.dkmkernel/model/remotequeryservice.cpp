/*
 * Answers a remote history query by running a stored function into the caller's record. The
 * constructor describes the one procedure in a MetaObject, takes a reference on it and only then
 * creates the runtime data over it. The destructor goes the other way: the runtime data is
 * released before that reference is dropped.
 */
#include "kiv.dkmkernel/model/remotequeryservice.h"

#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kClass = "kiv.dkmkernel.RemoteQueryService";

}  // namespace

RemoteQueryService::RemoteQueryService(Query query)
    : meta_(new MetaObject(nullptr, kClass, kClass, nullptr, false)), query_(std::move(query)) {
    meta_->incRef();
    meta_->registerKpcCallBack(kProcedure, kKey, &RemoteQueryService::onQueryData);
    runtimeData().create(meta_, this, nullptr, false);
}

RemoteQueryService::~RemoteQueryService() {
    runtimeData().release();
    meta_->decRef();
}

RESULT RemoteQueryService::onQueryData(IComponent* component, void** args) {
    // Slots are read by position, 1 to 4 as input and 5 and 6 as output, so any other count is
    // refused before a slot is touched.
    if (ProcArgs::countOf(args) != 6) return RESULT_NONE;
    auto& self = *static_cast<RemoteQueryService*>(component);
    const auto id = *static_cast<unsigned long long*>(args[1]);
    const auto& fields = *static_cast<std::vector<std::string>*>(args[2]);
    const auto from = *static_cast<long long*>(args[3]);
    const auto to = *static_cast<long long*>(args[4]);
    *static_cast<unsigned long long*>(args[5]) = id;
    auto& rows = *static_cast<data::Record*>(args[6]);
    // With an empty function the call still returns RESULT_OK: the id is echoed and the rows stay
    // as passed in.
    if (self.query_) self.query_(fields, from, to, rows);
    return RESULT_OK;
}

}  // namespace kiv::dkmkernel
