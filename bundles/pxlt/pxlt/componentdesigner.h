#pragma once
// The component designer's start-up: the designers' shared start-up with the component
// designer's values (the IDE configuration as its runtime configuration when it loads).

namespace kiv::pxltdesigner {

// The whole program; answers the exit code, 0 on every path.
int runDesigner(int argc, char** argv);

}  // namespace kiv::pxltdesigner
