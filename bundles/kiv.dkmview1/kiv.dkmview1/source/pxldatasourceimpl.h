#pragma once
// PxlDataSourceImpl ("kiv.dkmview1.PxlDataSource"): registered with the graphics library under
// its data definition's name, it hands the subscribed fields of each kernel frame to the bound
// drawing variables, and passes writes and history queries of the drawings to the kernel: to
// the model server when one is set, else to the model client.

#include <atomic>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "kiv.dkmview1/ipxldatasource.h"
#include "kiv.dkmview1/pxl.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class MetaObject;
}
namespace kiv::dkmcommon {
class IDataDefine;
class IFrame;
}  // namespace kiv::dkmcommon

namespace kiv::dkmview1 {

class PxlDataSourceImpl : public IPxlDataSource, public kx::IDataSource {
public:
    PxlDataSourceImpl(MetaObject* meta, IComponent* parent);
    ~PxlDataSourceImpl() override;

    // kiv::IComponent: values of frames that came on another thread.
    RESULT onRunLater(const std::list<data::Variant>& items) override;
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
    std::set<std::string> subscribedFields() const;

private:
    // One subscribed field's value as read from a frame; empty when the field had none.
    struct Reading {
        std::string field;
        kx::Variable value;
        int extra = -1;
    };
    // Where a field stands in a definition and how it is read.
    struct Position {
        int index = -1;  // -1: the definition does not know the field
        int reader = 0;
    };

    // Reads the subscribed fields of the frame, in ascending order.
    void readFrame(dkmcommon::IFrame& frame, dkmcommon::IDataDefine& define,
                   std::vector<Reading>& out);
    const Position& positionOf(dkmcommon::IDataDefine& define, const std::string& field);
    void handOver(const std::vector<Reading>& readings, long long time) const;
    // The field as the registered definition describes it when values can be written to it.
    const Field* writableField(const std::string& name) const;

    ComponentWeakHandle modelServer_;
    ComponentWeakHandle modelClient_;
    // Written on the GUI thread, read also by frames that come on another thread; the lock
    // also guards the positions, kept for one definition (by its address and signature).
    mutable std::mutex subscribedLock_;
    std::set<std::string> subscribedFields_;
    std::unordered_map<std::string, Position> positions_;
    const void* positionsDefine_ = nullptr;
    std::string positionsSignature_;
    std::atomic<bool> registered_{false};
    std::thread::id guiThread_;
};

}  // namespace kiv::dkmview1
