#pragma once
// What the views following the active UI editor share: an editor's design widget and the
// design's node paths.

#include <string>

namespace kiv {
class Feature;
class IComponent;
}  // namespace kiv

namespace kiv::designer {

// The main widget of the editor's plug "focusUnit" when it is a design widget, else null.
IComponent* designWidgetOfEditor(const Feature& editor);

// The last "."-separated element of a node path (empty for an empty path).
std::string objectNameOfPath(const std::string& path);

}  // namespace kiv::designer
