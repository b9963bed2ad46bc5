#pragma once
// The scene's element kinds by record keyword: a creator for each of the sixteen kinds a scene
// file may hold ("block", "scene" and "part" are not among them).

#include <map>
#include <string>

namespace kiv::gui::UiKx {

class Part;

using PartCreator = Part* (*)(Part* parent, const std::string& id);

// Filled once, then never changed.
const std::map<std::string, PartCreator>& kindRegistry();

}  // namespace kiv::gui::UiKx
