#pragma once
// The file lists the designers hand the deployment server: the drawings the tool loads
// ("externalPxlFileList" with absolute paths, "pxlLibFileList" with ":lib" URLs) and the files
// it receives ("deployFiles": the wide "file", an absolute source, and the wide "path" below
// the tool's target folder).

#include <string>

namespace kiv::data {
class Record;
}

namespace kiv::deploy {

// Adds every regular file below `folder` (hidden ones included, links and what they lead to
// left out) to the "deployFiles" list under `targetPrefix` + its path below the folder, in
// name order; with `drawings` each ".pxl" file also goes into "externalPxlFileList". Answers
// the number of files added.
int addFolderToDeployList(data::Record& fileList, const std::wstring& folder,
                          const std::wstring& targetPrefix, bool drawings);

// Where the deployment tool deploys without "-target": "target" of its configuration (section
// "kiv.pxldeploy" of "pxldeployer/config.rec" beside the program data folder given), else
// "deploy" in its data folder ("pxldeployer"); empty for an empty data folder.
std::wstring deployToolFolder(const std::wstring& dataFolder);

// A screen project's list: every file of the project folder below "<name>/" (so that the
// deployed copy runs with the target as the project root), its drawings to load, and
// "projectRoot", the folder above the project.
int projectDeployList(data::Record& fileList, const std::wstring& projectFolder,
                      const std::wstring& projectName);

}  // namespace kiv::deploy
