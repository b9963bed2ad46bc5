#pragma once
// Calls by name on components the kernel holds in its slots (views, receivers): one component
// argument, the result not looked at (a peer without the procedure is no error).

#include <string>

namespace kiv {
class CachedProcedure;
class Feature;
class IComponent;
}  // namespace kiv

namespace kiv::dkmkernel {

void callWithComponent(Feature& target, const std::string& procedure, IComponent* argument);
// The same through a procedure looked up once; nothing for a component gone.
void callWithComponent(Feature& target, CachedProcedure& procedure, IComponent* argument);

// A view entering the "Views" slot of a model server or client is handed the owner through
// `setter`; one leaving it is handed no definition, then no owner.
void tellViewOfOwner(IComponent* view, const char* setter, IComponent* owner);
void tellViewOwnerGone(IComponent* view, const char* setter);

}  // namespace kiv::dkmkernel
