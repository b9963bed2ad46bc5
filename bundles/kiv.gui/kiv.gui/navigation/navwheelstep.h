#pragma once
// One wheel step of a navigation strip that is longer than its panel.

namespace kiv::gui {

// `edge` is the strip's leading edge inside the panel (0 or below), `content` its length and
// `view` the panel's length. A positive delta moves towards the start, never past it; any other
// towards the end, never past it; at most 100 pixels a step. Answers the new edge.
int navWheelStep(int delta, int edge, int content, int view);

}  // namespace kiv::gui
