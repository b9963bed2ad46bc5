#pragma once
// The application designer's start-up: the designers' shared start-up with the application
// designer's values (no component designer utilities, its own option record).

namespace kiv::kivdesigner {

// The whole program; answers the exit code, 0 on every path.
int runDesigner(int argc, char** argv);

}  // namespace kiv::kivdesigner
