// The kit's test bundle: procedures and properties bound to member functions, singletons with
// a journal of their lives, a singleton that asks for itself while it is made, a slow one for
// several threads, a class whose constructor throws half way, a log watcher, a published server
// component, a remote service the code publishes, a static service, and start and stop hooks
// that its tests make note in the journal or fail.

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/entry.h"
#include "kiv/log/log.h"

namespace {

using kiv::RESULT;

std::string& journal() {
    static std::string* text = new std::string();
    return *text;
}

void note(const std::string& event) {
    if (!journal().empty()) journal() += ' ';
    journal() += event;
}

class IProbe : public kiv::BasicComponent {
public:
    virtual RESULT echo(const std::wstring& in, std::wstring& out) = 0;
    virtual RESULT fail() = 0;
    virtual RESULT getCount(int& out) const = 0;
    virtual void setCount(int count) = 0;
};

class Probe : public IProbe {
public:
    RESULT echo(const std::wstring& in, std::wstring& out) override {
        out = in + L"!";
        return kiv::RESULT_OK;
    }
    RESULT fail() override { throw std::runtime_error("boom"); }
    RESULT getCount(int& out) const override {
        out = count_;
        return kiv::RESULT_OK;
    }
    void setCount(int count) override { count_ = count; }

private:
    int count_ = 0;
};

// Derived: its setCount and echo hide the inherited ones of the same names.
class IScaledProbe : public IProbe {
public:
    using IProbe::setCount;
    virtual RESULT setCount(int count, bool twice) = 0;
    virtual RESULT echo(const std::wstring& in, bool loud, std::wstring& out) = 0;
};

class ScaledProbe : public IScaledProbe {
public:
    RESULT echo(const std::wstring& in, std::wstring& out) override { return probe_.echo(in, out); }
    RESULT echo(const std::wstring& in, bool loud, std::wstring& out) override {
        out = loud ? in + L"!!" : in;
        return kiv::RESULT_OK;
    }
    RESULT fail() override { return probe_.fail(); }
    RESULT getCount(int& out) const override { return probe_.getCount(out); }
    void setCount(int count) override { probe_.setCount(count); }
    RESULT setCount(int count, bool twice) override {
        probe_.setCount(twice ? 2 * count : count);
        return kiv::RESULT_OK;
    }

private:
    Probe probe_;
};

// A component that notes its construction and destruction under its name.
class Journaled : public kiv::BasicComponent {
public:
    explicit Journaled(const char* name) : name_(name) { note("+" + name_); }
    ~Journaled() override { note("~" + name_); }

private:
    std::string name_;
};

class Alpha : public Journaled {
public:
    Alpha() : Journaled("Alpha") {}
};

class Beta : public Journaled {
public:
    Beta() : Journaled("Beta") {}
};

class ServerProbe : public Probe {
public:
    ServerProbe() { note("+Server"); }
    ~ServerProbe() override { note("~Server"); }
};

// Asks for its own class while it is made; the answer is kept.
class Recursive : public kiv::BasicComponent {
public:
    Recursive() { inner_ = kiv::createComponent("kiv.testkit.Recursive", nullptr); }
    RESULT innerWasNull(bool& out) {
        out = inner_ == nullptr;
        return kiv::RESULT_OK;
    }

private:
    kiv::IComponent* inner_ = nullptr;
};

// A singleton that takes its time to be made, so that other threads ask for it meanwhile.
class Slow : public Journaled {
public:
    Slow() : Journaled("Slow") { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
};

// A singleton whose first construction throws.
class Flaky : public kiv::BasicComponent {
public:
    Flaky() {
        static int attempts = 0;
        if (++attempts == 1) throw std::runtime_error("not yet");
    }
};

kiv::IComponent*& fragileTarget() {
    static kiv::IComponent* target = nullptr;
    return target;
}

// Registers itself under its parent and plugs the component named by testKitSetFragileTarget,
// then throws.
class Fragile : public kiv::BasicComponent {
public:
    Fragile(kiv::MetaObject* meta, kiv::IComponent* parent) : target_("target", this) {
        runtimeData().create(meta, this, parent, true);
        target_.plug(fragileTarget());
        throw std::runtime_error("half made");
    }

private:
    kiv::PlugSlotS<IProbe> target_;
};

// Keeps the records the log announces, as "<channel>|<text>".
class Watcher : public kiv::BasicComponent {
public:
    RESULT onLogRecord(const std::wstring& channel, int index) {
        std::wstring text;
        float level = 0;
        if (kiv::logGetRecordByIndex(channel, index, text, level)) {
            records_.push_back(channel + L"|" + text);
        }
        return kiv::RESULT_OK;
    }
    RESULT records(std::vector<std::wstring>& out) {
        out = records_;
        return kiv::RESULT_OK;
    }

private:
    std::vector<std::wstring> records_;
};

RESULT add(int a, int b, int& sum) {
    sum = a + b;
    return kiv::RESULT_OK;
}

// What the hooks do, set by testKitSetHooks: nothing (0), note "start" and "stop" (1), note and
// refuse the start (2), note and throw at the start (3).
int hookMode = 0;

bool startHook() {
    if (hookMode == 0) return true;
    note("start");
    if (hookMode == 3) throw std::runtime_error("cannot start");
    return hookMode != 2;
}

void stopHook() {
    if (hookMode != 0) note("stop");
}

void declareTestKit(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.testkit");
    bundle.onStart(&startHook).onStop(&stopHook);
    bundle.interface<IProbe>("kiv.testkit.IProbe")
        .procedure<&IProbe::echo>("echo", "#C )C")
        .procedure<&IProbe::fail>("fail", "")
        .getter<&IProbe::getCount>("Count", ")l", "how many")
        .setter<&IProbe::setCount>("Count", "!l");
    bundle.interface("kiv.testkit.IJournaled");

    bundle.component<Probe>("kiv.testkit.Probe").implements<IProbe>();
    bundle.component<ServerProbe>("kiv.testkit.Server").implements<IProbe>();
    bundle.component<Alpha>("kiv.testkit.Alpha").interface("kiv.testkit.IJournaled").singleton();
    bundle.component<Beta>("kiv.testkit.Beta").interface("kiv.testkit.IJournaled").singleton();
    bundle.component<Recursive>("kiv.testkit.Recursive")
        .interface("kiv.testkit.IJournaled")
        .singleton()
        .procedure<&Recursive::innerWasNull>("innerWasNull", ")7");
    bundle.component<Slow>("kiv.testkit.Slow").interface("kiv.testkit.IJournaled").singleton();
    bundle.component<Flaky>("kiv.testkit.Flaky").interface("kiv.testkit.IJournaled").singleton();
    bundle.component<Fragile>("kiv.testkit.Fragile").interface("kiv.testkit.IJournaled");
    bundle.component<Watcher>("kiv.testkit.Watcher")
        .interface("kiv.testkit.IJournaled")
        .procedure<&Watcher::onLogRecord>("onLogRecord", "#C !l")
        .procedure<&Watcher::records>("records", "+C");
    using S = IScaledProbe;
    bundle.interface<S>("kiv.testkit.IScaledProbe", "kiv.testkit.IProbe")
        .procedure<static_cast<RESULT (S::*)(int, bool)>(&S::setCount)>("setCount", "!l !7")
        .procedure<static_cast<RESULT (S::*)(const std::wstring&, bool, std::wstring&)>(&S::echo)>(
            "echo", "#C !7 )C");
    bundle.component<ScaledProbe>("kiv.testkit.ScaledProbe").implements<S>();

    bundle.service<&add>("kiv.testkit.service.add", "!l !l )l", "the sum");
    bundle.file("readme", L"readme.txt");

    bundle.remoteServices({"kiv.testkit.Probe.echo"});
    bundle.publish("kiv.testkit.Server", {"echo"});
    bundle.publishAs("kiv.testkit.Server", "getCount", "kiv.testkit.count");
    bundle.publish("kiv.testkit.Beta", {});
}

}  // namespace

KIV_BUNDLE(declareTestKit)

// The lives of the journaled components so far, blank-separated ("+Alpha ~Alpha ...").
KIV_BUNDLE_EXPORT const char* testKitJournal() {
    return journal().c_str();
}

KIV_BUNDLE_EXPORT void testKitClearJournal() {
    journal().clear();
}

// Publishes a procedure of the component through the bundle's frame.
KIV_BUNDLE_EXPORT kiv::RESULT testKitPublish(kiv::IComponent* component, const char* fullName,
                                             const char* procedure) {
    return kiv::kit::publishService(fullName, component, procedure);
}

KIV_BUNDLE_EXPORT void testKitSetHooks(int mode) {
    hookMode = mode;
}

// The component the next "kiv.testkit.Fragile" plugs before it throws.
KIV_BUNDLE_EXPORT void testKitSetFragileTarget(kiv::IComponent* target) {
    fragileTarget() = target;
}
