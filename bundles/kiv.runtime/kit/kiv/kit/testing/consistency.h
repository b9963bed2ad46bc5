#pragma once
// The check every kit bundle's tests run: the bundle loads through the runtime, and its
// generated description agrees with its declaration and with the tables it handed over.

#include <string>

namespace kiv::kit {

class BundleDeclaration;

// The declaration of the bundle `name` as its library, loaded through the runtime from the
// folder `root`, hands it over; null when the bundle does not load.
const BundleDeclaration* loadedDeclaration(const std::string& name, const std::string& root);

// Loads the bundle `name` from the folder `root` (which holds bundle folders), reads its
// bundle.xml back and reports a GoogleTest failure, naming the bundle, class and entry, for:
// a declared class, procedure, property, slot or static service missing from the description
// or from what the runtime registered; a createmethodindex, methodindex, gi or si outside its
// table or at another function than the declared one; a key other than the declared one or not
// naming the kinds of the function's parameters; an interface's procedure at different
// positions in two classes; a table whose entry count is not the number of declared classes or
// services; an interface missing from design.xml. Entries the declaration does not name are
// left alone.
void expectConsistentBundle(const std::string& name, const std::string& root);

#ifdef KIV_BUNDLE_ROOT
// The same in the bundle's own test binary, whose bundle folder root the build gives.
inline void expectConsistentBundle(const std::string& name) {
    expectConsistentBundle(name, KIV_BUNDLE_ROOT);
}
inline const BundleDeclaration* loadedDeclaration(const std::string& name) {
    return loadedDeclaration(name, KIV_BUNDLE_ROOT);
}
#endif

}  // namespace kiv::kit
