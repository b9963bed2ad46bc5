#include "kiv/module/scriptholder.h"

#include <mutex>

#include "kiv/component/corecomponent.h"
#include "kiv/module/vm.h"
#include "kiv/tasks/runlater.h"

namespace newmodule {

namespace {

// Run-later code of the core component: release the retired script engines.
constexpr int32_t kReleaseRetiredScriptsCode = 1009;

std::mutex& retiredLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::vector<std::unique_ptr<kiv::vm::IScript>>& retiredEngines() {
    static auto* engines = new std::vector<std::unique_ptr<kiv::vm::IScript>>;
    return *engines;
}

bool releaseRetired(const kiv::data::Variant& item) {
    if (!kiv::isCoreRunLaterCode(item, kReleaseRetiredScriptsCode)) return false;
    std::vector<std::unique_ptr<kiv::vm::IScript>> engines;
    {
        std::lock_guard<std::mutex> hold(retiredLock());
        engines.swap(retiredEngines());
    }
    engines.clear();
    return true;
}

}  // namespace

ScriptHolder::ScriptHolder(const kiv::data::Record& scriptChild) {
    record_.copyFrom(scriptChild, true);
}

ScriptHolder::~ScriptHolder() {
    engine_.reset();
    retired_.clear();
}

void ScriptHolder::setEngine(kiv::vm::IScript* engine) {
    if (engine == nullptr || engine == engine_.get()) return;
    std::unique_ptr<kiv::vm::IScript> previous = std::move(engine_);
    engine_.reset(engine);
    retire(std::move(previous));
}

void ScriptHolder::dropEngine() {
    retire(std::move(engine_));
}

void ScriptHolder::retire(std::unique_ptr<kiv::vm::IScript> engine) {
    if (!engine) return;
    if (!kiv::RunLaterManager::instance().callback()) {
        retired_.push_back(std::move(engine));  // no run-later queue: kept until the holder goes
        return;
    }
    static std::once_flag registered;
    std::call_once(registered, [] { kiv::registerCoreRunLaterCallback(releaseRetired); });
    {
        std::lock_guard<std::mutex> hold(retiredLock());
        retiredEngines().push_back(std::move(engine));
    }
    // Refused only while the library unloads; the engine then stays until the process ends.
    kiv::queueCoreRunLater(kReleaseRetiredScriptsCode);
}

}  // namespace newmodule
