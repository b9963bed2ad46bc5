#pragma once
// The solution file (".ksln"), its companions (".kdbg" debug settings, ".ksuo" user options)
// and the node fields of the solution tree.

#include <string>

#include "kiv/data/record.h"

namespace kiv::designer {

constexpr const char* kSolutionKeyword = "Solution";
constexpr const char* kSolutionNodeKeyword = "klsn";
constexpr const wchar_t* kSolutionIcon = L":lib/atelix/icon/ksln.png";

enum NodeType { FolderNode = 0, FileNode = 1, SolutionNode = 2, ProjectNode = 3 };

// The three files of one solution.
struct SolutionFiles {
    std::wstring solution;
    std::wstring debug;
    std::wstring options;
};

// The files of a new solution N in folder F: F/N.ksln, F/N.kdbg, F/N.ksuo.
SolutionFiles newSolutionFiles(const std::wstring& folder, const std::wstring& name);
// The files of an opened solution file: its companions beside it, by its complete base name.
SolutionFiles openedSolutionFiles(const std::wstring& solutionFile);

// Sets the keyword and the fields name, nodeicon, nodetype, resourcetype, resourceurl.
void setNodeFields(data::Record& node, const std::string& keyword, const std::wstring& name,
                   const std::wstring& icon, int nodeType, const std::wstring& resourceType,
                   const std::wstring& resourceUrl);
// The record of a new solution file: name, kslnurl, version and an empty "Projects".
void resetSolutionRecord(data::Record& solution, const std::wstring& name,
                         const std::wstring& solutionFile);
// Keyword "Solution" exactly, with the wide texts "name" and "kslnurl".
bool isSolutionRecord(const data::Record& solution);
// ":lib/" + P + "/" + P + ".kprj".
std::wstring projectEntryUrl(const std::wstring& projectName);
// The position of the first entry of "Projects" whose "kprjurl" is the url, else -1.
int findProjectEntry(const data::Record& solution, const std::string& url);

}  // namespace kiv::designer
