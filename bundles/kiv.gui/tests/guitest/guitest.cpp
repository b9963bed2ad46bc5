// kiv.guitest: the components the GUI bundle's tests connect to, plug in and queue work for.
//
// - Spy: signal and notification slots by exact id and signature, the log's records and its own
//   run-later items, all kept as texts in the order they came.
// - Sink: counts run-later items of several producers and checks each producer's order.
// - Stopwatch: the latency of each run-later item (for the benchmarks).
// - CheckableAction: a component sharing one kiv::Action under "kiv.common.feature.Action"
//   (its number through "getActionHandle"), whose runs send
//   "kiv.common.feature.signal.action.exec". This bundle defines that feature as the common
//   bundle does, so that the tests load this bundle only.
// - Owner with Probe and Other: plug slots of every kind, telling their owner's journal.

#include <QCoreApplication>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kiv.common/features.h"
#include "kiv/base/textutils.h"
#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/kit/entry.h"
#include "kiv/log/log.h"
#include "kiv/tasks/runlater.h"

#include "containerfakes.h"
#include "designerfakes.h"
#include "dialogfakes.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "mainwindowfakes.h"
#include "navigationfakes.h"
#include "navmodulefake.h"
#include "previewfakes.h"
#include "sitemapfakes.h"
#include "taskcenterfake.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;

constexpr const char* kSpyActionFeature = "kiv.common.feature.Action";
constexpr const char* kActionExec = "kiv.common.feature.signal.action.exec";
// The key is the signal's argument signature. The feature, CheckableAction's signal, the spy's
// slot and the sent EventId share this constant, because a slot is matched by id and signature
// together.
constexpr const char* kActionExecKey = "~ZCkiv.common.feature.Action";
constexpr const char* kApplicationExit = "kiv.gui.feature.notify.application.exit";
constexpr const char* kCurrentChanged = "kiv.gui.signal.container.currentChanged";
constexpr const char* kCloseRequested = "kiv.gui.signal.tab.closeRequested";
constexpr const char* kFocus = "kiv.gui.signal.focusGroup.focus";
constexpr const char* kPropertyChanged = "kiv.common.signal.property.changed";

std::wstring classOf(const IComponent* component) {
    if (component == nullptr) return L"none";
    return kiv::toWString(component->metaObject().componentClass());
}

std::wstring textOf(const kiv::data::Variant& value) {
    // The integer reading is tried first, so the number 7 gives "7"; a value that refuses it goes
    // through toString.
    int number = 0;
    if (value.get(number)) return std::to_wstring(number);
    return kiv::toWString(value.toString());
}

// Keeps what it hears as texts, in order.
class ISpy : public kiv::BasicComponent {
public:
    virtual RESULT records(std::vector<std::wstring>& out) = 0;
    virtual RESULT clear() = 0;
};

class Spy : public ISpy {
public:
    RESULT records(std::vector<std::wstring>& out) override {
        // Hands out a copy. Unlike the dialog providers' journal, the texts stay until clear is
        // called, so they pile up across readings.
        out = records_;
        return kiv::RESULT_OK;
    }
    RESULT clear() override {
        records_.clear();
        return kiv::RESULT_OK;
    }
    RESULT onActionExec(const kiv::Feature& action) {
        records_.push_back(L"exec " + classOf(action.component()));
        return kiv::RESULT_OK;
    }
    RESULT onCurrentChanged(int index) { return note(L"currentChanged " + std::to_wstring(index)); }
    RESULT onCloseRequested(int index) { return note(L"closeRequested " + std::to_wstring(index)); }
    RESULT onFocus(IComponent* unit) { return note(L"focus " + classOf(unit)); }
    RESULT onPropertyChanged(IComponent* sender, const std::string& property) {
        return note(L"propertyChanged " + classOf(sender) + L" " + kiv::toWString(property));
    }
    RESULT onApplicationExit() {
        records_.push_back(QCoreApplication::instance() != nullptr ? L"exit with application"
                                                                   : L"exit without application");
        return kiv::RESULT_OK;
    }
    RESULT onLogRecord(const std::wstring& channel, int index) {
        std::wstring text;
        float level = 0;
        // The call brings just a channel and an index, so the text is fetched from the log. If the
        // record can't be had, nothing is noted and the answer is still RESULT_OK. The level is
        // read but not kept.
        if (kiv::logGetRecordByIndex(channel, index, text, level)) {
            records_.push_back(L"log " + channel + L"|" + text);
        }
        return kiv::RESULT_OK;
    }
    // A signal of the catalogue: its id, then each argument as text.
    void hear(const kiv::gui::SignalDef& signal, void** args) {
        // Walks the key and the argument array side by side. The array starts with the count slot,
        // so the first code belongs to args[1]. For the key "!l #B" the loop takes "!l" with
        // args[1], then "#B" with args[2]; start is then npos and it ends. An empty key skips the
        // loop, and the id alone is recorded. The array must hold as many arguments as the key has
        // codes.
        std::wstring text = kiv::toWString(signal.id);
        const std::string key = signal.key;
        std::size_t start = 0;
        for (int i = 1; !key.empty() && start != std::string::npos; ++i) {
            const std::size_t end = key.find(' ', start);
            const std::string code =
                key.substr(start, end == std::string::npos ? end : end - start);
            text += L" " + argumentText(code, args[i]);
            start = end == std::string::npos ? end : end + 1;
        }
        records_.push_back(text);
    }
    RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        // One run gives one text however many items it brings, so the records also show the
        // grouping: 1 and 2 in one run give "runlater 1 2", in two runs they give two texts.
        std::wstring text = L"runlater";
        for (const kiv::data::Variant& item : items) text += L" " + textOf(item);
        records_.push_back(text);
        return kiv::RESULT_OK;
    }

private:
    // Turns one argument into text. The pointer carries no type, so the code alone picks the cast,
    // and a branch has to name the type the sender stored. Records and actions give a fixed word,
    // so their arrival is kept but not their content. A code without a branch gives "?" and leaves
    // the pointer unread.
    static std::wstring argumentText(const std::string& code, void* value) {
        using kiv::gui::KeyEvent;
        using kiv::gui::MouseEvent;
        if (code == "!7") return *static_cast<bool*>(value) ? L"1" : L"0";
        if (code == "!l" || code.rfind("!ZA", 0) == 0) {
            return std::to_wstring(*static_cast<int32_t*>(value));
        }
        if (code == "!m") return std::to_wstring(*static_cast<uint32_t*>(value));
        if (code == "!o") return std::to_wstring(*static_cast<uint64_t*>(value));
        // An address can differ from one run of the program to the next, so the text says just
        // whether it is null, which a test can compare.
        if (code == "!0") return *static_cast<uint64_t*>(value) != 0 ? L"address" : L"null";
        if (code == "!s") return std::to_wstring(*static_cast<float*>(value));
        if (code == "#B") return kiv::toWString(*static_cast<std::string*>(value));
        if (code == "#C") return *static_cast<std::wstring*>(value);
        if (code == "#x") return L"record";
        if (code == "$M") return L"action";
        // Position 1 skips the leading mark, so "!ZEkiv.IComponent" and "@ZEkiv.gui.IFocusUnit"
        // both match. The argument points to a component pointer, hence the double indirection;
        // for "ZC" below it points to the Feature itself.
        if (code.find("ZE") == 1) return classOf(*static_cast<IComponent**>(value));
        if (code.find("ZC") == 1) return classOf(static_cast<kiv::Feature*>(value)->component());
        if (code == "#ZBkiv.gui.KeyEvent") {
            const auto* key = static_cast<KeyEvent*>(value);
            return std::to_wstring(key->key) + L"," + std::to_wstring(key->pressed) + L"," +
                   std::to_wstring(key->modifiers);
        }
        if (code == "#ZBkiv.gui.MouseEvent") {
            const auto* mouse = static_cast<MouseEvent*>(value);
            return std::to_wstring(mouse->x) + L"," + std::to_wstring(mouse->y) + L"," +
                   std::to_wstring(mouse->button);
        }
        return L"?";
    }

    RESULT note(const std::wstring& text) {
        records_.push_back(text);
        return kiv::RESULT_OK;
    }

    std::vector<std::wstring> records_;
};

// The spy's slot "heard<i>" of the catalogue's signal i.
template <std::size_t I>
RESULT heardSignal(IComponent* component, void** args) {
    // The slot gets no index at run time, so the catalogue entry is fixed by the template
    // argument, with one function per signal. A component that is not a Spy, or a null argument
    // array, answers RESULT_NONE and records nothing.
    auto* spy = dynamic_cast<Spy*>(component);
    if (spy == nullptr || args == nullptr) return kiv::RESULT_NONE;
    spy->hear(kiv::gui::kSignalCatalogue[I], args);
    return kiv::RESULT_OK;
}

// The fold over the comma operator runs left to right and declares "heard0", "heard1" and so on,
// one slot for each index of the sequence. The builder is taken by reference, so the slots land on
// the caller's component.
template <class Builder, std::size_t... I>
void declareHearing(Builder& spy, std::index_sequence<I...>) {
    (spy.rawSignalSlot("heard" + std::to_string(I), kiv::gui::kSignalCatalogue[I].id,
                       kiv::gui::kSignalCatalogue[I].key, &heardSignal<I>),
     ...);
}

// Run-later items of producers: value = producer * kSpan + sequence number. -1 asks the sink to
// queue -2 for itself while it runs.
class ISink : public kiv::BasicComponent {
public:
    virtual RESULT summary(int& items, int& runs, int& outOfOrder) = 0;
    virtual RESULT runOfValue(int value, int& run) = 0;
    virtual RESULT quitAfter(int items) = 0;
};

class Sink : public ISink {
public:
    // Splits a value into producer and sequence number: 2000005 is item 5 of producer 2. A
    // producer has 1000000 numbers before they run into the next producer's, and a 32-bit int has
    // room for producers 0 to 2146 in full.
    static constexpr int kSpan = 1000000;

    RESULT summary(int& items, int& runs, int& outOfOrder) override {
        items = items_;
        runs = runs_;
        outOfOrder = outOfOrder_;
        return kiv::RESULT_OK;
    }
    RESULT runOfValue(int value, int& run) override {
        // Runs are kept for negative values only. For others, and for one not yet seen, the answer
        // is 0, which no run has, since counting begins at 1.
        auto found = runOf_.find(value);
        run = found != runOf_.end() ? found->second : 0;
        return kiv::RESULT_OK;
    }
    RESULT quitAfter(int items) override {
        quitAfter_ = items;
        return kiv::RESULT_OK;
    }
    RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        ++runs_;
        for (const kiv::data::Variant& item : items) {
            int value = 0;
            if (!item.get(value)) continue;
            if (value < 0) {
                runOf_[value] = runs_;
                if (value == -1) {
                    // Queued from inside the run, so comparing runOfValue(-1) with runOfValue(-2)
                    // tells whether it came in a later run. -2 queues nothing itself, so the chain
                    // ends there.
                    const kiv::data::Variant next(-2);
                    add_runlater(this, &next);
                }
                continue;
            }
            // The map starts a new producer at 0, so its first item must have sequence number 0 to
            // count as in order.
            int& expected = next_[value / kSpan];
            if (value % kSpan != expected) ++outOfOrder_;
            // Goes on from the item that came, not from the one expected, so a gap counts once: 0,
            // 1, 3, 4 gives one item out of order. A swap costs more: 0, 2, 1, 3 gives three.
            expected = value % kSpan + 1;
            ++items_;
        }
        // Tested after the whole run, so items_ may already be past the limit when the quit is
        // asked for.
        if (quitAfter_ > 0 && items_ >= quitAfter_) {
            // Cleared before quitting, so one quitAfter asks for one quit even when more items
            // arrive. A limit of 0 or less never quits.
            quitAfter_ = 0;
            if (IComponent* application = kiv::createComponent("kiv.gui.Application", nullptr)) {
                void* none[] = {kiv::ProcArgs::countSlot(0)};
                application->kpc("quit", none);
            }
        }
        return kiv::RESULT_OK;
    }

private:
    int items_ = 0;
    int runs_ = 0;
    int outOfOrder_ = 0;
    int quitAfter_ = 0;
    std::map<int, int> next_;
    std::map<int, int> runOf_;
};

// Run-later items that carry their sending time: steady-clock nanoseconds shifted left by 3, the
// producer in the low bits (so that no two items are equal). Keeps each item's latency.
class IStopwatch : public kiv::BasicComponent {
public:
    virtual RESULT latencies(std::vector<long long>& out) = 0;
    virtual RESULT received(int& out) = 0;
    virtual RESULT reset() = 0;
};

class Stopwatch : public IStopwatch {
public:
    RESULT latencies(std::vector<long long>& out) override {
        out = latencies_;
        return kiv::RESULT_OK;
    }
    RESULT received(int& out) override {
        out = static_cast<int>(latencies_.size());
        return kiv::RESULT_OK;
    }
    RESULT reset() override {
        latencies_.clear();
        return kiv::RESULT_OK;
    }
    RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        // Read once for the whole run, so the time spent on earlier items does not add to the
        // latency of later ones.
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
        for (const kiv::data::Variant& item : items) {
            long long sent = 0;
            // The shift drops the three producer bits: a time of 1000 from producer 5 is sent as
            // 8005, and 8005 >> 3 is 1000 again. Received at 1500, it gives a latency of 500.
            // Sender and receiver must read the same steady clock, as its starting point is
            // unspecified. Three bits tell producers 0 to 7 apart.
            if (item.get(sent)) latencies_.push_back(now - (sent >> 3));
        }
        return kiv::RESULT_OK;
    }

private:
    std::vector<long long> latencies_;
};

// A component whose kiv::Action others share through its number; each run sends the exec
// signal from it.
class ICheckableAction : public kiv::BasicComponent {
public:
    virtual RESULT getActionHandle(unsigned long long& out) = 0;
    virtual RESULT runAction() = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT setChecked(bool checked) = 0;
};

class CheckableAction : public ICheckableAction {
public:
    CheckableAction() : action_(*this) { action_.create("", L"", nullptr, ""); }

    RESULT getActionHandle(unsigned long long& out) override {
        out = action_.handleId();
        return kiv::RESULT_OK;
    }
    RESULT runAction() override {
        action_.runAction();
        return kiv::RESULT_OK;
    }
    RESULT setLabel(const std::wstring& label) override {
        action_.setLabel(label);
        return kiv::RESULT_OK;
    }
    RESULT setChecked(bool checked) override {
        // Made checkable on each call, also for false: afterwards the action is a checkable one
        // that is off, not a plain one.
        action_.setCheckable(true);
        action_.setChecked(checked);
        return kiv::RESULT_OK;
    }

private:
    class OwnAction : public kiv::Action {
    public:
        explicit OwnAction(CheckableAction& owner) : owner_(owner) {}
        void onRun() override {
            // The event is sent from the owner's runtime data, so the component and not the inner
            // action is the sender. The feature carries the owner too, and the spy's onActionExec
            // records its class.
            kiv::Feature feature(kSpyActionFeature, &owner_);
            void* args[] = {kiv::ProcArgs::countSlot(1), &feature};
            owner_.runtimeData().sendEvent(kiv::EventId(kActionExec, kActionExecKey), args);
        }

    private:
        CheckableAction& owner_;
    };

    OwnAction action_;
};

// Plug-slot test components.
class IProbe : public kiv::BasicComponent {
public:
    // Supplies IProbe::kInterfaceId, used when the interface is declared. The declarations of
    // Owner's "single" and "many" slots spell the same id out, so a change has to be made there as
    // well.
    KIV_INTERFACE(IProbe, "kiv.guitest.IProbe")

    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT name(std::string& out) = 0;
};

// A designer class whose "createForUiDesign" answers 3 with a designed component that has no
// widget; "liveCount" tells how many of its kind are alive.
class IHollowDesign : public kiv::BasicComponent {
public:
    virtual RESULT createForUiDesign(int width, int height, const kiv::data::Record& sample,
                                     bool byUser, int mode, IComponent*& designed, bool& inner) = 0;
    virtual RESULT liveCount(int& out) = 0;
};

class HollowDesign : public IHollowDesign {
public:
    HollowDesign() { ++live(); }
    ~HollowDesign() override { --live(); }
    RESULT createForUiDesign(int, int, const kiv::data::Record&, bool, int, IComponent*& designed,
                             bool& inner) override {
        // Ignores the requested size, sample and mode and makes another component of this same
        // class, which liveCount includes. With the designer and one design alive the count is 2;
        // it falls back to 1 once the design is destroyed, so a test can see whether the design
        // was let go.
        designed = kiv::createComponent(std::string("kiv.guitest.HollowDesign"), nullptr);
        inner = false;
        return kiv::RESULT_OK;
    }
    RESULT liveCount(int& out) override {
        out = live();
        return kiv::RESULT_OK;
    }

private:
    static int& live() {
        static int count = 0;
        return count;
    }
};

class Probe : public IProbe {
public:
    RESULT setName(const std::string& name) override {
        name_ = name;
        return kiv::RESULT_OK;
    }
    RESULT name(std::string& out) override {
        out = name_;
        return kiv::RESULT_OK;
    }

private:
    std::string name_;
};

class Other : public kiv::BasicComponent {};

class IOwner : public kiv::BasicComponent {
public:
    virtual RESULT journal(std::vector<std::string>& out) = 0;
};

// Slots "single" and "many" of probes, "feature" and "features" of action components; every
// plug installed or removed is noted as "+<slot>:<plug>" or "-<slot>:<plug>".
class Owner : public IOwner {
public:
    ~Owner() override {
        // The slots are emptied while the object is still an Owner: once this body has run,
        // virtual calls no longer reach Owner's overrides.
        single_.unplug();
        many_.clear();
        feature_.detach();
        features_.clear();
        runtimeData().release();
    }

    RESULT journal(std::vector<std::string>& out) override {
        out = journal_;
        return kiv::RESULT_OK;
    }

    IComponent* getPlug(const std::string& name) override {
        if (name == "single") return single_.component();
        if (name == "feature") return feature_.component();
        return nullptr;
    }
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        // Compares without regard to case, while getPlug and installPlugToSlot want the exact
        // name. True means that the slot exists, even if it holds nothing.
        if (kiv::equalsIgnoringCase(name, "many")) {
            many_.components(out);
            return true;
        }
        if (kiv::equalsIgnoringCase(name, "features")) {
            features_.components(out);
            return true;
        }
        return false;
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        // False means refused: for a null plug, for an unknown name, or when the slot itself turns
        // the plug down.
        if (plug == nullptr) return false;
        if (name == "single") return single_.plug(plug);
        if (name == "many") return many_.add(plug);
        if (name == "feature") return feature_.plug(plug);
        if (name == "features") return features_.add(plug);
        return false;
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        // An empty name stands for all four slots, hence separate tests instead of an else chain.
        const bool all = name.empty();
        if (all || name == "single") single_.unplug();
        if (all || name == "many") many_.remove(plug);
        if (all || name == "feature") feature_.unplug();
        if (all || name == "features") features_.remove(plug);
    }
    void onInstallPlug(const std::string& slot, IComponent* plug) override {
        journal_.push_back("+" + slot + ":" + nameOf(plug));
    }
    void onUninstallPlug(const std::string& slot, IComponent* plug) override {
        journal_.push_back("-" + slot + ":" + nameOf(plug));
    }

private:
    static std::string nameOf(IComponent* plug) {
        std::string name;
        // The plug must not be null, because one without a name is asked for its class. A Probe
        // named "p1" put into "many" is noted as "+many:p1".
        if (auto* probe = dynamic_cast<IProbe*>(plug)) probe->name(name);
        return name.empty() ? plug->metaObject().componentClass() : name;
    }

    // Declared before the slots, so it is destroyed after them and still exists while they go
    // away.
    std::vector<std::string> journal_;
    kiv::PlugSlotS<IProbe> single_{"single", this};
    kiv::PlugSlotM<IProbe> many_{"many", this};
    kiv::FeaturePlugSlotS<kiv::common::feature::Action> feature_{"feature", this};
    kiv::FeaturePlugSlotM<kiv::common::feature::Action> features_{"features", this};
};

void declareGuiTest(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.guitest");
    bundle.known({kActionExec, kApplicationExit, kCurrentChanged, kCloseRequested, kFocus,
                  kPropertyChanged, "kiv.gui.IFocusUnit"});
    bundle.feature(kSpyActionFeature)
        .service("getActionHandle", ")o")
        .signal("exec", kActionExec, kActionExecKey);

    bundle.interface<ISpy>("kiv.guitest.ISpy")
        .procedure<&ISpy::records>("records", "+C")
        .procedure<&ISpy::clear>("clear", "");
    for (const kiv::gui::SignalDef& signal : kiv::gui::kSignalCatalogue) bundle.known({signal.id});
    bundle.known({"kiv.gui.IWidget", "kiv.IComponent", "kiv.gui.KeyEvent", "kiv.gui.MouseEvent",
                  "kiv.gui.INavigationMainWindow", "kiv.common.feature.Module", "kiv.gui.IUiDefine",
                  "kiv.gui.MouseButton", "kiv.gui.DesignViewType"});
    // Kept in a variable because declareHearing adds its slots first; the chain after it goes on
    // with the same component.
    auto spy = bundle.component<Spy>("kiv.guitest.Spy");
    declareHearing(spy, std::make_index_sequence<kiv::gui::kSignalCount>());
    spy.implements<ISpy>()
        .signalSlot<&Spy::onActionExec>("onActionExec", kActionExec, kActionExecKey)
        .signalSlot<&Spy::onCurrentChanged>("onCurrentChanged", kCurrentChanged, "!l")
        .signalSlot<&Spy::onCloseRequested>("onCloseRequested", kCloseRequested, "!l")
        .signalSlot<&Spy::onFocus>("onFocus", kFocus, "@ZEkiv.gui.IFocusUnit")
        .signalSlot<&Spy::onPropertyChanged>("onPropertyChanged", kPropertyChanged,
                                             "!ZEkiv.IComponent #B")
        .notifySlot<&Spy::onApplicationExit>("onApplicationExit", kApplicationExit, "")
        .procedure<&Spy::onLogRecord>("onLogRecord", "#C !l");

    // A signature lists the parameters in order, separated by spaces: "!l )l" of "runOfValue" is
    // one int in and one int out. It has to change together with the method.
    bundle.interface<ISink>("kiv.guitest.ISink")
        .procedure<&ISink::summary>("summary", ")l )l )l")
        .procedure<&ISink::runOfValue>("runOfValue", "!l )l")
        .procedure<&ISink::quitAfter>("quitAfter", "!l");
    bundle.component<Sink>("kiv.guitest.Sink").implements<ISink>();

    bundle.interface<IStopwatch>("kiv.guitest.IStopwatch")
        .procedure<&IStopwatch::latencies>("latencies", "+n")
        .procedure<&IStopwatch::received>("received", ")l")
        .procedure<&IStopwatch::reset>("reset", "");
    bundle.component<Stopwatch>("kiv.guitest.Stopwatch").implements<IStopwatch>();

    bundle.interface<ICheckableAction>("kiv.guitest.ICheckableAction")
        .procedure<&ICheckableAction::getActionHandle>("getActionHandle", ")o")
        .procedure<&ICheckableAction::runAction>("runAction", "")
        .procedure<&ICheckableAction::setLabel>("setLabel", "#C")
        .procedure<&ICheckableAction::setChecked>("setChecked", "!7");
    bundle.component<CheckableAction>("kiv.guitest.CheckableAction")
        .implements<ICheckableAction>()
        .feature(kSpyActionFeature)
        .signal(kActionExec, kActionExecKey);

    bundle.interface<IProbe>(IProbe::kInterfaceId)
        .procedure<&IProbe::setName>("setName", "#B")
        .procedure<&IProbe::name>("name", ")B");
    bundle.component<Probe>("kiv.guitest.Probe").implements<IProbe>();
    bundle.known({"kiv.gui.feature.DesignHelper"});
    bundle.interface<IHollowDesign>("kiv.guitest.IHollowDesign")
        .procedure<&IHollowDesign::createForUiDesign>("createForUiDesign",
                                                      "!l !l #x !7 !l )ZEkiv.IComponent )7")
        .procedure<&IHollowDesign::liveCount>("liveCount", ")l");
    bundle.component<HollowDesign>("kiv.guitest.HollowDesign")
        .implements<IHollowDesign>()
        .feature("kiv.gui.feature.DesignHelper");
    bundle.interface("kiv.guitest.IOther");
    bundle.component<Other>("kiv.guitest.Other").interface("kiv.guitest.IOther");
    bundle.interface<IOwner>("kiv.guitest.IOwner").procedure<&IOwner::journal>("journal", "+B");
    // The last argument is true for the slots that hold one plug and false for those that hold
    // several. The names must match the strings Owner's methods compare with.
    bundle.component<Owner>("kiv.guitest.Owner")
        .implements<IOwner>()
        .plugSlot("single", kiv::kit::componentType("kiv.guitest.IProbe"), true)
        .plugSlot("many", kiv::kit::componentType("kiv.guitest.IProbe"), false)
        .plugSlot("feature", kiv::kit::featureType(kSpyActionFeature), true)
        .plugSlot("features", kiv::kit::featureType(kSpyActionFeature), false);
    guitest::declareContainerFakes(bundle);
    guitest::declarePreviewFakes(bundle);
    guitest::declareDesignerFakes(bundle);
    // DialogProvider makes its actions by the id "kiv.guitest.CheckableAction", so it depends on
    // that component being declared in this bundle.
    guitest::declareDialogFakes(bundle);
    guitest::declareMainWindowFakes(bundle);
    guitest::declareTaskCenterFake(bundle);
    guitest::declareNavigationFakes(bundle);
    guitest::declareNavModuleFake(bundle);
    guitest::declareSiteMapFakes(bundle);
}

}  // namespace

KIV_BUNDLE(declareGuiTest)
