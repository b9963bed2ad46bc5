#pragma once
// PxlDataSourceImpl ("kiv.dkmview1.PxlDataSource"): registered with the graphics library under
// its data definition's name, it hands the subscribed fields of each kernel frame to the bound
// drawing variables, and passes writes and history queries of the drawings to the kernel: to
// the model server when one is set, else to the model client.

#include <set>
#include <string>
#include <vector>

#include "kiv.dkmview1/ipxldatasource.h"
#include "kiv.dkmview1/pxl.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmview1 {

class PxlDataSourceImpl : public IPxlDataSource, public kx::IDataSource {
public:
    PxlDataSourceImpl(MetaObject* meta, IComponent* parent);
    ~PxlDataSourceImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // kiv::dkmview1::IPxlDataSource
    RESULT setModelServer(IComponent* server) override;
    RESULT setModelClient(IComponent* client) override;
    RESULT updateFromFrame(IComponent* frame) override;
    RESULT setDataDefine(IComponent* define) override;
    RESULT onQueryResult(unsigned long long queryId, const data::Record& rows) override;

    // kx::IDataSource
    void subscribe(const std::vector<std::string>& names) override;
    void unsubscribe(const std::vector<std::string>& names) override;
    void requestSet(const std::string& field, const kx::Variable& value, long long time) override;
    void requestQuery(unsigned long long queryId, const std::vector<std::string>& names,
                      long long from, long long to) override;

    bool isRegistered() const { return registered_; }
    const std::set<std::string>& subscribedFields() const { return subscribedFields_; }

private:
    // The field as the registered definition describes it, or null.
    const Field* writableField(const std::string& name) const;

    ComponentWeakHandle modelServer_;
    ComponentWeakHandle modelClient_;
    std::set<std::string> subscribedFields_;
    bool registered_ = false;
};

}  // namespace kiv::dkmview1
