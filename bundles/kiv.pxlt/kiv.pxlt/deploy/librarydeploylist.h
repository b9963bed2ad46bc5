#pragma once
// The component designer's list for the deployment tool (the forms of kivdeploy/deploylist.h):
// the external drawings of the deploy configuration go below "pxl/wgt/", its library files
// below "pxl/lib/"; a configuration that lists neither deploys the whole library folder
// (":lib") below "pxl/lib/", its drawings loaded by ":lib" URL.

namespace kiv::data {
class Record;
}

namespace kiv::pxlt {

// True when the configuration lists no external drawing and no library file.
bool listsNoFiles(const data::Record& config);

// Fills `fileList` from the deploy configuration; answers the number of files to send.
int libraryDeployList(const data::Record& config, data::Record& fileList);

}  // namespace kiv::pxlt
