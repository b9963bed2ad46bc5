#pragma once
// Calls by name on components the kernel holds in its slots (views, receivers): one component
// argument, the result not looked at (a peer without the procedure is no error).

#include <string>

namespace kiv {
class Feature;
class IComponent;
}  // namespace kiv

namespace kiv::dkmkernel {

void callWithComponent(Feature& target, const std::string& procedure, IComponent* argument);

}  // namespace kiv::dkmkernel
