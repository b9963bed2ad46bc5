// Stand-ins of what the designer's tools reach in other bundles: a spreadsheet reader that
// hands over a workbook record kept in a record file, and a template scan callback that keeps
// what it was handed and the thread it was handed on.

#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"

namespace {

using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

class ToolDouble : public kiv::PassiveComponent {
public:
    ToolDouble(kiv::MetaObject* meta, kiv::IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~ToolDouble() override { runtimeData().release(); }
};

// "readWorkbook": the record file at the path, 0 when it cannot be read.
class ExcelDouble : public ToolDouble {
public:
    using ToolDouble::ToolDouble;
    RESULT readWorkbook(const std::wstring& source, Record& out) {
        return out.loadFromRecordFile(source) ? RESULT_OK : RESULT_NONE;
    }
};

std::string threadText(std::thread::id id) {
    std::ostringstream text;
    text << id;
    return text.str();
}

// "onScanTemplate": keeps the tree, counts the calls and notes the calling thread.
class ScanCallbackDouble : public ToolDouble {
public:
    using ToolDouble::ToolDouble;
    RESULT onScanTemplate(const Record& tree) {
        tree_.copyFrom(tree);
        ++calls_;
        thread_ = threadText(std::this_thread::get_id());
        return RESULT_OK;
    }
    RESULT calls(int& out) {
        out = calls_;
        return RESULT_OK;
    }
    RESULT lastTree(Record& out) {
        out.copyFrom(tree_);
        return RESULT_OK;
    }
    RESULT lastThread(std::string& out) {
        out = thread_;
        return RESULT_OK;
    }

private:
    Record tree_;
    int calls_ = 0;
    std::string thread_;
};

void declareToolDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.designertooltest");
    bundle.known({"kiv.IComponent", "kiv.mvc.IExcel", "kiv.designer.feature.ScanTemplateCallback"});
    bundle.component<ExcelDouble>("kiv.designertooltest.Excel")
        .interface("kiv.mvc.IExcel")
        .procedure<&ExcelDouble::readWorkbook>("readWorkbook", "#C )x");
    bundle.component<ScanCallbackDouble>("kiv.designertooltest.ScanCallback")
        .interface("kiv.IComponent")
        .feature("kiv.designer.feature.ScanTemplateCallback")
        .procedure<&ScanCallbackDouble::onScanTemplate>("onScanTemplate", "#x")
        .procedure<&ScanCallbackDouble::calls>("calls", ")l")
        .procedure<&ScanCallbackDouble::lastTree>("lastTree", ")x")
        .procedure<&ScanCallbackDouble::lastThread>("lastThread", ")B");
}

}  // namespace

KIV_BUNDLE(declareToolDoubles)
