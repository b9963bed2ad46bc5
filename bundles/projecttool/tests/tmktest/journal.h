#pragma once
// The one journal the test bundle's doubles note their calls in.

#include <string>
#include <vector>

namespace kiv {
class IComponent;
}  // namespace kiv

namespace tmktest {

std::vector<std::string>& journal();

// The tree node view double made last and still alive, else null.
kiv::IComponent*& lastTreeView();

}  // namespace tmktest
