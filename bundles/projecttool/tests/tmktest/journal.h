#pragma once
// The one journal the test bundle's doubles note their calls in.

#include <string>
#include <vector>

namespace kiv {
class IComponent;
}  // namespace kiv

namespace tmktest {

std::vector<std::string>& journal();

// The UTF-8 form of a text, as the journal's lines hold it.
std::string utf8Of(const std::wstring& text);

// The tree node view double made last and still alive, else null.
kiv::IComponent*& lastTreeView();

}  // namespace tmktest
