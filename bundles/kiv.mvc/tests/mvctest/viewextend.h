#pragma once
// A data-grid view extension that describes the cells it was told about and writes every row
// event and request it hears to its journal; a UI view extension that journals its two calls.

#include <map>
#include <string>
#include <vector>

#include "kiv.mvc/idbgridviewextend.h"
#include "kiv.mvc/iuiviewextend.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "mvctest/recorder.h"

namespace kiv::mvctest {

class RecordingViewExtend : public mvc::IDBGridViewExtend {
public:
    RecordingViewExtend(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingViewExtend() override { runtimeData().release(); }

    RESULT reserved1() override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT reserved3() override { return RESULT_OK; }
    RESULT reserved4() override { return RESULT_OK; }
    RESULT onDataReset() override;
    RESULT onRequest(const std::string& request, const data::Record& in,
                     data::Record& out) override;
    RESULT onCellSelect(const data::Record& row, const std::string& cell) override;
    RESULT onCellAction(const data::Record& row, const std::string& cell) override;
    RESULT onCellContextMenu(const data::Record& row, const std::string& cell,
                             const data::Record& extra) override;
    RESULT reserved10() override { return RESULT_OK; }
    // Supplies the cells set with "describe"; declines every other binding.
    RESULT describeCell(const std::string& binding, std::wstring& text, std::wstring& toolTip,
                        std::wstring& display, std::string& typeName,
                        std::string& constraints) override;

    RESULT describe(const std::string& binding, const std::string& typeName,
                    const std::wstring& display, const std::string& constraints);
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    struct Description {
        std::string typeName;
        std::wstring display;
        std::string constraints;
    };
    Journal journal_;
    std::map<std::string, Description> described_;
};

// Journals "setUIView <class id>" and "onUIDefineLoaded"; the load answers 0 through it.
class RecordingUIViewExtend : public mvc::IUIViewExtend {
public:
    RecordingUIViewExtend(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingUIViewExtend() override { runtimeData().release(); }

    RESULT reservedExtendOperation1() override { return RESULT_OK; }
    RESULT setUIView(IComponent* view) override {
        journal_.add("setUIView " + describeComponent(view));
        return RESULT_OK;
    }
    RESULT reservedExtendOperation3() override { return RESULT_OK; }
    RESULT onUIDefineLoaded() override {
        journal_.add("onUIDefineLoaded");
        return RESULT_NONE;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
};

}  // namespace kiv::mvctest
