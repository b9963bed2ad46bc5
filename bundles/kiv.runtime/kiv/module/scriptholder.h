#pragma once
// The script of a module: its engine and its script record.

#include <memory>
#include <vector>

#include "kiv/data/record.h"

namespace kiv::vm {
class IScript;
}  // namespace kiv::vm

namespace newmodule {

// Owns the engine and a copy of the definition's script child (whose keyword is the script
// type). An engine that is replaced or dropped is released later, never while a call into it
// may still run: through the run-later queue when the host runs one, else with the holder.
class ScriptHolder {
public:
    explicit ScriptHolder(const kiv::data::Record& scriptChild);
    ~ScriptHolder();
    ScriptHolder(const ScriptHolder&) = delete;
    ScriptHolder& operator=(const ScriptHolder&) = delete;

    kiv::vm::IScript* engine() const { return engine_.get(); }
    // Takes the engine over; the previous one is released later. Null is ignored.
    void setEngine(kiv::vm::IScript* engine);
    // The engine is released later; the holder has none afterwards.
    void dropEngine();
    const kiv::data::Record& record() const { return record_; }

private:
    void retire(std::unique_ptr<kiv::vm::IScript> engine);

    std::unique_ptr<kiv::vm::IScript> engine_;
    kiv::data::Record record_;
    std::vector<std::unique_ptr<kiv::vm::IScript>> retired_;
};

}  // namespace newmodule
