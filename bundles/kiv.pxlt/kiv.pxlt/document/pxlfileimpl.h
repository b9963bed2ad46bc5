#pragma once
// PXLFileImpl ("kiv.pxlt.PXLFile"): the component document beside each open drawing of the
// component designer: its file and change flag, its class definition through the script
// definition model, the descriptions its views show, the change notice ("kiv.pxlt.signal.file.
// update" for kinds 1, 2 and 4) and observers, saving, and the script sections the script
// editor shows one at a time. The drawing view comes from the owning editor.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.pxlt/document/scriptapiclasses.h"
#include "kiv.pxlt/iluadochandler.h"
#include "kiv.pxlt/ipxlfile.h"
#include "kiv.pxlt/ipxlobserver.h"
#include "kiv.pxlt/script/completionsnapshot.h"
#include "kiv.pxlt/script/luascriptsection.h"
#include "kiv.pxlt/script/scriptdefinemodel.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/accessors.h"
#include "kx/data/data.h"

namespace kx {
class DbObjectReader;
class Model;
class Variable;
class View;
}  // namespace kx

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class IScriptEditor;
class PXLFileAdapter;

// Change kinds of the document.
enum ChangeKind : int {
    kChangeDefinition = 1,
    kChangeScriptEntry = 2,
    kChangeScriptCode = 3,
    kChangeObjects = 4,
};

// Section requests of openScriptSection and removeScriptSection.
enum SectionRequest : int {
    kRequestGetter = 1,
    kRequestSetter = 2,
    kRequestService = 3,
    kRequestSignalSlot = 4,
    kRequestCSignalSlot = 5,
    kRequestNotifySlot = 6,
    kRequestOnInit = 7,
    kRequestOnRun = 8,
    kRequestOnDataInit = 9,
    kRequestOnDataChanged = 10,
    kRequestOnDataQuery = 11,
    kRequestOnTranslate = 12,
    kRequestOnViewVisibleChanged = 13,
    kRequestCustom = 14,
    kRequestDelegate = 15,
    kRequestNone = 255,
};

class PXLFileImpl final : public kit::PropertiesByName<IPXLFile>,
                          public ScriptDefineOwner,
                          public ILuaDocHandler {
public:
    class AutoCompleteThread;

    // Image numbers of the "Object" and "member" completion entries.
    static constexpr int kObjectWordImage = 2;
    static constexpr int kMemberWordImage = 3;

    PXLFileImpl(MetaObject* meta, IComponent* parent);
    ~PXLFileImpl() override;
    // A running completion request ends before the component is torn down: it posts its answer
    // to this component from its own thread.
    void release() override;

    RESULT fileUrl(std::wstring& out) override;
    RESULT setFileUrl(const std::wstring& path) override;
    RESULT isChanged(bool& out) override;
    RESULT setProjectPath(const std::wstring& path) override;
    // The project folder the bindings read the dictionary from.
    const std::wstring& projectPath() const { return projectPath_; }
    RESULT isDefineLoaded(bool& out) override;
    RESULT resourceUrl(const std::wstring& url, std::wstring& path) override;
    RESULT libRootPath(std::wstring& out) override;
    RESULT sysRootPath(std::wstring& out) override;
    RESULT save() override;
    RESULT saveAs() override;
    RESULT isSingleton(bool& out) override;
    RESULT setSingleton(int singleton) override;
    RESULT isAutoName(bool& out) override;
    RESULT setAutoName(bool autoName) override;
    RESULT prefix(std::wstring& out) override;
    RESULT setPrefix(const std::wstring& prefix) override;
    RESULT label(std::wstring& out) override;
    RESULT setLabel(const std::wstring& label) override;
    RESULT icon(std::wstring& out) override;
    RESULT setIcon(const std::wstring& path) override;
    RESULT fillScriptTree(int mode, data::Record& out) override;
    RESULT buildObjectTree(const data::Record& options, data::Record& out) override;
    RESULT objectProperties(unsigned long long object, data::Record& out) override;
    RESULT propertyDetail(const data::Record& property, std::wstring& out) override;
    RESULT listDefinitions(int kind, std::vector<std::wstring>& names) override;
    RESULT describeDefinition(int kind, const std::string& name, data::Record& out) override;
    RESULT setDefinition(int kind, const std::string& name, const data::Record& entry) override;
    RESULT moveDefinition(int kind, const std::string& name, int index) override;
    RESULT renameDefinition(int kind, const std::string& name, const std::string& newName) override;
    RESULT removeDefinition(int kind, const std::string& name) override;
    RESULT propertyOrder(std::string& out) override;
    RESULT setPropertyOrder(const std::string& order) override;
    RESULT setOwner(IComponent* editor) override;
    RESULT hasScript(int kind, const std::string& name, bool& out) override;
    RESULT openScriptSection(int kind, const std::string& name, bool create,
                             bool& created) override;
    RESULT openEventSlotSection(int kind, const std::string& object,
                                const std::string& event) override;
    RESULT removeScriptSection(int kind, const std::string& name) override;
    RESULT listEventSources(const std::string& path, int kind, data::Record& out) override;
    RESULT undoHistory(data::Record& out) override;
    RESULT gotoAction(int action) override;
    // Completion answers and search requests ("on_search" with "text" and "next") for the
    // script editor.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // The script editor's reports: the save key saves through the owner; a member list or a
    // call tip request starts the completion thread (after waiting for a running one) on a
    // snapshot taken now; the rest has no effect.
    void onTextModified() override {}
    void onSaveRequested() override;
    void requestMemberList() override { startCompletion(false); }
    void requestCallTip() override { startCompletion(true); }
    void onBreakpointToggled() override {}
    void onLinesAdded(int, int) override {}
    void collectMarkerLines(std::vector<int>&, std::vector<int>&) override {}
    bool canToggleBreakpoint() override { return false; }
    void reserved9() override {}
    void reserved10() override {}
    void reserved11() override {}
    void reserved12() override {}
    void reserved13() override {}
    // The script editor attaches itself when it is given the document and leaves when it goes.
    void setScriptEditor(IScriptEditor* editor) { scriptEditor_ = editor; }
    IScriptEditor* scriptEditor() const { return scriptEditor_; }
    // What a lookup of the expression reads, copied from the drawing and the configuration.
    CompletionSnapshot completionSnapshot(const std::string& expression) const;
    // The lookup on the calling thread: the member list or call tip of the expression into the
    // request's "info"; true when it answered.
    bool computeCompletion(const std::string& expression, data::Record& request) const;
    // The design-tool adapter, installed in the owner's drawing view by setOwner.
    PXLFileAdapter& ideAdapter() { return *adapter_; }
    IComponent* ownerEditor() const { return owner_.get(); }
    // Changed by an edit of the drawing: the owner hears of it.
    void markChanged();
    // Runs the binding editor for the object: true when its "bind" was changed, in one undo
    // step "修改绑定".
    bool editBinding(kx::View* view, const kx::DbObjectReader& object);
    // Deleted objects: map properties naming one of them by its whole id lose their map, the
    // script forgets them, the observers see an empty selection.
    void removeObjects(kx::View* view, const std::vector<std::string>& names);
    // Calls f with each registered observer still registered when its turn comes.
    template <class F>
    void forEachObserver(F f) {
        const auto observers = observers_;
        for (const auto& entry : observers) {
            if (observers_.count(entry.first) != 0) f(*entry.second);
        }
    }
    // Blocks until a running completion request has posted its answer (or ended without one).
    void waitForCompletion();

    // Marks the document changed and tells the owner; kinds 1, 2 and 4 send the file signal.
    // Ignored until the drawing is loaded.
    void notifyChanged(int kind) override;
    // The drawing view finished loading (or was unloaded); the observers hear of it.
    void onDrawingLoaded(bool loaded);
    bool isLoaded() const { return loaded_; }
    void addObserver(::pxlt::IPXLObserver* observer);
    void removeObserver(::pxlt::IPXLObserver* observer);
    bool isObserving(::pxlt::IPXLObserver* observer) const;
    std::size_t observerCount() const { return observers_.size(); }
    // The property set on every object in one undoable action of the view; true when at least
    // one object took it, false when the view refuses changes.
    bool requestChangeObjectProperty(kx::View* view, const std::vector<kx::DbObjectReader>& objects,
                                     const std::string& name, const kx::Variable& value);
    // An object's id changed from old to new: the script's references follow it.
    void objectIdChanged(const std::string& oldId, const std::string& newId);
    ScriptDefineModel& scriptDefineModel() { return scriptDefine_; }
    // Writes an edited section's code back by its kind; an entry that vanished is made again.
    void storeSectionCode(const LuaScriptSection& section);
    static ValueType valueTypeCode(const std::string& name);
    // Asks the module the document's Module feature is bound to for its values; 0 unbound.
    RESULT getModuleValue(data::Record& value);

    const std::string& memberWords() const { return words_.memberWords; }
    const std::string& thisWords() const { return words_.thisWords; }
    const std::string& objectWords() const { return words_.objectWords; }
    const std::vector<std::string>& insertNames() const { return words_.insertNames; }
    const kx::Data& builtinEvents() const { return builtinEvents_; }
    // The script API classes of the configuration, read at construction.
    const std::map<std::string, ScriptApiClass>& apiClasses() const { return apiClasses_; }

private:
    void readScriptConfiguration();
    void startCompletion(bool callTip);
    // The drawing view no longer has the document as its adapter.
    void leaveView();
    // Adds the url followed by the name of each sub-folder and drawing file of the folder.
    static void listFolderEntries(const std::string& url, const std::wstring& folder,
                                  data::Record& out);
    // The script tree's nodes below the handlers, each made only as its section says.
    void fillCustomSlotNodes(data::Record& out);
    void fillDefineNodes(data::Record& out);
    void fillInterfaceNodes(data::Record& out);
    void fillObjectNodes(int mode, data::Record& out);
    kx::Model* drawing() const;
    // Hands the section to the owner's script editor.
    void showSection(const LuaScriptSection& section);
    void closeMemberCode(int kind);
    void openPropertyAccessor(bool getter, const std::string& name, bool create, bool& created);
    void openService(const std::string& name, bool create, bool& created);
    void openObjectMember(bool delegate, const std::string& name, bool create, bool& created);
    void openHandler(int request, const std::string& name, bool create, bool& created);
    RESULT removeSection(int request, const std::string& name);
    void rememberOpen(int kind, const std::string& name, const kx::DataRef& entry);
    // The open entry when it is the section's and still in the tree, else null.
    kx::Data* openEntryOf(int kind, const std::string& name) const;
    // The pair of the section's open entry, also once the entry has gone.
    bool openPairOf(int kind, const std::string& name, std::string& first,
                    std::string& second) const;
    // The pair a slot section's code goes to: its open entry's, the pair it was opened with,
    // the first entry of its joined name's, else the name cut at its last "_".
    bool slotPairOf(int kind, const std::string& name, std::string& first,
                    std::string& second) const;
    // Fills the item of a definition record; false for an empty name.
    bool writeDefinition(int kind, const std::string& name, const data::Record& entry);

    ScriptDefineModel scriptDefine_{this};
    // The owning editor's drawing view by its number among the live views.
    unsigned long long view_ = 0;
    std::wstring url_;
    bool loaded_ = false;
    ComponentWeakHandle owner_;
    bool changed_ = false;
    std::map<::pxlt::IPXLObserver*, ::pxlt::IPXLObserver*> observers_;
    std::wstring projectPath_;
    Feature moduleFeature_{"kiv.common.feature.Module", nullptr};
    kx::Data builtinEvents_;
    CompletionWords words_;
    std::map<std::string, ScriptApiClass> apiClasses_;
    data::RecordRef scriptConfig_;
    // The slot or delegate entry of the section last opened, so that its code and its removal
    // reach that entry even when two pairs join to the same name.
    kx::DataRef openEntry_;
    int openKind_ = kSectionNone;
    std::string openName_;
    // Its two values (sender and signal, or slot and type), to make it again if it vanishes.
    std::pair<std::string, std::string> openPair_;
    IScriptEditor* scriptEditor_ = nullptr;
    std::unique_ptr<PXLFileAdapter> adapter_;
    // Last: it is waited for and goes before the rest.
    std::unique_ptr<AutoCompleteThread> completionThread_;
};

}  // namespace kiv::pxlt
