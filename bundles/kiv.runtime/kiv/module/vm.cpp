#include "kiv/module/vm.h"

#include <map>
#include <memory>
#include <mutex>

namespace kiv::vm {

namespace {

// The engines by kind; deletes them when the process ends.
class VmRegistry {
public:
    static VmRegistry& instance() {
        static VmRegistry registry;
        return registry;
    }
    bool add(IVM* vm) {
        std::lock_guard<std::mutex> hold(lock_);
        if (engines_.count(vm->name())) return false;
        engines_[vm->name()].reset(vm);
        return true;
    }
    IVM* find(const std::string& name) {
        std::lock_guard<std::mutex> hold(lock_);
        auto it = engines_.find(name);
        return it == engines_.end() ? nullptr : it->second.get();
    }

private:
    std::mutex lock_;
    std::map<std::string, std::unique_ptr<IVM>> engines_;
};

}  // namespace

bool registerVM(IVM* vm) {
    return vm && VmRegistry::instance().add(vm);
}

IVM* findVM(const std::string& name) {
    return VmRegistry::instance().find(name);
}

}  // namespace kiv::vm
