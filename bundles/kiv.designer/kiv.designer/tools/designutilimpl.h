#pragma once
// "kiv.designer.DesignUtil": the background scan of the designer's template folder. The folder
// is asked of the manifest reader on the GUI thread; the task's worker scans it as a plain
// function and the tree comes back through "onScanTemplateInner" to the callback plugged into
// "ScanTemplateCallBack" ("onScanTemplate"). One scan at a time.

#include <atomic>
#include <mutex>
#include <string>

#include "kiv.designer/handles.h"
#include "kiv.designer/idesignutil.h"
#include "kiv.designer/ids.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

inline constexpr char kScanCallbackFeatureId[] = "kiv.designer.feature.ScanTemplateCallback";

class DesignUtilImpl : public kit::PlugsByTable<kit::PropertiesByName<IDesignUtil>> {
public:
    static constexpr const char* kCallbackSlot = "ScanTemplateCallBack";

    DesignUtilImpl(MetaObject* meta, IComponent* parent);
    ~DesignUtilImpl() override;

    bool setScanTemplateCallback(IComponent* callback) override;
    bool clearScanTemplateCallback() override;
    RESULT scanTemplate() override;
    RESULT scanTemplateInner(data::Record& out) override;
    RESULT onScanTemplateInner(const data::Record& result) override;

    // The task's worker reaches "scanTemplateInner" here, past the GUI-thread stubs.
    RESULT kpc(const std::string& name, void** args) override;

private:
    // The folder the manifest reader names "template", empty when none.
    std::wstring templateFolder() const;

    FeaturePlugSlotS<TypedFeature<kScanCallbackFeatureId>> callback_;
    JaskUtilHandle manifestReader_;
    std::atomic<bool> scanning_{false};
    std::mutex scanLock_;  // held by the worker while it scans
    std::wstring scanFolder_;
};

}  // namespace kiv::designer
