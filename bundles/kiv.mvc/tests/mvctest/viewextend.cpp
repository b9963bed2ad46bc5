#include "mvctest/viewextend.h"

namespace kiv::mvctest {

RESULT RecordingViewExtend::onDataReset() {
    journal_.add("dataReset");
    return RESULT_OK;
}

RESULT RecordingViewExtend::onRequest(const std::string& request, const data::Record&,
                                      data::Record& out) {
    journal_.add("request " + request);
    out.setValueByName("answered", request);
    return RESULT_OK;
}

RESULT RecordingViewExtend::onCellSelect(const data::Record&, const std::string& cell) {
    journal_.add("select " + cell);
    return RESULT_OK;
}

RESULT RecordingViewExtend::onCellAction(const data::Record&, const std::string& cell) {
    journal_.add("action " + cell);
    return RESULT_OK;
}

RESULT RecordingViewExtend::onCellContextMenu(const data::Record&, const std::string& cell,
                                              const data::Record&) {
    journal_.add("menu " + cell);
    return RESULT_OK;
}

RESULT RecordingViewExtend::describeCell(const std::string& binding, std::wstring& text,
                                         std::wstring& toolTip, std::wstring& display,
                                         std::string& typeName, std::string& constraints) {
    journal_.add("describe " + binding);
    auto found = described_.find(binding);
    if (found == described_.end()) return RESULT_NONE;
    text = L"外部";
    toolTip = L"外部提示";
    display = found->second.display;
    typeName = found->second.typeName;
    constraints = found->second.constraints;
    return RESULT_OK;
}

RESULT RecordingViewExtend::describe(const std::string& binding, const std::string& typeName,
                                     const std::wstring& display, const std::string& constraints) {
    described_[binding] = Description{typeName, display, constraints};
    return RESULT_OK;
}

}  // namespace kiv::mvctest
