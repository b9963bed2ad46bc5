#pragma once
// What the GUI bundle's tests share: the bundles loaded from the build's folders, components
// made by id and released at the end of a scope, calls by name, the spy's records, bounded
// waits that run the Qt event loop, and scenarios run in a fresh process.

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kiv.gui/signals.h"
#include "kiv/base/result.h"
#include "kiv/component/action.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace guitest {

// Loads kiv.guitest (it defines the common features kiv.gui's classes use), then kiv.gui.
void loadBundles();
// Stops every bundle: kiv.gui's stop tears the application down.
void unloadBundles();

// The application component; the first call makes the Qt application.
kiv::IComponent* application();

// A component made by id, released when the holder goes (a singleton stays).
class Made {
public:
    explicit Made(const char* classId, kiv::IComponent* parent = nullptr);
    ~Made();
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;

    kiv::IComponent* get() const { return component_; }
    kiv::IComponent* operator->() const { return component_; }
    // Released now (the holder forgets it).
    void release();

private:
    kiv::IComponent* component_;
};

// Calls the procedure with the argument addresses.
kiv::RESULT call(kiv::IComponent* component, const std::string& name,
                 std::initializer_list<void*> arguments = {});
// The procedure stub of a class, by name.
kiv::KpcCallback stubOf(const char* classId, const std::string& procedure);

// A record of one value.
struct Values {
    template <class T>
    Values(const char* key, const T& value) {
        record.setValueByName(key, value);
    }
    kiv::data::Record record;
};

// Sets a property of one value by name with the default order.
kiv::RESULT setOne(kiv::IComponent* component, const char* property, const char* key,
                   const kiv::data::Variant& value);
// The value of a property read by name under its key; an empty value when not read.
kiv::data::Variant readOne(kiv::IComponent* component, const char* property, const char* key);

// The Qt widget of a widget component.
QWidget* qtWidget(kiv::IComponent* widget);

std::vector<std::wstring> records(kiv::IComponent* spy);
// Connects the spy to each signal of the catalogue given (the spy notes its id and arguments
// as texts); false when one connection is refused.
bool listen(kiv::IComponent* sender, kiv::IComponent* spy,
            std::initializer_list<kiv::gui::SignalDef> heard);
// The spy's records whose signal id begins with the prefix, without the ids' common part
// "kiv.gui.signal.".
std::vector<std::wstring> heard(kiv::IComponent* spy, const std::wstring& prefix = L"");
// How many records begin with the text.
int countRecords(kiv::IComponent* spy, const std::wstring& prefix);

// Runs the event loop (nested, so that deferred deletions run) until the condition holds or
// the time is over; answers the condition.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
// Runs the event loop for the time given.
void spin(int milliseconds);

// Spins a nested event loop, as a modal dialog does: inside it `rebuild` runs, the deferred
// deletes are let through and `inside` looks at what is left.
void inNestedLoop(const std::function<void()>& rebuild, const std::function<void()>& inside);

// A handle whose run goes through inNestedLoop with its two steps: the creator of a new action,
// or attached to another's.
class NestedLoopAction : public kiv::Action {
public:
    explicit NestedLoopAction(const std::string& id = "run") {
        create(id, std::wstring(id.begin(), id.end()), nullptr, "");
    }
    explicit NestedLoopAction(const kiv::Action* on) { attach(on); }
    ~NestedLoopAction() override {
        if (actionValid()) destroy();
    }
    void onRun() override {
        inNestedLoop(rebuild, inside);
        ++runs;
    }

    std::function<void()> rebuild;
    std::function<void()> inside;
    int runs = 0;
};

// The run-later timer tasks alive under the Qt application.
int timerTasks();
// Runs the event loop until no run-later item waits for its turn and no timer task for the
// component is alive (it ran and went), or the time is over; answers whether that was reached.
bool waitForRunLaterOf(const kiv::IComponent* component, int milliseconds = 5000);

// A scenario runs in a process of its own (this test binary started with --scenario <name>)
// and answers its exit status; 0 is success. Registered by the test files.
using Scenario = int (*)();
bool registerScenario(const char* name, Scenario scenario);
int runScenario(const std::string& name);
// Starts the scenario in a new process and waits: its exit status, its output in `output`; -1
// when it did not start or end within four minutes (it is killed then).
int runScenarioProcess(const std::string& name, std::string& output);

}  // namespace guitest
