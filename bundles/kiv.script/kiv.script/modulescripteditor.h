#pragma once
// ModuleScriptEditor ("kiv.script.Editor"): the script page of the form designer's design
// widget, a widget component over a Lua code editor. It offers the feature
// "kiv.common.feature.ModuleScriptEditor":
// - "load" shows the script of a module definition, "save" writes the text back where it was
//   read (an unedited script comes back byte for byte; an empty one on a module without a
//   script adds nothing);
// - "setDocUrl" names the module file, the breakpoints' file for the debugger;
// - the plug "saveAction" is its save action ("kiv.script.SaveAction"), run by Ctrl+S;
// - the plug slot "moduleEditEvent" takes the design widget, whose script page a debug stop in
//   this module brings forward;
// - `read` takes refreshed definitions (keyword "do_not_update_action") and keeps the text;
// - "eventFunctions" lists the functions an inner part's signals call (the script's "event"
//   entries), "openEvent" wires one of its signals to a function, made with an empty body when
//   the script has none, and shows it on the Script page; "renameSender" and "removeSender"
//   make those entries follow a part renamed or removed.
// A click in the breakpoint margin sets or clears the line's breakpoint in the designer's
// debugger ("kiv.debug.Debugger", when installed); the debugger's stop in this module is marked
// and its "gotoline" moves the caret. Lines of the debugger are one-based.

#include <string>
#include <vector>

#include "kiv.gui/modulekeywords.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv.script/scriptedit.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::script {

class ModuleScriptEditor : public gui::WidgetComponent<gui::IWidget, UiScriptEdit> {
public:
    static constexpr const char* kClassId = "kiv.script.Editor";
    static constexpr const char* kFeature = "kiv.common.feature.ModuleScriptEditor";
    static constexpr const char* kModuleEditSlot = "moduleEditEvent";
    static constexpr const char* kRefreshKeyword = gui::kKeepActionKeyword;

    ModuleScriptEditor(MetaObject* meta, IComponent* parent);
    ~ModuleScriptEditor() override;

    RESULT createWidget(IComponent* parent) override;

    RESULT load(const data::Record& module);
    RESULT save(data::Record& module);
    RESULT setDocUrl(const std::wstring& url);
    // The text shown, as the module keeps it.
    RESULT scriptText(std::string& out);
    // One child per signal of the sender that calls a function: the function's name, with the
    // signal's id as "type".
    RESULT eventFunctions(const std::string& sender, data::Record& out);
    RESULT openEvent(const std::string& sender, const std::string& signal, const std::string& key);
    // The entries of the part `from` take its new name `to`; those of a removed part go.
    RESULT renameSender(const std::string& from, const std::string& to);
    RESULT removeSender(const std::string& sender);

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& slotName, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slotName, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) override;
    RESULT read(const data::Record& module) override;

    // The debugger's signals.
    RESULT onGotoLine(const std::wstring& file, int line);
    RESULT onDebuggerChanged();

private:
    void wire(UiScriptEdit& edit);
    // Connected on first use: a component under construction takes no connections.
    IComponent* debugger();
    void toggleBreakpoint(int line, bool on);
    void showBreakpoints();
    void markModified();
    void runSaveAction();

    std::wstring docUrl_;
    std::string scriptType_ = "lua";
    // The loaded script section: its wiring (events, slots) goes back into a saved module.
    data::Record loadedScript_;
    bool hasLoadedScript_ = false;
    // A signal was wired since the load: the saved section takes the kept "event" list.
    bool eventsChanged_ = false;
    Component debugger_;
    bool debuggerLooked_ = false;
    Component saveAction_;
    ComponentWeakHandle designWidget_;
};

}  // namespace kiv::script
