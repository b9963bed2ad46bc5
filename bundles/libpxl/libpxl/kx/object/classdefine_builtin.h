#pragma once
// Registration of the library's own classes, in a fixed order, when the registry is first used.

namespace kx {

// Registers the built-in class definitions; called once by the class registry.
void registerBuiltInClassDefines();

}  // namespace kx
