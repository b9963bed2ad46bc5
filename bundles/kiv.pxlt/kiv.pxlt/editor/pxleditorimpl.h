#pragma once
// PXLEditorImpl ("kiv.pxlt.PXLEditor"): the workbench editor of one component file. It owns
// its edit widget (drawing and script tabs), its document, a focus unit and a UI define with
// twenty actions and the tool bar "kiv.pxlt.pxleditor.toolbar.editor", opens files, runs the
// deferred drawing command on its next run-later turn, previews in the screen runner and
// exports the drawing as a picture.

#include <QMetaObject>
#include <list>
#include <string>
#include <vector>

#include "kiv.pxlt/ipxleditor.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

class QPxlView;

namespace kx {
class DbObjectReader;
class View;
}  // namespace kx

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class PXLFileImpl;
class PXLWidget;

// The editor's actions in the order of its table.
enum EditorAction : int {
    kActCopy,
    kActPaste,
    kActUndo,
    kActRedo,
    kActUndoRedoList,
    kActDelete,
    kActFullScreen,
    kActFullPageSize,
    kActFullPageContent,
    kActOriginalSize,
    kActZoomWindow,
    kActSelectMode,
    kActAnchorMode,
    kActBrushMode,
    kActAntialias,
    kActBindMode,
    kActImportSvg,
    kActPreview,
    kActSaveImage,
    kActOption,
    kEditorActionCount
};

class PXLEditorImpl final : public kit::PlugsByTable<kit::PropertiesByName<IPXLEditor>> {
public:
    // The largest picture side the export writes.
    static constexpr int kMaxImageSide = 16384;

    PXLEditorImpl(MetaObject* meta, IComponent* parent);
    ~PXLEditorImpl() override;

    // kiv::IComponent
    uint64_t owner() const override;
    bool isReady() override { return opened_; }
    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>& values) override;

    // kiv::pxlt::IPXLEditor
    RESULT title(std::wstring& out) override;
    RESULT documentType(std::wstring& out) override;
    RESULT documentUrl(std::wstring& url, data::Record& data) override;
    RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) override;
    RESULT iconId(std::string& out) override;
    RESULT isChanged(bool& out) override;
    RESULT isCloseable(bool& out) override;
    RESULT tooltip(std::wstring& out) override;
    IComponent* pxlFile() override { return document_.component(); }
    IComponent* uiDefine() override { return uiDefine_.component(); }
    IComponent* focusUnit() override { return focusUnit_.component(); }
    IComponent* application() override { return application_.component(); }
    bool plugApplication(IComponent* application) override {
        return application_.plug(application);
    }
    bool unplugApplication() override { return application_.unplug(); }
    RESULT runCommandLater(const std::string& command) override;
    RESULT notifyEditorChanged() override;
    RESULT showScriptSection(const data::Record& section) override;
    RESULT setProjectPath(const std::wstring& path) override;
    RESULT view(unsigned long long& out) override;
    RESULT createEditor() override { return RESULT_OK; }
    RESULT reserved130() override { return RESULT_OK; }
    RESULT reserved131(void*) override { return RESULT_OK; }
    RESULT reserved132() override { return RESULT_OK; }
    RESULT reserved133() override { return RESULT_OK; }
    // Both answer the document's result; a failure is shown.
    RESULT save() override;
    RESULT saveAs() override;
    RESULT setDocumentUrlAndTitle(const std::wstring& url, const std::wstring& title) override;
    RESULT onAction(Action* action) override;
    RESULT onEditorEvent(int) override { return RESULT_OK; }

    // The checked and enabled states of the actions from the view.
    void updateActions(kx::View& view);
    // The action of the table, null for bind mode when it was not made.
    Action* action(int which);
    const std::string& pendingCommand() const { return pendingCommand_; }

    // The drawing widget of an editor's drawing tab; null without a widget.
    static QPxlView* pxlView(IComponent* editor);
    static void getSelection(IComponent* editor, std::vector<kx::DbObjectReader>& out);

private:
    void initialize();
    void createToolBar();
    void createActions();
    PXLWidget* widget() const;
    IComponent* editWidget() const { return editWidget_.component(); }
    void switchMode(int which, const char* editorName);
    void toggleAntialias(QPxlView& view);
    void showUndoRedoList();
    void preview(QPxlView& view);
    void saveImage();
    void closeView();
    RESULT reportSave(RESULT saved);

    PlugSlotS<workbench::IApplication> application_{"Application", this};
    Action actions_[kEditorActionCount];
    Component focusUnit_;
    Component editWidget_;
    Component uiDefine_;
    std::wstring url_;
    bool opened_ = false;
    data::Record data_;
    std::wstring title_;
    Component document_;
    PXLFileImpl* documentObject_ = nullptr;
    Component workbench_;
    std::string pendingCommand_;
    Component imageModule_;
    Component undoRedoModule_;
    // Ctrl+S in the script tab saves through the editor while it lives.
    QMetaObject::Connection scriptSave_;
};

}  // namespace kiv::pxlt
