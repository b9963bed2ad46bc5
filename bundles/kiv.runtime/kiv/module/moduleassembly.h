#pragma once
// The assembly of a module from its definition record.

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace newmodule {

class ModuleComponent;

// Builds the module from the definition in a fixed order of steps: its own interface, its
// script, its parts, their wiring, the mapping of its interface, the feature check; then marks it
// ready and announces it. Stops at the first failing step after a log line and answers false,
// leaving what was built in the module; never releases the module.
bool assemble(ModuleComponent& module, const kiv::data::Record& definition);

}  // namespace newmodule
