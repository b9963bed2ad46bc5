#pragma once
// Locating the definition file of a feature, shared by the feature registry and the meta manager.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

// A feature id that may become a path: dotted segments of [A-Za-z0-9_], or ":alias/a/b" with
// such path segments.
bool isValidFeatureFileId(const std::wstring& id);

// The file of a checked feature id with the extension (".xml", ".mdf"): ":alias/name" ids as
// they stand, others under "featuredefines/". False for a bad id or when no such file exists.
bool findFeatureFile(const std::wstring& featureId, const wchar_t* extension, std::wstring& path);

// Called with each resource name before it is looked for (null: none); lets tests count probes.
using FeatureFileProbe = void (*)(const std::wstring& name);
KIV_API void setFeatureFileProbe(FeatureFileProbe probe);

}  // namespace kiv
