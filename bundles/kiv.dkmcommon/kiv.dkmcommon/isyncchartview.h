#pragma once
// A chart view over a storage's stored history, divided into slices, and the live frames of
// its newest slice; a synchronisation client plugged into its slot "client" loads the slices.

#include <string>

#include "kiv.dkmcommon/ichartview.h"

namespace kiv::data {
class Record;
}

namespace kiv::dkmcommon {

class IFrameWriter;

class ISyncChartView : public IChartView {
public:
    KIV_INTERFACE(ISyncChartView, kSyncChartViewId)

    // A new name clears the slices.
    virtual RESULT setStorageName(const std::wstring& name) = 0;
    virtual RESULT storageName(std::wstring& name) = 0;
    virtual bool setDefine(IDataDefine* define) = 0;
    virtual bool setClient(IComponent* client) = 0;
    virtual bool clearDefine() = 0;
    virtual bool clearClient() = 0;
    // Writes the slice's values at the writer's time stamp into the writer.
    virtual RESULT fillFrame(int slice, bool interpolate, IFrameWriter* writer) = 0;
    virtual RESULT clearSlices() = 0;
    // Asks the client for the storage's slice list.
    virtual RESULT loadStorage() = 0;
    virtual RESULT reserved4() = 0;
    // The first argument of every request this view sends.
    virtual RESULT viewId(std::string& id) = 0;
    // An answer of the client; one with a non-empty text is ignored.
    virtual RESULT onMessage(const data::Record& message, const std::string& text) = 0;
    // A live frame, added to the newest slice while it is active.
    virtual RESULT addFrame(IFrame* frame) = 0;
    virtual RESULT reserved5() = 0;
};

}  // namespace kiv::dkmcommon
