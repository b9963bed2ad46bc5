#pragma once
// PXLFolderImpl ("kiv.pxlt.PXLFolder"): the symbol library browser. Its tool box shows the
// drawing command palette, the three entity pages and one page per open symbol library; its
// library menu lists the libraries found below the working location. It follows the active
// component editor: palette commands go to it and the lists drag into its drawing view.

#include <QIcon>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.gui/container/iframes.h"
#include "kiv.gui/input/ibuttons.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv.pxlt/ipxlfolder.h"
#include "kiv.pxlt/library/libraryfolders.h"
#include "kiv.pxlt/library/newlibrary.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/library/vtoolbox.h"
#include "kiv.pxlt/support/recordorders.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

class QPxlView;
class QWidget;

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class IPXLEditor;
class PXLFolderHelper;

class PXLFolderImpl final : public kit::PlugsByTable<kit::PropertiesByName<IPXLFolder>> {
public:
    struct LibEntry {
        std::wstring name;
        std::wstring indexFile;
        std::string id;
        QPointer<QLibListWidget> page;
    };

    PXLFolderImpl(MetaObject* meta, IComponent* parent);
    // Tests give the workbench another class.
    PXLFolderImpl(MetaObject* meta, IComponent* parent, const char* workbenchClass);
    ~PXLFolderImpl() override;

    IComponent* getPlug(const std::string& name) override;

    RESULT getWorkingLocation(std::wstring& out) override;
    RESULT setWorkingLocation(const std::wstring& location) override;
    IComponent* application() override;
    bool plugApplication(IComponent* application) override;
    bool plugMenuButton(IComponent* button) override;
    bool plugToolBoxContainer(IComponent* container) override;
    bool unplugApplication() override;
    bool unplugMenuButton() override;
    bool unplugToolBoxContainer() override;
    RESULT changeWorkingLocation(const std::wstring& path) override;
    RESULT forwardRequest(void* first, void* second) override;
    RESULT noteSelection(void* item) override;
    RESULT folderTree(data::Record& out) override;
    RESULT noteLibrary(void* library) override;
    RESULT refresh() override;
    RESULT workingFolderContents(data::Record& out) override;
    RESULT folderContents(const std::wstring& path, data::Record& out) override;
    RESULT reserved344(void* first, void* second) override;
    RESULT reserved345(void* item) override;
    RESULT reserved346(void* first, void* second) override;
    RESULT reserved347(void* first, void* second) override;
    RESULT reserved348(void* first, void* second) override;
    RESULT reload() override;
    RESULT openComponentFile(const std::wstring& title, const std::wstring& url) override;
    RESULT setCurrentEditor(IComponent* editor) override;
    RESULT onLibraryEvent(void* event) override;

    // Makes the library `name` below the working location, finds it again and opens its page.
    NewLibraryOutcome createLibrary(const std::wstring& name);
    // The folder of the library whose page is open in the tool box, else of the last library
    // page opened; empty without one.
    std::wstring currentLibraryFolder() const;

    // What the helper calls.
    bool openLibraryPage(const std::string& id, int& index);
    bool closeLibraryPage(const std::string& id);
    void onPageClosed(QWidget* page);

    VToolBox* toolBox() const { return toolBox_; }
    PXLFolderHelper* helper() const { return helper_.get(); }
    QListWidget* commandPalette() const { return commandPalette_; }
    QEntityListWidget* metersList() const { return meters_; }
    QEntityListWidget* controlObjectsList() const { return controlObjects_; }
    QEntityListWidget* baseShapesList() const { return baseShapes_; }
    const std::map<std::string, std::unique_ptr<LibEntry>>& libraries() const { return entries_; }

private:
    void initialize();
    void attachMenuButton(gui::IButton* button);
    void detachMenuButton();
    // A new tool box when the old one is gone, placed in the plugged container.
    void ensureToolBox();
    void attachToContainer(gui::IFrameContainer* container);
    void detachFromContainer(gui::IFrameContainer* container);
    // What taking a component from "ToolBoxContainer" does.
    void containerUnplugged(IComponent* plug);
    void buildPages();
    void clearPages();
    void buildCommandPage();
    void buildMetersPage();
    void buildControlObjectsPage();
    void buildBaseShapesPage();
    QEntityListWidget* buildEntityPage(const wchar_t* title, const wchar_t* file, bool localIcons);
    bool buildLibraryTree();
    void reopenLastLibraries();
    void dropLibraryPage(QWidget* page, bool forget);
    bool reapplyEditor();
    void servePage(QWidget* list, bool withEditor);
    std::vector<QWidget*> entityPages() const;
    // The editor's document url and drawing view.
    void readEditor(IPXLEditor* editor);

    PlugSlotS<IApplication> application_{"Application", this};
    PlugSlotS<gui::IButton> menuButton_{"MenuButton", this};
    PlugSlotS<gui::IFrameContainer> toolBoxContainer_{"ToolBoxContainer", this};
    DirSort libraryOrder_;
    std::wstring location_;
    std::wstring listingRoot_;
    QPointer<VToolBox> toolBox_;
    QIcon libraryIcon_;
    QPointer<QPushButton> menuButtonWidget_;
    std::vector<QPointer<QLibListWidget>> libraryPages_;
    QPointer<QListWidget> commandPalette_;
    QPointer<QEntityListWidget> controlObjects_;
    QPointer<QEntityListWidget> baseShapes_;
    QPointer<QEntityListWidget> meters_;
    std::unique_ptr<PXLFolderHelper> helper_;
    data::Record libraryTree_{"libs"};
    std::map<std::string, std::unique_ptr<LibEntry>> entries_;
    ComponentWeakHandle currentEditor_;
    std::wstring currentDocument_;
    QPointer<QPxlView> currentView_;
    Component workbench_;
    Component imageUtil_;
};

}  // namespace kiv::pxlt
