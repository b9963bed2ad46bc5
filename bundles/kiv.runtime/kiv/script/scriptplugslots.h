#pragma once
// The plug slots a script keeps for its module: single slots (one plug) and multiple slots
// (several plugs in installation order). The module is told of every plug they take or lose.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kiv {
class ComponentWeakRef;
class IComponent;
}  // namespace kiv

namespace kiv::lua {

// One plug; installing another first uninstalls the one held.
class PlugSlotS {
public:
    PlugSlotS(const std::string& name, IComponent* owner) : name_(name), owner_(owner) {}
    ~PlugSlotS();
    PlugSlotS(const PlugSlotS&) = delete;
    PlugSlotS& operator=(const PlugSlotS&) = delete;

    // A null plug only empties the slot.
    void install(IComponent* plug);
    void uninstall();
    void clear() { uninstall(); }
    IComponent* plug() const;

private:
    std::string name_;
    IComponent* owner_;
    ComponentWeakRef* plug_ = nullptr;
};

// Several plugs in installation order.
class PlugSlotM {
public:
    PlugSlotM(const std::string& name, IComponent* owner) : name_(name), owner_(owner) {}
    ~PlugSlotM();
    PlugSlotM(const PlugSlotM&) = delete;
    PlugSlotM& operator=(const PlugSlotM&) = delete;

    // False for null or a plug already present.
    bool install(IComponent* plug);
    // Null removes every plug; false when the plug is absent.
    bool uninstall(IComponent* plug);
    void clear() { uninstall(nullptr); }
    // The live plugs in installation order.
    std::vector<IComponent*> plugs() const;

private:
    std::string name_;
    IComponent* owner_;
    std::vector<ComponentWeakRef*> plugs_;
};

// The slots of one script by name.
struct ScriptPlugSlots {
    std::map<std::string, std::unique_ptr<PlugSlotS>> single;
    std::map<std::string, std::unique_ptr<PlugSlotM>> multiple;
};

}  // namespace kiv::lua
