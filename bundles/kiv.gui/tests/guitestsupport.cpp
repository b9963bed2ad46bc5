/*
 * Lets tests drive bundle components without linking to their classes: components are made by
 * class id, called by procedure name and watched through a spy whose text records are read back. A
 * test connects the spy with listen, lets the component work, then looks at the result through
 * records, heard or countRecords. Waiting goes through waitUntil, which turns short nested Qt
 * event loops. Scenarios sit in one table by name; runScenarioProcess starts this same binary
 * again with a flag and the name, and gathers its output and exit status.
 */
#include "guitestsupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/boundedwait.h"
#include "kivtest/tempdir.h"
#include "kivtest/testbinarychild.h"

namespace guitest {

void loadBundles() {
    // Both folders are appended before the first kiv_bundle_get, which is given no more than a
    // bundle's name.
    kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"gui test bundles");
    kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"gui bundles");
    kiv_bundle_get("kiv.guitest");
    kiv_bundle_get("kiv.gui");
}

void unloadBundles() {
    kiv::BundleManager::instance().unloadAll();
}

kiv::IComponent* application() {
    return kiv::createComponent(std::string("kiv.gui.Application"), nullptr);
}

Made::Made(const char* classId, kiv::IComponent* parent)
    : component_(kiv::createComponent(std::string(classId), parent)) {}

Made::~Made() {
    release();
}

// Forgetting the pointer lets the destructor run after an early release without releasing twice;
// get() answers null from then on.
void Made::release() {
    if (component_ != nullptr) component_->release();
    component_ = nullptr;
}

// Only addresses are pushed, so the caller's variables must outlive the call. Results come back
// through them too, as records does with its vector.
kiv::RESULT call(kiv::IComponent* component, const std::string& name,
                 std::initializer_list<void*> arguments) {
    kiv::ProcArgs args;
    for (void* argument : arguments) args.push(argument);
    return component->kpc(name, args.data());
}

kiv::KpcCallback stubOf(const char* classId, const std::string& procedure) {
    const kiv::MetaObject* meta = kiv::getMetaObject(classId);
    return meta != nullptr ? meta->getKpc(procedure) : nullptr;
}

kiv::RESULT setOne(kiv::IComponent* component, const char* property, const char* key,
                   const kiv::data::Variant& value) {
    kiv::data::Record in;
    in.setValueByName(key, value);
    return component->setProperty(property, in, kiv::Order::nil());
}

kiv::data::Variant readOne(kiv::IComponent* component, const char* property, const char* key) {
    kiv::data::Record out;
    kiv::Order order;
    if (component->getProperty(property, out, order) != kiv::RESULT_OK) return {};
    return out.getValueByName(key);
}

// owner() carries the QWidget pointer as a number. The cast checks nothing, so the component has
// to be a widget component.
QWidget* qtWidget(kiv::IComponent* widget) {
    return reinterpret_cast<QWidget*>(static_cast<uintptr_t>(widget->owner()));
}

std::vector<std::wstring> records(kiv::IComponent* spy) {
    std::vector<std::wstring> out;
    call(spy, "records", {&out});
    return out;
}

// The spy's slots are numbered by catalogue position: the signal at index 3 of kSignalCatalogue is
// connected to the slot "heard3". Reordering the catalogue therefore changes which slot a signal
// reaches.
bool listen(kiv::IComponent* sender, kiv::IComponent* spy,
            std::initializer_list<kiv::gui::SignalDef> heard) {
    bool all = true;
    for (const kiv::gui::SignalDef& signal : heard) {
        std::size_t index = 0;
        // The bound is tested first, so the catalogue is not read past its end; an unknown signal
        // leaves index at kSignalCount.
        while (index < kiv::gui::kSignalCount &&
               (std::string(kiv::gui::kSignalCatalogue[index].id) != signal.id ||
                std::string(kiv::gui::kSignalCatalogue[index].key) != signal.key)) {
            ++index;
        }
        const std::string slot = "heard" + std::to_string(index);
        // The order of the operands matters: an unknown signal stops before connectSignal, and
        // `all` comes last so that the remaining signals are still connected after one has failed.
        all = index < kiv::gui::kSignalCount &&
              kiv::connectSignal(sender, kiv::EventId(signal.id, signal.key), spy, slot.c_str(),
                                 false) &&
              all;
    }
    return all;
}

// The prefix is compared with the full record, before the common part is cut. With the prefix
// L"kiv.gui.signal.a", a record "kiv.gui.signal.abc" comes back as "abc"; the prefix L"a" would
// not find it.
std::vector<std::wstring> heard(kiv::IComponent* spy, const std::wstring& prefix) {
    static const std::wstring common = L"kiv.gui.signal.";
    std::vector<std::wstring> out;
    for (std::wstring record : records(spy)) {
        if (record.rfind(prefix, 0) != 0) continue;
        if (record.rfind(common, 0) == 0) record.erase(0, common.size());
        out.push_back(record);
    }
    return out;
}

int countRecords(kiv::IComponent* spy, const std::wstring& prefix) {
    int count = 0;
    // rfind with position 0 looks at the start of the record only, and the comparison adds 0 or 1.
    for (const std::wstring& record : records(spy)) count += record.rfind(prefix, 0) == 0;
    return count;
}

// The condition is asked before any event runs and once more at the end, so it must bear being
// called repeatedly. One that already holds returns without turning the loop.
bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds) {
        QEventLoop loop;
        // Ends this round after about 2 ms, so the condition and the clock are looked at again
        // even when no other event arrives.
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

void spin(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

void inNestedLoop(const std::function<void()>& rebuild, const std::function<void()>& inside) {
    QEventLoop loop;
    // The zero timer fires only once exec is running, so both steps happen inside the nested loop.
    // The captures by reference hold because exec returns after quit.
    QTimer::singleShot(0, &loop, [&] {
        if (rebuild) rebuild();
        // Deferred deletes are sent by naming their type, since those posted at this loop level
        // would otherwise wait. This has to come between the steps: `inside` must see the objects
        // already gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (inside) inside();
        loop.quit();
    });
    loop.exec();
}

int timerTasks() {
    QObject* app = QCoreApplication::instance();
    return app != nullptr ? app->findChildren<QObject*>("kiv.gui.runlater.timer").size() : 0;
}

namespace {

// The table is built on first use, so a registration made while another file's statics are
// initialised finds it ready.
std::map<std::string, Scenario>& scenarios() {
    static std::map<std::string, Scenario> table;
    return table;
}

}  // namespace

// A name already taken keeps its first scenario and answers false.
bool registerScenario(const char* name, Scenario scenario) {
    return scenarios().emplace(name, scenario).second;
}

int runScenario(const std::string& name) {
    auto found = scenarios().find(name);
    if (found == scenarios().end()) {
        std::fprintf(stderr, "no scenario %s\n", name.c_str());
        return 2;
    }
    return found->second();
}

// The output is filled whenever the child was started, also when it ran out of time; the earlier
// returns of -1 leave it untouched.
int runScenarioProcess(const std::string& name, std::string& output) {
    kivtest::TempDir folder;
    const std::string log = folder.path() + "/output.txt";
    char self[4096] = {};
    // readlink adds no terminator; the zeroed buffer and the one byte held back supply it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Descriptor 2 is copied from 1 after 1 was opened on the log. The other way round, the
    // child's errors would go to the parent's output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string flag = "--scenario";
    std::string scenario = name;
    char* argv[] = {self, flag.data(), scenario.data(), nullptr};
    std::vector<std::string> environment = kivtest::freshTestRunEnvironment();
    std::vector<char*> envp;
    // envp points into the strings of `environment`, which must stay unchanged until posix_spawn
    // has returned.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    // The log is read only after this wait, so a child that ended has written everything.
    const std::optional<int> status = kivtest::waitForExitWithin(child, std::chrono::minutes(4));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    if (!status.has_value()) return -1;
    // An exit with 3 gives 3; an end by SIGABRT, signal 6, gives 128 + 6 = 134, as a shell reports
    // it.
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
}

}  // namespace guitest
