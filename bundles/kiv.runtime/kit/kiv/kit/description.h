#pragma once
// A sealed declaration as the records the runtime reads from a bundle folder: the description
// (bundle.xml), the design description (design.xml) and the server description.

#include <string>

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

// The owner of the events a bundle defines beside its signal owner's: "<bundle>.feature", whose
// events the runtime reads from the feature definition file "featuredefines/<bundle>.feature.xml"
// in the bundles' folder. Empty when the signal owner is that owner already.
std::string featureEventOwner(const BundleDeclaration& declaration);
// The feature definition file, relative to the bundle's folder, and its root's keyword.
std::string featureEventFile(const BundleDeclaration& declaration);
constexpr const char* kFeatureEventRoot = "featuredefine";
// The file's "signals" and "notifies" of the feature owner's events; false when the bundle
// defines none (no file is written).
bool describeFeatureEvents(const BundleDeclaration& declaration, data::Record& out);

// Writes the type of a plug or plug slot: "component" or "feature" = its id.
void writePlugType(data::Record& out, const TypeRef& type);

// Adds hand-written entries to a description: the root's properties are copied, entries of a
// list section ("componentdefines", "staticservices", ...) are appended, the sections whose
// children are groups ("resources", "signals", "notifies") and the manifest merge their
// children by keyword. Only test bundles use it, for entries no declaration can produce.
void mergeDescription(data::Record& description, const data::Record& addition);

}  // namespace kiv::kit
