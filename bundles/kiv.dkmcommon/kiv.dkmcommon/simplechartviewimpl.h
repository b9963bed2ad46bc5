#pragma once
// The simple chart view: one field buffer per field the chart asks for, a point appended for
// every frame, x values in milliseconds after the first frame's time.

#include <map>
#include <string>
#include <vector>

#include "kiv.dkmcommon/features.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::dkmcommon {

// Single-threaded: frames, plugs and reads come on the thread that owns the view.
class SimpleChartViewImpl final
    : public kit::PropertiesByName<kit::PlugsByTable<ISimpleChartView>> {
public:
    SimpleChartViewImpl();
    ~SimpleChartViewImpl() override;

    IComponent* getPlug(const std::string& slotName) override;
    bool installPlugToSlot(const std::string& slotName, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }

    RESULT fieldCount(int& count) override;
    RESULT setTracing(bool tracing) override;
    RESULT isTracing(bool& tracing) override;
    RESULT setShowPreprocessData(bool) override { return RESULT_OK; }
    RESULT showPreprocessData(bool&) override { return RESULT_OK; }
    IDataDefine* define() override { return define_.get(); }
    bool setChart(IComponent* chart) override;
    bool clearChart() override;
    RESULT timeRange(long long& start, long long& end) override;
    RESULT sliceTimeRange(int& start, int& end) override;
    RESULT fieldBuffer(const std::string& name, IComponent*& buffer) override;
    RESULT findBuffer(const std::string& name, IComponent*& buffer) override;
    RESULT reserved1() override { return RESULT_OK; }
    RESULT addFields(const std::vector<std::string>& names) override;
    RESULT reserved2() override { return RESULT_OK; }
    RESULT reserved3() override { return RESULT_OK; }
    RESULT sliceInfo(int& count, int& displayed) override;
    RESULT setDisplayedSlice(int) override { return RESULT_OK; }

    bool setDefine(IDataDefine* define) override;
    bool clearDefine() override;
    RESULT addFrame(IFrame* frame) override;
    RESULT clear() override;

    // The property "ShowPreprocessData" reads false.
    RESULT preprocessDataShown(bool& show);

private:
    // A buffer for the field when the definition gives it a chartable type; false otherwise.
    bool makeBuffer(const std::string& name, SimpleFieldBuffer& out);
    void askChartForFields();
    void callChart(const char* procedure, void** args);

    FeaturePlugSlotS<feature::Chart> chart_;
    PlugSlotS<IDataDefine> define_;
    long long start_ = 0;
    long long end_ = 0;
    bool tracing_ = true;
    bool loggedNoChart_ = false;
    std::map<std::string, SimpleFieldBuffer> fields_;  // a field without chartable type: empty
};

}  // namespace kiv::dkmcommon
