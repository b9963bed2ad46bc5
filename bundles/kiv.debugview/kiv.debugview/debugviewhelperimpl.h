#pragma once
// DebugViewHelperImpl ("kiv.debugview.DebugViewHelper"): keeps the four debug views in step with
// the debugger: on every change of its session the stack view lists the frames of the stop, the
// variable view the locals of the innermost frame, the output view the session's output and the
// breakpoint view every breakpoint. A new stop brings the window of the views to the front.

#include <functional>
#include <string>

#include "kiv.debugview/idebugviews.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::debugview {

class DebugViewHelperImpl : public IDebugViewHelper {
public:
    DebugViewHelperImpl(MetaObject* meta, IComponent* parent);
    ~DebugViewHelperImpl() override;

    RESULT setProject(IComponent* project) override;
    RESULT setStackView(IComponent* view) override;
    RESULT setVariableView(IComponent* view) override;
    RESULT setOutputView(IComponent* view) override;
    RESULT setBreakPointView(IComponent* view) override;
    RESULT reset() override;

    // Slot of the debugger's change signal.
    RESULT onDebuggerChanged();

    // The texts of a stop's frames and of one frame's locals. A frame Lua gives no name is
    // named by its definition in the script text that `scriptOf` answers for its source.
    using ScriptLookup = std::function<std::string(const std::string& source)>;
    static void stackRows(const data::Record& report, const ScriptLookup& scriptOf,
                          data::Record& rows);
    static void variableRows(const data::Record& report, data::Record& rows);

private:
    IComponent* debugger();
    void refresh();
    void bringViewsToFront();

    Component debugger_;
    ComponentWeakHandle project_;
    ComponentWeakHandle stackView_;
    ComponentWeakHandle variableView_;
    ComponentWeakHandle outputView_;
    ComponentWeakHandle breakPointView_;
    bool stopped_ = false;
};

}  // namespace kiv::debugview
