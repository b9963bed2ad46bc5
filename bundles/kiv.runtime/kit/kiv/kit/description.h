#pragma once
// A sealed declaration as the records the runtime reads from a bundle folder: the description
// (bundle.xml), the design description (design.xml) and the server description.

#include "kiv/kit/declaration.h"

namespace kiv::data {
class Record;
}

namespace kiv::kit {

// The file, below the bundle's resource folder, and the file resource name of the server
// description.
constexpr const char* kServerFile = "server.xml";
constexpr const char* kServerResource = "server";

void describeBundle(const BundleDeclaration& declaration, data::Record& out);
void describeDesign(const BundleDeclaration& declaration, data::Record& out);
// False when no published class is described (no server description is written).
bool describeServer(const BundleDeclaration& declaration, data::Record& out);

// Writes the type of a plug or plug slot: "component" or "feature" = its id.
void writePlugType(data::Record& out, const TypeRef& type);

// Adds hand-written entries to a description: the root's properties are copied, entries of a
// list section ("componentdefines", "staticservices", ...) are appended, the sections whose
// children are groups ("resources", "signals", "notifies") and the manifest merge their
// children by keyword. Only test bundles use it, for entries no declaration can produce.
void mergeDescription(data::Record& description, const data::Record& addition);

}  // namespace kiv::kit
