#pragma once
// "kiv.pxl.IProject": the open screen project with its tree of folders and screens, its data
// files, and the start of the screen runner, the deployment tool and the system deploy.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kiv::pxl {

class IProject : public BasicComponent {
public:
    KIV_INTERFACE(IProject, "kiv.pxl.IProject")

    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
    virtual RESULT setName(const std::wstring& name) = 0;
    virtual RESULT getName(std::wstring& out) = 0;
    virtual RESULT setPrjFile(const std::wstring& path) = 0;
    virtual RESULT getPrjFile(std::wstring& out) = 0;
    virtual RESULT setIsOpen(bool open) = 0;
    virtual RESULT isOpen(bool& out) = 0;
    // Stores the folder with every "\" turned into "/".
    virtual RESULT setWorkingLocation(const std::wstring& folder) = 0;
    virtual RESULT getWorkingLocation(std::wstring& out) = 0;
    virtual IComponent* recordView() = 0;
    virtual IComponent* projectLabel() = 0;
    virtual IComponent* application() = 0;
    // A component not of the slot's interface leaves the slot empty; always true.
    virtual bool setRecordView(IComponent* view) = 0;
    virtual bool setProjectLabel(IComponent* label) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool unsetRecordView() = 0;
    virtual bool unsetProjectLabel() = 0;
    virtual bool unsetApplication() = 0;
    // One of the nine tree actions by its short name ("project.ui_create", ...); 0 for
    // another name, the output untouched.
    virtual RESULT getAction(const std::string& name, IComponent*& out) = 0;
    // The record's keyword is the project folder, its "name" the project's name.
    virtual RESULT openProject(const data::Record& project) = 0;
    virtual RESULT closeProject() = 0;
    // Refers to the first node of the tree.
    virtual RESULT rootNode(data::RecordRef& out) = 0;
    // The project folder exactly as it was opened.
    virtual RESULT projectFolder(std::wstring& out) = 0;
    // Sorts the whole tree and shows it again, keeping the view's fold state.
    virtual RESULT refreshTree() = 0;
    virtual RESULT writeRecordFile(const std::wstring& path, const data::Record& record) = 0;
    virtual RESULT addDataModel(const std::wstring& name, const std::wstring& extension,
                                const std::wstring& path) = 0;
    virtual RESULT removeDataModel(const std::wstring& name) = 0;
    virtual RESULT writeDictionary(const std::wstring& path, const data::Record& dictionary) = 0;
    virtual RESULT listDictionaries(const std::wstring& folder, data::Record& target) = 0;
    virtual RESULT createTheme(const std::wstring& name, const std::wstring& path) = 0;
    virtual RESULT writeTheme(const std::wstring& path, const data::Record& theme) = 0;
    virtual RESULT listThemes(const std::wstring& folder, data::Record& target) = 0;
    // Opens the document of a node of the record view's tree by its key.
    virtual RESULT openNode(const std::string& key) = 0;
    // Runs a screen file of the open project in the screen runner.
    virtual RESULT runScreen(const std::wstring& path, bool antialias) = 0;
    // Hands the project's screen files to the deploy server and starts the deployment tool.
    virtual RESULT deployProject() = 0;
    // Starts the system deploy of the project.
    virtual RESULT deploySystem() = 0;
    // Does nothing.
    virtual RESULT reserved(int ignored) = 0;
};

}  // namespace kiv::pxl
