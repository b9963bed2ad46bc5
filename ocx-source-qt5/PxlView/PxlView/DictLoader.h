#pragma once
// The project dictionary loader: finds "project.data" in the drawing's folder or above, and
// registers the dictionaries it lists as the engine's data sources, once per project folder
// and process.

#include <QString>

namespace pxlview5 {

// The folder (ending in "/") of the nearest "project.data" from the drawing's own folder up to
// the file-system root; empty for none or a path of three parts or fewer.
QString findProjectFolder(const QString& path);

// True when a project file was found and read for the first time.
bool loadProjectDictionary(const QString& path);

}  // namespace pxlview5
