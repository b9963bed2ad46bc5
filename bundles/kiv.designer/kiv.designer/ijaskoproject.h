#pragma once
// "kiv.designer.IJaskoProject": one application project of a solution: its project file, its
// node tree and the file and folder commands the solution manager forwards to it.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
class RecordRef;
}  // namespace kiv::data

namespace kiv::designer {

class IJaskoProject : public BasicComponent {
public:
    KIV_INTERFACE(IJaskoProject, "kiv.designer.IJaskoProject")

    virtual RESULT getId(std::string& out) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getName(std::wstring& out) = 0;
    virtual RESULT setName(const std::wstring& name) = 0;
    virtual RESULT getPrjFile(std::wstring& out) = 0;
    virtual RESULT setPrjFile(const std::wstring& file) = 0;
    virtual RESULT getIsOpen(bool& out) = 0;
    virtual RESULT setIsOpen(bool open) = 0;
    virtual RESULT open(const std::wstring& file) = 0;
    virtual RESULT create(const std::wstring& file) = 0;
    virtual RESULT close() = 0;
    virtual RESULT save() = 0;
    virtual RESULT build(const std::wstring& name) = 0;
    virtual RESULT getProjectRoot(data::RecordRef& out) = 0;
    // The same root without reading what lies below it where that is not read yet.
    virtual RESULT getProjectNode(data::RecordRef& out) = 0;
    virtual RESULT importOldProject(const std::wstring& path) = 0;
    // Node commands on the node at a dotted path; the new node is written into `out`.
    virtual RESULT createFile(const std::wstring& type, const std::string& path,
                              data::Record& out) = 0;
    virtual RESULT createFolder(const std::string& path, data::Record& out) = 0;
    virtual RESULT deleteFolder(const std::string& path, bool& done, std::wstring& message) = 0;
    virtual RESULT deleteFile(const std::string& path, bool& done, std::wstring& message) = 0;
    virtual RESULT removeFolder(const std::string& path, bool& done, std::wstring& message) = 0;
    virtual RESULT removeFile(const std::string& path, bool& done, std::wstring& message) = 0;
    virtual RESULT runUIModule(const std::string& path) = 0;
    virtual RESULT debugUIModule(const std::string& path) = 0;
    virtual RESULT importFiles(const std::string& path) = 0;
    virtual RESULT importFolders(const std::string& path) = 0;
};

}  // namespace kiv::designer
