#pragma once
// The debug views of the application designer's workbench ("kiv.debugview.IStackView",
// "IVariableView", "IOutputView", "IBreakPointView"): dock views of one list each, filled by
// the debug-view helper ("kiv.debugview.IDebugViewHelper") from the debugger's session.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::debugview {

// What every debug view offers besides its dock values.
template <class View>
class IDebugListView : public kit::IDockValues<View> {
public:
    // The list widget and its focus unit.
    virtual RESULT createView() = 0;
    virtual RESULT show(bool unused) = 0;
    // The rows in place of those shown: one child "row" with a wide "text" each.
    virtual RESULT setRows(const data::Record& rows) = 0;
    // The rows shown, in the same form.
    virtual RESULT rows(data::Record& out) = 0;
};

class IStackView : public IDebugListView<IStackView> {
public:
    KIV_INTERFACE(IStackView, "kiv.debugview.IStackView")
};

class IVariableView : public IDebugListView<IVariableView> {
public:
    KIV_INTERFACE(IVariableView, "kiv.debugview.IVariableView")
};

class IOutputView : public IDebugListView<IOutputView> {
public:
    KIV_INTERFACE(IOutputView, "kiv.debugview.IOutputView")
};

class IBreakPointView : public IDebugListView<IBreakPointView> {
public:
    KIV_INTERFACE(IBreakPointView, "kiv.debugview.IBreakPointView")
};

class IDebugViewHelper : public PassiveComponent {
public:
    KIV_INTERFACE(IDebugViewHelper, "kiv.debugview.IDebugViewHelper")

    virtual RESULT setProject(IComponent* project) = 0;
    virtual RESULT setStackView(IComponent* view) = 0;
    virtual RESULT setVariableView(IComponent* view) = 0;
    virtual RESULT setOutputView(IComponent* view) = 0;
    virtual RESULT setBreakPointView(IComponent* view) = 0;
    // Empties the views (a solution was opened or closed).
    virtual RESULT reset() = 0;
};

}  // namespace kiv::debugview
