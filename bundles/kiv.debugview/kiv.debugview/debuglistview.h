/*
 * Shares one implementation among the debug views as a class template over the view's interface;
 * the subclasses only fix the interface and the title. The row texts live apart from the widget,
 * so a view can be given rows before it is created.
 */
#pragma once
// DebugListView: the dock view behind each of the four debug views, a list widget with one row
// per line its helper gives, titled in Chinese and docked at the bottom.

#include <string>
#include <vector>

#include "kiv.debugview/idebugviews.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::debugview {

template <class Interface>
class DebugListView : public kit::DockValueStore<kit::PropertiesByName<Interface>> {
public:
    // Also used where the bundle declares the slot, which keeps the declared name and the tested
    // name the same.
    static constexpr const char* kApplicationSlot = "Application";
    // Bottom (8) or left (1).
    static constexpr int kDockAreas = 9;

    DebugListView(MetaObject* meta, IComponent* parent, const wchar_t* title);
    ~DebugListView() override;

    RESULT createView() override;
    // Showing takes no work here; the flag is ignored.
    RESULT show(bool) override { return RESULT_OK; }
    RESULT setRows(const data::Record& rows) override;
    RESULT rows(data::Record& out) override;

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    // Nothing is saved or restored: the helper supplies the rows anew on each refresh.
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

private:
    // Empties the widget and adds every row again; there is no update of single rows.
    void fill();

    // Both handles are empty until createView has run.
    Component list_;
    Component focusUnit_;
    // Weak, as the application is not owned by its views.
    ComponentWeakHandle application_;
    // The one source of the texts: fill writes them to the widget and rows() reports them, and the
    // widget is not read back.
    std::vector<std::wstring> rows_;
};

class StackViewImpl : public DebugListView<IStackView> {
public:
    StackViewImpl(MetaObject* meta, IComponent* parent);
};

class VariableViewImpl : public DebugListView<IVariableView> {
public:
    VariableViewImpl(MetaObject* meta, IComponent* parent);
};

class OutputViewImpl : public DebugListView<IOutputView> {
public:
    OutputViewImpl(MetaObject* meta, IComponent* parent);
};

class BreakPointViewImpl : public DebugListView<IBreakPointView> {
public:
    BreakPointViewImpl(MetaObject* meta, IComponent* parent);
};

}  // namespace kiv::debugview
