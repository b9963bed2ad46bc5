#pragma once
// The workbench's registry of open editors and created views: it opens documents through the
// shared registry's document types, tracks the current editor, saves and closes editors with the
// save question, places the views of a perspective and forgets editors that are released. The
// workbench answers it as its owner object; the desktop works on the same object.

#include <map>
#include <string>
#include <vector>

#include "kiv.workbench/savequestion.h"
#include "kiv.workbench/shareregistryobject.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/resources/resourcealias.h"

namespace kiv {
class Feature;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::workbench {

class IApplication;
class IUi;
class WorkbenchImpl;

class WorkbenchObject : public IComponentContainerEventHandler {
public:
    explicit WorkbenchObject(WorkbenchImpl* workbench);
    WorkbenchObject(const WorkbenchObject&) = delete;
    WorkbenchObject& operator=(const WorkbenchObject&) = delete;
    ~WorkbenchObject();

    RESULT openDocument(const std::wstring& type, const std::wstring& url,
                        const data::Record& parameters);
    // 3, or 0 when cancelled or a save failed.
    RESULT closeAllEditors(bool ask);
    // With ask: every changed editor's question; once the exit has been answered (exitAnswered),
    // the desktop's closing asks nothing again.
    RESULT saveChangedEditors(bool ask);
    void exitAnswered() { exitAnswered_ = true; }
    // True when the editor was registered; it is released.
    bool removeEditor(IComponent* editor);
    // False when an owner refused to share a view.
    bool applyPerspective(IComponent* perspective);
    // Releases every view and editor and forgets the document types.
    void clear();

    // The editor registered under the URL (separators normalised), or null.
    IComponent* editorAt(const std::wstring& url) const;
    int editorCount() const { return static_cast<int>(editors_.size()); }
    // The registered editors in URL order.
    void editors(std::vector<IComponent*>& out) const;
    int changedEditorCount();
    void changedEditorUrls(std::vector<std::wstring>& out);
    IComponent* viewAt(const std::string& viewId) { return views_.at(viewId); }
    IComponent* currentEditor() const { return currentEditor_; }

    // The current application: a weak reference, cleared when it is unplugged or released.
    IComponent* currentApplication() const { return currentApplication_.get(); }
    void setCurrentApplication(IComponent* application) { currentApplication_.assign(application); }

    int editorModel() const { return editorModel_; }
    void setEditorModel(int model) { editorModel_ = model; }

    // Application ids of the plugged applications; the first of an id holds it.
    void enterApplication(const std::string& id, IComponent* application);
    void forgetApplication(IComponent* application);
    IComponent* applicationWithId(const std::string& id) const;

    void setUi(IComponent* ui) { ui_.assign(ui); }
    IUi* ui() const;

    const std::wstring& title() const { return title_; }
    ShareRegistryObject& shared() { return shared_; }
    SaveQuestion& question() { return question_; }

    void onContainerComponentRelease(IComponentContainer* container,
                                     IComponent* component) override;

    // Every backslash becomes a forward slash.
    static std::wstring normalisedUrl(const std::wstring& url);

private:
    // Unregisters the editor; false when it was not registered.
    bool unregisterEditor(IComponent* editor);
    std::vector<ComponentWeakHandle> editorSnapshot() const;

    std::wstring title_;
    ComponentWeakHandle currentApplication_;
    std::map<std::wstring, IComponent*, kiv::Utf16Less> editors_;
    ComponentSet editorSet_;
    ComponentMap views_;
    IComponent* currentEditor_ = nullptr;
    int editorModel_ = 1;
    std::map<std::string, IComponent*> applicationIds_;
    ShareRegistryObject shared_;
    WorkbenchImpl* workbench_;
    ComponentWeakHandle ui_;
    SaveQuestion question_;
    bool exitAnswered_ = false;
};

}  // namespace kiv::workbench
