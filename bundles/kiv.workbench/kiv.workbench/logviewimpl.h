/*
 * Declares a view whose changeable state is small: the dock area, the plugged application and two
 * bound GUI components. Most dock setters accept a value and drop it, so title, moveable and
 * closeable read the same whatever was set. The dock area is the exception and is stored.
 * Constructing the object makes the widget, but createView is still needed for the focus unit.
 */
#pragma once
// LogViewImpl ("kiv.workbench.LogView"): the dockable view "日志" showing the runtime log through
// the GUI bundle's log widget.

#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/ilogview.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::workbench {

// The base supplies the plugs_ table, which the constructor fills with the application slot.
class LogViewImpl : public kit::PlugsByTable<ILogView> {
public:
    // Slot names and plug names differ in case: the slot is "Application", while getPlug answers
    // to "application".
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr int kDefaultDockArea = 9;  // left and bottom

    LogViewImpl();
    ~LogViewImpl() override;

    RESULT setTitle(const std::wstring&) override { return RESULT_OK; }
    RESULT title(std::wstring& out) override;
    // Stored exactly as given and returned by dockArea.
    RESULT setDockArea(int area) override;
    RESULT dockArea(int& out) override;
    // Accepted without effect: after setMoveable(false), isMoveable still gives true.
    RESULT setMoveable(bool) override { return RESULT_OK; }
    RESULT isMoveable(bool& out) override;
    RESULT setIconId(const std::string&) override { return RESULT_OK; }
    // Leaves the caller's string untouched, so it keeps whatever it held before.
    RESULT iconId(std::string&) override { return RESULT_OK; }
    RESULT isCloseable(bool& out) override;
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return focusUnit_.component(); }
    IComponent* application() override { return applicationSlot_.component(); }
    bool setApplication(IComponent* application) override;
    bool clearApplication() override;
    RESULT noOperation1(int) override { return RESULT_OK; }
    RESULT noOperation2(int) override { return RESULT_OK; }
    RESULT noOperation3() override { return RESULT_OK; }
    RESULT createView() override;
    RESULT show(bool) override;
    RESULT hide(bool) override;

    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    // Nothing is saved or restored here, so a new view starts again at kDefaultDockArea.
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    IComponent* logWidget() const { return logWidget_.component(); }

private:
    PlugSlotS<IApplication> applicationSlot_;
    int dockArea_ = kDefaultDockArea;
    Component logWidget_;
    Component focusUnit_;
};

}  // namespace kiv::workbench
