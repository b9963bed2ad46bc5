/*
 * Joins three parties around one module script: the text widget, the debugger and the save action.
 * `load` fills the widget and keeps a copy of the script section; event changes go into that copy
 * and `save` merges it with the widget's text. Widget callbacks lead to the debugger or the save
 * action, while debugger signals come back as marks and caret moves. `createWidget` has to come
 * before `load` and `save`, which otherwise answer RESULT_NONE, and `setDocUrl` before breakpoints
 * can be exchanged.
 */
#include "kiv.script/modulescripteditor.h"

#include "kiv.script/modulescript.h"
#include "kiv.script/modulescriptevents.h"
#include "kiv.script/scriptsaveaction.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"

namespace kiv::script {

namespace {

constexpr const char* kDebuggerClass = "kiv.debug.Debugger";
constexpr const char* kGotoLineSignal = "kiv.debug.signal.debugger.gotoline";
constexpr const char* kGotoLineKey = "#C !l";
constexpr const char* kChangedSignal = "kiv.debug.signal.debugger.changed";
constexpr const wchar_t* kLogChannel = L"kiv.script";

}  // namespace

ModuleScriptEditor::ModuleScriptEditor(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    saveAction_.____attach(createComponent(std::string(ScriptSaveAction::kClassId), nullptr));
    create(nullptr);
}

ModuleScriptEditor::~ModuleScriptEditor() {
    // Asks the held component, not `debugger()`, which could create and connect a debugger during
    // destruction.
    if (IComponent* debugger = debugger_.component()) {
        disconnectSignal(debugger, EventId(kChangedSignal, ""), this, nullptr);
        disconnectSignal(debugger, EventId(kGotoLineSignal, kGotoLineKey), this, nullptr);
    }
    // The debugger is the process's one instance; it outlives its editors.
    debugger_.____detach(false);
    saveAction_.release();
    // The callbacks capture `this`, so they are emptied here; a widget that is still alive then
    // finds nothing to call.
    if (UiScriptEdit* edit = binder().ui()) {
        edit->onBreakpointToggled = nullptr;
        edit->onSaveRequested = nullptr;
        edit->onTextModified = nullptr;
    }
}

RESULT ModuleScriptEditor::createWidget(IComponent* parent) {
    // Taken before the base call, which may make the widget; a repeated call therefore does not
    // wire the same widget again.
    const bool isNew = binder().widget() == nullptr;
    const RESULT made = WidgetComponent::createWidget(parent);
    if (isNew && binder().ui() != nullptr) wire(*binder().ui());
    return made;
}

void ModuleScriptEditor::wire(UiScriptEdit& edit) {
    edit.onBreakpointToggled = [this](int line, bool on) { toggleBreakpoint(line, on); };
    edit.onSaveRequested = [this] { runSaveAction(); };
    edit.onTextModified = [this] { markModified(); };
}

RESULT ModuleScriptEditor::load(const data::Record& module) {
    UiScriptEdit* edit = binder().ui();
    if (edit == nullptr) return RESULT_NONE;
    std::string type;
    std::string text;
    // A definition without a readable script falls back to the default type, so a type left by an
    // earlier load does not carry over.
    scriptType_ = readModuleScript(module, type, text) ? type : std::string(kDefaultScriptType);
    const data::Record& script = module.const_at("extend").const_at("script");
    hasLoadedScript_ = script.isValid();
    eventsChanged_ = false;
    loadedScript_.clear();
    // The section is kept even when it names no type, since validity alone decides; its other
    // entries can then be put back by `save`.
    if (hasLoadedScript_) loadedScript_.copyFrom(script, true);
    edit->resetScriptText(text);
    // The marks belong to the lines of the text, so they are drawn again once the new text is in.
    showBreakpoints();
    return RESULT_OK;
}

// Merges in a fixed order: first the kept section or its event list, then the editor's text. The
// other way round, the kept copy would bring the old "main" back over the new text.
RESULT ModuleScriptEditor::save(data::Record& module) {
    UiScriptEdit* edit = binder().ui();
    if (edit == nullptr) return RESULT_NONE;
    // The module view writes the definition afresh, without the script section.
    if (hasLoadedScript_ && !module.const_at("extend").const_at("script").isValid()) {
        // The kept copy already holds the event changes made since the load, so this branch needs
        // no separate step for them.
        module.get("extend").get("script").copyFrom(loadedScript_, true);
    } else if (eventsChanged_) {
        // The module has its own script section here, so only the "event" list is replaced and the
        // section's other entries stay as the module gives them.
        module.get("extend").get("script").get("event").copyFrom(
            loadedScript_.const_at(std::string("event")), true);
    }
    writeModuleScript(module, scriptType_, edit->scriptText());
    // Makes the present text the unmodified state, so the next edit reports a modification again
    // and can enable the save action.
    edit->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    return RESULT_OK;
}

RESULT ModuleScriptEditor::scriptText(std::string& out) {
    UiScriptEdit* edit = binder().ui();
    out = edit != nullptr ? edit->scriptText() : std::string();
    return edit != nullptr ? RESULT_OK : RESULT_NONE;
}

// Answers from the kept section, so functions wired since the load appear before any save. Entries
// without a type are skipped, and a sender without entries gives an empty record with RESULT_OK.
RESULT ModuleScriptEditor::eventFunctions(const std::string& sender, data::Record& out) {
    out.clear();
    const data::Record& events = loadedScript_.const_at(std::string("event"));
    for (unsigned i = 0; hasLoadedScript_ && events.isValid() && i < events.count(); ++i) {
        const data::Record& entry = events.const_at(i);
        std::string from;
        std::string type;
        if (!entry.getValueByName("sender", from) || from != sender ||
            !entry.getValueByName("type", type))
            continue;
        out.push(entry.keyword()).setValueByName("type", type);
    }
    return RESULT_OK;
}

// The entry goes into the kept script section (made now for a module without one); the text
// gets the function when it lacks one, and the caret goes into its body.
RESULT ModuleScriptEditor::openEvent(const std::string& sender, const std::string& signal,
                                     const std::string& key) {
    UiScriptEdit* edit = binder().ui();
    if (edit == nullptr || sender.empty() || signal.empty()) return RESULT_NONE;
    // Setting `hasLoadedScript_` is what makes `save` write this new section into a module that
    // has none.
    if (!hasLoadedScript_) {
        loadedScript_.clear();
        loadedScript_.setKeyword("script");
        loadedScript_.setValueByName("type", scriptType_);
        hasLoadedScript_ = true;
    }
    bool added = false;
    const std::string name = addEvent(loadedScript_, sender, signal, key, added);
    eventsChanged_ = eventsChanged_ || added;
    const std::string text = edit->scriptText();
    // Searched even for an entry that existed before, because the user may have deleted the
    // function from the text while its wiring stayed.
    int line = functionLine(text, name);
    if (line < 0) {
        edit->append(QString::fromStdString(functionStub(text, name)));
        line = functionLine(edit->scriptText(), name);
    }
    // Needed when the function was already in the text: the wiring alone changes no character, so
    // the widget reports no modification.
    if (added) markModified();
    if (IComponent* design = designWidget_.get()) callProcedure(design, "showScript");
    edit->setFocus();
    edit->setCursorPosition(line + 1, 0);
    edit->ensureLineVisible(line + 2);
    return RESULT_OK;
}

RESULT ModuleScriptEditor::renameSender(const std::string& from, const std::string& to) {
    // The flag is set only when an entry really changed, so a rename of a part without events
    // leaves the module's own list alone on `save`.
    if (hasLoadedScript_ && renameEventSender(loadedScript_, from, to)) eventsChanged_ = true;
    return RESULT_OK;
}

RESULT ModuleScriptEditor::removeSender(const std::string& sender) {
    if (hasLoadedScript_ && removeEventSender(loadedScript_, sender)) eventsChanged_ = true;
    return RESULT_OK;
}

// The URL is set first because both updates compare against it. The call to `debugger()` matters
// for its side effect: the updates look only at the component already held and would do nothing
// before it is attached.
RESULT ModuleScriptEditor::setDocUrl(const std::wstring& url) {
    docUrl_ = url;
    debugger();
    showBreakpoints();
    onDebuggerChanged();
    return RESULT_OK;
}

// A refreshed definition leaves the text as the user has it; only its script type counts.
RESULT ModuleScriptEditor::read(const data::Record& module) {
    if (module.keyword() != kRefreshKeyword) return RESULT_NONE;
    std::string type;
    std::string text;
    // A definition without a script leaves the present type as it is, unlike `load`, which falls
    // back to the default.
    if (readModuleScript(module, type, text)) scriptType_ = type;
    return RESULT_OK;
}

IComponent* ModuleScriptEditor::getPlug(const std::string& name) {
    if (name == "saveAction") return saveAction_.component();
    return WidgetComponent::getPlug(name);
}

bool ModuleScriptEditor::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    if (slotName != kModuleEditSlot) return false;
    if (IComponent* design = designWidget_.get()) out.push_back(design);
    // True means the slot is known here; the list may still be empty.
    return true;
}

bool ModuleScriptEditor::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (slotName != kModuleEditSlot || plug == nullptr) return false;
    // A second widget replaces the first. It is held through a weak handle, so each use tests it
    // for null.
    designWidget_.assign(plug);
    return true;
}

// A removal naming the slot or none lets go of the design widget it gives, or of any for none.
void ModuleScriptEditor::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (!slotName.empty() && slotName != kModuleEditSlot) return;
    if (plug == nullptr || plug == designWidget_.get()) designWidget_.assign(nullptr);
}

IComponent* ModuleScriptEditor::debugger() {
    if (!debuggerLooked_) {
        // Set before the attempt, so it is made once for each editor, whether or not a debugger is
        // found.
        debuggerLooked_ = true;
        debugger_.____attach(createOptionalComponent(kDebuggerClass, nullptr, kLogChannel));
        if (IComponent* debugger = debugger_.component()) {
            connectSignal(debugger, EventId(kChangedSignal, ""), this, "onDebuggerChanged", false);
            connectSignal(debugger, EventId(kGotoLineSignal, kGotoLineKey), this, "onGotoLine",
                          false);
        }
    }
    return debugger_.component();
}

void ModuleScriptEditor::toggleBreakpoint(int line, bool on) {
    IComponent* debugger = docUrl_.empty() ? nullptr : this->debugger();
    if (debugger == nullptr) return;
    std::wstring file = docUrl_;
    // The widget counts lines from zero and the debugger from one: the first line goes out as 1.
    int oneBased = line + 1;
    callProcedure(debugger, "setBreakpoint", file, oneBased, on);
}

// The marks follow the debugger's breakpoints of this module, wherever they were changed.
void ModuleScriptEditor::showBreakpoints() {
    UiScriptEdit* edit = binder().ui();
    IComponent* debugger = debugger_.component();
    if (edit == nullptr || debugger == nullptr || docUrl_.empty()) return;
    data::Record all("breakpoints");
    // The old marks are cleared only after this call succeeds, so a failed query leaves them in
    // place.
    if (callProcedure(debugger, "breakpoints", all) != RESULT_OK) return;
    edit->clearBreakpointMarks();
    for (unsigned i = 0; i < all.count(); ++i) {
        const data::Record& entry = all.const_at(i);
        std::wstring file;
        // Each entry stands for one file and its children for that file's lines; entries of other
        // modules are passed over.
        if (!entry.getValueByName("file", file) || file != docUrl_) continue;
        for (unsigned j = 0; j < entry.count(); ++j) {
            int line = 0;
            // Converted back to the widget's count; `setBreakpointMark` ignores a line outside the
            // text, such as the -1 that a 0 would give.
            if (entry.const_at(j).getValueByName("line", line))
                edit->setBreakpointMark(line - 1, true);
        }
    }
}

RESULT ModuleScriptEditor::onDebuggerChanged() {
    UiScriptEdit* edit = binder().ui();
    IComponent* debugger = debugger_.component();
    if (edit == nullptr || debugger == nullptr) return RESULT_OK;
    std::wstring file;
    int line = 0;
    const bool stopped = callProcedure(debugger, "stopLocation", file, line) == RESULT_OK;
    edit->setStopLine(stopped && !docUrl_.empty() && file == docUrl_ ? line - 1 : -1);
    showBreakpoints();
    return RESULT_OK;
}

RESULT ModuleScriptEditor::onGotoLine(const std::wstring& file, int line) {
    UiScriptEdit* edit = binder().ui();
    // A signal about another module or without a usable line is answered with RESULT_OK and moves
    // nothing.
    if (edit == nullptr || docUrl_.empty() || file != docUrl_ || line <= 0) return RESULT_OK;
    if (IComponent* design = designWidget_.get()) callProcedure(design, "showScript");
    edit->setCursorPosition(line - 1, 0);
    edit->ensureLineVisible(line - 1);
    return RESULT_OK;
}

// The save action is the document's: enabled, it marks the module modified.
void ModuleScriptEditor::markModified() {
    // The cast gives null when the save action is absent or of another class, and the edit then
    // goes on without enabling anything.
    auto* action = dynamic_cast<ScriptSaveAction*>(saveAction_.component());
    if (action != nullptr) action->action().setEnabled(true);
}

void ModuleScriptEditor::runSaveAction() {
    auto* action = dynamic_cast<ScriptSaveAction*>(saveAction_.component());
    if (action != nullptr) action->action().runAction();
}

}  // namespace kiv::script
