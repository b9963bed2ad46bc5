/*
 * Pulls the debugger's state by procedure calls and rewrites the rows of the views it was given.
 * The change signal, the view setters and reset all end in refresh, which first asks for the stack
 * report and takes RESULT_OK to mean that the program is stopped. The static row builders turn
 * that report into texts and need no debugger themselves. stopped_ carries the answer from one
 * refresh to the next, so the window is raised once per stop and not on every change during it.
 */
#include "kiv.debugview/debugviewhelperimpl.h"

#include <QWidget>
#include <map>

#include "kiv.debugview/functionname.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::debugview {

namespace {

constexpr const char* kDebuggerClass = "kiv.debug.Debugger";
// Used for both connecting and disconnecting, so the two name the same signal.
constexpr const char* kChangedSignal = "kiv.debug.signal.debugger.changed";

// "text" is the value DebugListView::setRows looks for; it skips a row without it.
void addRow(data::Record& rows, const std::wstring& text) {
    rows.push("row").setValueByName("text", text);
}

// A local's value as the stack report describes it (its "type" code and value).
std::wstring valueText(const data::Record& local) {
    // A local without a "type" keeps 0 and ends in the default branch, which shows the code
    // itself.
    int type = 0;
    local.getValueByName("type", type);
    switch (type) {
        case 16:
            return L"nil";
        case 3: {
            bool value = false;
            local.getValueByName("", value);
            return value ? L"true" : L"false";
        }
        case 1: {
            long long value = 0;
            local.getValueByName("", value);
            return std::to_wstring(value);
        }
        case 2: {
            double value = 0;
            local.getValueByName("", value);
            // std::to_wstring writes six decimals: 0.5 becomes 0.500000, and 0.0000001 becomes
            // 0.000000.
            std::wstring text = std::to_wstring(value);
            return text;
        }
        case 4: {
            std::string value;
            local.getValueByName("", value);
            // The quotes tell the string "12" from the number 12.
            return L"\"" + toWString(value) + L"\"";
        }
        case 7:
            // Just the number of entries is shown, not the entries: three give "table (3 项)".
            return L"table (" + std::to_wstring(local.count()) + L" 项)";
        case 15:
            return L"function";
        case 5:
        case 6: {
            std::string value;
            local.getValueByName("", value);
            return (type == 5 ? L"component " : L"module ") + toWString(value);
        }
        default:
            return L"(类型 " + std::to_wstring(type) + L")";
    }
}

// The script text of the module file a frame's source names (a module's chunk is named by its
// url); empty when there is none. Only an alias url that names a plain file is read: a script
// may name its chunk anything, and a read of a pipe or device would hold the views.
std::string moduleScript(const std::string& source) {
    std::wstring path;
    data::Record module;
    std::error_code error;
    // The order matters: getResourceUrl fills the path that the next test looks at, and the file
    // is loaded only after that test has passed. With the error code, is_regular_file answers
    // false for a missing path instead of throwing.
    if (source.empty() || source[0] != ':' || !getResourceUrl(toWString(source), path, true) ||
        !std::filesystem::is_regular_file(nativePath(path), error) ||
        !loadModuleFile(path, module)) {
        return std::string();
    }
    const data::Record& script = module.const_at("extend").const_at("script");
    std::string type;
    std::string text;
    // The value of "type" is also the name of the child record that holds the script's "main"
    // text. Without a type the text stays empty.
    if (script.getValueByName("type", type)) script.const_at(type).getValueByName("main", text);
    return text;
}

}  // namespace

DebugViewHelperImpl::DebugViewHelperImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

DebugViewHelperImpl::~DebugViewHelperImpl() {
    // Reads the handle directly, not through debugger(), which would create the debugger just to
    // disconnect from it. The signal is cut before the runtime data goes, so no change reaches a
    // half-destroyed helper.
    if (IComponent* debugger = debugger_.component()) {
        disconnectSignal(debugger, EventId(kChangedSignal, ""), this, nullptr);
    }
    // The debugger is the process's one instance; it outlives its helpers.
    debugger_.____detach(false);
    runtimeData().release();
}

// Connected on first use: a component under construction takes no connections yet.
IComponent* DebugViewHelperImpl::debugger() {
    // When the creation fails the handle stays invalid, null is returned and the next call tries
    // again. The connection is made together with the creation, hence once.
    if (!debugger_.isValid()) {
        debugger_.____attach(createComponent(std::string(kDebuggerClass), nullptr));
        if (debugger_.isValid()) {
            connectSignal(debugger_.component(), EventId(kChangedSignal, ""), this,
                          "onDebuggerChanged", false);
        }
    }
    return debugger_.component();
}

RESULT DebugViewHelperImpl::setProject(IComponent* project) {
    // No refresh here, unlike the view setters: no row depends on the project.
    project_.assign(project);
    return RESULT_OK;
}

RESULT DebugViewHelperImpl::setStackView(IComponent* view) {
    stackView_.assign(view);
    // Fills the new view at once, so one that is set in the middle of a stop needn't wait for the
    // next signal. The other views are rewritten as well.
    refresh();
    return RESULT_OK;
}

RESULT DebugViewHelperImpl::setVariableView(IComponent* view) {
    variableView_.assign(view);
    refresh();
    return RESULT_OK;
}

RESULT DebugViewHelperImpl::setOutputView(IComponent* view) {
    outputView_.assign(view);
    refresh();
    return RESULT_OK;
}

RESULT DebugViewHelperImpl::setBreakPointView(IComponent* view) {
    breakPointView_.assign(view);
    refresh();
    return RESULT_OK;
}

RESULT DebugViewHelperImpl::reset() {
    // Matters when there is no debugger: refresh then returns early and these empty rows remain.
    // Otherwise refresh replaces them with the current state. The breakpoint view is left out and
    // keeps its rows in the first case.
    data::Record empty("rows");
    for (ComponentWeakHandle* view : {&stackView_, &variableView_, &outputView_}) {
        if (IComponent* target = view->get()) callProcedure(target, "setRows", empty);
    }
    refresh();
    return RESULT_OK;
}

RESULT DebugViewHelperImpl::onDebuggerChanged() {
    refresh();
    return RESULT_OK;
}

void DebugViewHelperImpl::stackRows(const data::Record& report, const ScriptLookup& scriptOf,
                                    data::Record& rows) {
    for (unsigned i = 0; i < report.count(); ++i) {
        const data::Record& frame = report.const_at(i);
        // The report may hold other records beside the frames.
        if (frame.keyword() != "stack") continue;
        std::string what;
        frame.getValueByName("what", what);
        if (what == "C") continue;  // native frames have no lines to show
        std::string name;
        std::string source;
        int line = 0;
        int defined = 0;
        frame.getValueByName("name", name);
        frame.getValueByName("source", source);
        frame.getValueByName("currentline", line);
        frame.getValueByName("linedefined", defined);
        // The lookup is the fallback for a Lua function without a name, and an empty scriptOf
        // switches it off. A main chunk is not looked up, since Lua reports it as "main" and not
        // "Lua".
        if (name.empty() && what == "Lua" && defined > 0 && !source.empty() && scriptOf) {
            name = functionNameOnLine(scriptOf(source), defined);
        }
        std::wstring text =
            name.empty() ? L"函数(第 " + std::to_wstring(defined) + L" 行定义)" : toWString(name);
        text += L"  第 " + std::to_wstring(line) + L" 行";
        addRow(rows, text);
    }
}

void DebugViewHelperImpl::variableRows(const data::Record& report, data::Record& rows) {
    for (unsigned i = 0; i < report.count(); ++i) {
        const data::Record& frame = report.const_at(i);
        // Takes the first frame record whatever its "what" says, whereas stackRows passes over
        // native frames.
        if (frame.keyword() != "stack") continue;
        for (unsigned j = 0; j < frame.count(); ++j) {
            const data::Record& local = frame.const_at(j);
            // A local's name is the keyword of its record: keyword x with type 1 and value 5 gives
            // "x = 5".
            addRow(rows, toWString(local.keyword()) + L" = " + valueText(local));
        }
        return;  // the innermost frame
    }
}

void DebugViewHelperImpl::refresh() {
    IComponent* debugger = this->debugger();
    if (debugger == nullptr) return;
    data::Record report;
    const bool stopped = callProcedure(debugger, "stackReport", report) == RESULT_OK;
    // Compared before stopped_ is overwritten: refreshes that find running, stopped, stopped give
    // false, true, false.
    const bool newStop = stopped && !stopped_;
    stopped_ = stopped;
    if (IComponent* view = stackView_.get()) {
        data::Record rows("rows");
        // Lives for one refresh. Frames that share a source load its module file once, an empty
        // result included, while the next refresh reads the file again and sees an edited script.
        std::map<std::string, std::string> scripts;
        const auto scriptOf = [&scripts](const std::string& source) {
            auto found = scripts.find(source);
            if (found == scripts.end()) found = scripts.emplace(source, moduleScript(source)).first;
            return found->second;
        };
        // Without a stop the rows stay empty but are still sent, which clears the frames of the
        // last stop once the program runs on.
        if (stopped) stackRows(report, scriptOf, rows);
        callProcedure(view, "setRows", rows);
    }
    if (IComponent* view = variableView_.get()) {
        data::Record rows("rows");
        if (stopped) variableRows(report, rows);
        callProcedure(view, "setRows", rows);
    }
    if (IComponent* view = outputView_.get()) {
        // Asked for whether stopped or not, and sent whole each time.
        data::Record output;
        callProcedure(debugger, "output", output);
        data::Record rows("rows");
        for (unsigned i = 0; i < output.count(); ++i) {
            std::wstring text;
            if (output.const_at(i).getValueByName("text", text)) addRow(rows, text);
        }
        callProcedure(view, "setRows", rows);
    }
    if (IComponent* view = breakPointView_.get()) {
        data::Record all;
        callProcedure(debugger, "breakpoints", all);
        data::Record rows("rows");
        for (unsigned i = 0; i < all.count(); ++i) {
            const data::Record& file = all.const_at(i);
            std::wstring name;
            file.getValueByName("file", name);
            for (unsigned j = 0; j < file.count(); ++j) {
                int line = 0;
                file.const_at(j).getValueByName("line", line);
                addRow(rows, name + L"  第 " + std::to_wstring(line) + L" 行");
            }
        }
        callProcedure(view, "setRows", rows);
    }
    // Last, so that the views already show the new stop when their window comes up.
    if (newStop) bringViewsToFront();
}

// The designer's window comes up over the stopped program, whose window was in front.
void DebugViewHelperImpl::bringViewsToFront() {
    // The first view with a visible window decides, and the loop ends there, so one window at most
    // is raised. A view that is unset, not yet created or in a hidden window passes the turn to
    // the next.
    for (ComponentWeakHandle* view :
         {&stackView_, &variableView_, &outputView_, &breakPointView_}) {
        IComponent* target = view->get();
        gui::IFocusUnit* unit =
            target != nullptr ? gui::IFocusUnit::cast(target->getPlug("focusUnit")) : nullptr;
        IComponent* list = unit != nullptr ? unit->widget() : nullptr;
        QWidget* widget =
            list != nullptr ? gui::nativeObject<QWidget>(list, "kiv.gui.IWidget") : nullptr;
        if (widget == nullptr || !widget->window()->isVisible()) continue;
        // raise changes just the stacking order; activateWindow asks for the keyboard focus as
        // well.
        widget->window()->raise();
        widget->window()->activateWindow();
        return;
    }
}

}  // namespace kiv::debugview
