#pragma once
// Registration of the library's own classes, in a fixed order, when the registry is first used:
// the root class "object" here, then the classes of the entity layer through the installer that
// layer sets when the library loads.

namespace kx {

using BuiltInClassInstaller = void (*)();

// Registers the built-in class definitions; called once by the class registry.
void registerBuiltInClassDefines();
// Sets the installer of the entity layer's built-in classes; it runs at once when the registry
// already holds the root class.
void setBuiltInClassInstaller(BuiltInClassInstaller installer);

}  // namespace kx
