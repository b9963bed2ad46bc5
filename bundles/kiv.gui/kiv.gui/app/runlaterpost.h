#pragma once
// A run-later code posted to a component: in its next turn, or after a delay in milliseconds.

namespace kiv {
class IComponent;
}

namespace kiv::gui {

// Nothing without a receiver.
void postRunLater(IComponent* receiver, unsigned code, int delayMs = 0);

}  // namespace kiv::gui
