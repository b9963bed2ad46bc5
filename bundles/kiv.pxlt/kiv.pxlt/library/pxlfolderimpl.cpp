/*
 * Wires the library browser together: it registers the plug slots, creates the components it works
 * with, and keeps one tool box placed in the plugged container. The working location is the root
 * for the rest: changing it rebuilds the pages, while a reload first rewrites the library indexes
 * below it. The active editor is kept as a weak handle together with its document url and drawing
 * view, which are handed to the lists so that a drag knows its target. Widgets sit in QPointers
 * because Qt parents may delete them. Teardown has a fixed order: unplug, delete widgets, then
 * release the helper and components.
 */
#include "kiv.pxlt/library/pxlfolderimpl.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.pxlt/iimageutil.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/library/pxlfolderhelper.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/library/vtoolbox.h"
#include "kiv.pxlt/platform/pxlviewwidget.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"

namespace kiv::pxlt {

PXLFolderImpl::PXLFolderImpl(MetaObject* meta, IComponent* parent)
    : PXLFolderImpl(meta, parent, "kiv.workbench.Workbench") {}

PXLFolderImpl::PXLFolderImpl(MetaObject* meta, IComponent* parent, const char* workbenchClass) {
    // The callbacks capture this, and the button's use helper_, which initialize() makes at the
    // end of this constructor.
    plugs_.slot(application_, IApplication::kInterfaceId)
        .slot(
            menuButton_, gui::IButton::kInterfaceId,
            [this](IComponent* plug) {
                if (auto* button = gui::IButton::cast(plug)) attachMenuButton(button);
            },
            [this](IComponent*) { detachMenuButton(); })
        .slot(
            toolBoxContainer_, gui::IFrameContainer::kInterfaceId,
            [this](IComponent* plug) {
                auto* container = gui::IFrameContainer::cast(plug);
                if (container != nullptr) attachToContainer(container);
            },
            [this](IComponent* plug) { containerUnplugged(plug); });
    runtimeData().create(meta, this, parent, true);
    workbench_ = createComponent(std::string(workbenchClass), nullptr);
    initialize();
}

PXLFolderImpl::~PXLFolderImpl() {
    // Unplugging the container hands the tool box back; it then goes with its pages.
    plugs_.unplugAll();
    // Widgets left in a window outlive the Qt application after the GUI's stop; the process
    // ends with them.
    if (QCoreApplication::instance() != nullptr) {
        // A tool box without a parent has no Qt owner, so it is deleted here; one that still has a
        // parent is left to that parent.
        if (toolBox_ && toolBox_->parent() == nullptr) {
            delete toolBox_.data();
        }
        // Page pointers that went null with the tool box make this a no-op for them; pages that
        // still exist are deleted here.
        clearPages();
    }
    // The helper receives the widgets' signals, so it goes after them.
    helper_.reset();
    imageUtil_.release();
    workbench_.release();
    runtimeData().release();
}

void PXLFolderImpl::initialize() {
    std::wstring iconFile;
    // Without the resource the icon stays empty and the pages are still built with it.
    if (getResourceUrl(L":lib/pxlt/icon/图元库.png", iconFile)) {
        libraryIcon_.addFile(QString::fromStdWString(iconFile), QSize(), QIcon::Normal, QIcon::Off);
    }
    imageUtil_ = createComponent(std::string("kiv.pxlt.ImageUtil"), nullptr);
    // The helper must exist before ensureToolBox(), which connects the tool box's signals to it.
    helper_ = std::make_unique<PXLFolderHelper>(*this);
    ensureToolBox();
}

void PXLFolderImpl::ensureToolBox() {
    // Made at the start, and again after a container's Qt widget, deleted while plugged, took
    // the old one and its pages with it.
    if (toolBox_) return;
    // It starts without a parent; a container's box layout makes it a child of the container's
    // widget later.
    toolBox_ = new VToolBox(nullptr);
    QObject::connect(toolBox_, &VToolBox::currentChanged, helper_.get(),
                     &PXLFolderHelper::onToolBoxCurrentChanged);
    QObject::connect(toolBox_, &VToolBox::widgetClosed, helper_.get(),
                     &PXLFolderHelper::onToolBoxWidgetClosed);
    // When the tool box is made again under a container that is still plugged, no plug callback
    // will run, so it is placed from here.
    if (auto* container = gui::IFrameContainer::cast(toolBoxContainer_.component())) {
        attachToContainer(container);
    }
}

IComponent* PXLFolderImpl::getPlug(const std::string& name) {
    // The names "MenuButton" and "ToolBoxContainer" give null here, although they are slots too.
    return name == "Application" ? application_.component() : nullptr;
}

void PXLFolderImpl::containerUnplugged(IComponent* plug) {
    if (auto* container = gui::IFrameContainer::cast(plug)) detachFromContainer(container);
    // The browser owns its tool box again: the container may go before the browser.
    // After the GUI's stop the Qt application is gone and no widget may be touched.
    if (toolBox_ && toolBox_->parent() != nullptr && QCoreApplication::instance() != nullptr) {
        // A widget without a parent is a window of its own, so it is hidden before the parent is
        // taken away.
        toolBox_->hide();
        toolBox_->setParent(nullptr);
    }
}

void PXLFolderImpl::attachMenuButton(gui::IButton* button) {
    // The cast gives null for a button whose native widget is no QPushButton; the component stays
    // plugged but shows no library menu.
    menuButtonWidget_ = qobject_cast<QPushButton*>(gui::nativeWidget(button));
    if (menuButtonWidget_) {
        menuButtonWidget_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; }"));
        // A button plugged after the libraries were looked for shows them (and the entry that
        // makes a library, even while there is none) at once.
        if (libraryTree_.count() > 0 || !location_.empty()) {
            helper_->attachLibMenu(libraryTree_, menuButtonWidget_);
        }
    }
}

void PXLFolderImpl::detachMenuButton() {
    // The button keeps no menu of the browser's, and the browser no pointer to the button.
    if (menuButtonWidget_ && QCoreApplication::instance() != nullptr &&
        menuButtonWidget_->menu() == &helper_->libMenu()) {
        // The menu is compared first, so one that other code has put on the button stays there.
        menuButtonWidget_->setMenu(nullptr);
    }
    menuButtonWidget_ = nullptr;
}

namespace {

// Gives null when the container has no native widget, no layout, or a layout that is not a box,
// such as a grid. Both callers then do nothing.
QBoxLayout* boxLayoutOf(gui::IFrameContainer* container) {
    IComponent* layout = nullptr;
    if (gui::nativeWidget(container) == nullptr || container->layout(layout) != RESULT_OK) {
        return nullptr;
    }
    return dynamic_cast<QBoxLayout*>(
        gui::nativeObject<QLayout>(layout, gui::ILayout::kInterfaceId));
}

}  // namespace

void PXLFolderImpl::attachToContainer(gui::IFrameContainer* container) {
    if (QBoxLayout* box = boxLayoutOf(container); box != nullptr && toolBox_) {
        box->addWidget(toolBox_, 0);
    }
}

// removeWidget() ends the layout's hold but leaves the widget's parent as it is, which is why
// containerUnplugged() clears the parent afterwards.
void PXLFolderImpl::detachFromContainer(gui::IFrameContainer* container) {
    if (QBoxLayout* box = boxLayoutOf(container); box != nullptr && toolBox_) {
        box->removeWidget(toolBox_);
    }
}

RESULT PXLFolderImpl::getWorkingLocation(std::wstring& out) {
    out = location_;
    return RESULT_OK;
}

// Stores the path and builds nothing. After setWorkingLocation("A"), changeWorkingLocation("A")
// finds an equal path and returns RESULT_NONE, so it takes a reload() to show the pages of "A".
RESULT PXLFolderImpl::setWorkingLocation(const std::wstring& location) {
    location_ = location;
    return RESULT_OK;
}

IComponent* PXLFolderImpl::application() {
    return application_.component();
}

bool PXLFolderImpl::plugApplication(IComponent* application) {
    return application_.plug(application);
}

bool PXLFolderImpl::plugMenuButton(IComponent* button) {
    return menuButton_.plug(button);
}

// The result is the slot's own; the tool box is placed by the callback registered in the
// constructor.
bool PXLFolderImpl::plugToolBoxContainer(IComponent* container) {
    return toolBoxContainer_.plug(container);
}

bool PXLFolderImpl::unplugApplication() {
    return application_.unplug();
}

bool PXLFolderImpl::unplugMenuButton() {
    return menuButton_.unplug();
}

bool PXLFolderImpl::unplugToolBoxContainer() {
    return toolBoxContainer_.unplug();
}

RESULT PXLFolderImpl::changeWorkingLocation(const std::wstring& path) {
    if (path == location_) {
        return RESULT_NONE;
    }
    // The path is stored first because buildPages() scans location_. The index files are read as
    // they are, without the rewriting that reload() does.
    location_ = path;
    buildPages();
    return RESULT_OK;
}

RESULT PXLFolderImpl::forwardRequest(void*, void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::noteSelection(void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::folderTree(data::Record& out) {
    out.copyFrom(libraryTree_);
    // The caller's record is sorted, not libraryTree_, which goes on serving the menu.
    out.sort(&libraryOrder_, true);
    return RESULT_OK;
}

RESULT PXLFolderImpl::noteLibrary(void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::refresh() {
    return reload();
}

RESULT PXLFolderImpl::workingFolderContents(data::Record& out) {
    LibraryFolders(location_).appendFileTree(out);
    return RESULT_OK;
}

// Lists the drawings of the given folder, wherever the working location is.
RESULT PXLFolderImpl::folderContents(const std::wstring& path, data::Record& out) {
    listingRoot_ = path;
    LibraryFolders::appendDrawingFiles(path, out);
    return RESULT_OK;
}

RESULT PXLFolderImpl::reserved344(void*, void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::reserved345(void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::reserved346(void*, void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::reserved347(void*, void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::reserved348(void*, void*) {
    return RESULT_OK;
}

RESULT PXLFolderImpl::reload() {
    auto* util = IImageUtil::cast(imageUtil_.component());
    // Supplies the picture for an index entry. It returns false without the image component or
    // when no thumbnail can be had, and leaves `out` untouched then.
    const PictureThumbnail picture = [util](const QString& path, QByteArray& out) {
        ByteArray bytes;
        if (util == nullptr || util->getThumbnail(path.toStdWString(), bytes) != RESULT_OK) {
            return false;
        }
        // QByteArray copies the bytes here, which is needed because the local buffer ends with
        // this call.
        out = QByteArray(reinterpret_cast<const char*>(bytes.getBuffer()),
                         static_cast<int>(bytes.size()));
        return true;
    };
    std::wstring errors;
    // A failure is logged and the reload goes on with the index files that are there.
    if (!LibraryFolders(location_).writeIndexes(L"", errors, picture)) {
        logWriteRecord(L"元件设计", errors, 3);
    }
    ensureToolBox();
    // The open position is read before the pages go. Counting down keeps the remaining indexes
    // valid: three pages are removed as 2, 1, 0. The widgets themselves are deleted by
    // clearPages() inside buildPages().
    const int open = toolBox_->currentIndex();
    for (int i = toolBox_->count() - 1; i >= 0; --i) {
        toolBox_->removeItem(i);
    }
    buildPages();
    reapplyEditor();
    // The position is restored by number, not by library. If page 5 was open and five pages (0 to
    // 4) remain, page 0 opens; the same holds when none was open.
    toolBox_->setCurrentIndex(open >= 0 && open < toolBox_->count() ? open : 0);
    return RESULT_OK;
}

RESULT PXLFolderImpl::openComponentFile(const std::wstring& title, const std::wstring& url) {
    auto* workbench = workbench::IWorkbench::cast(workbench_.component());
    if (workbench == nullptr) {
        // RESULT_NONE tells the caller that there is no workbench to open the document in.
        return RESULT_NONE;
    }
    data::Record parameters;
    parameters.setValueByName("title", title);
    return workbench->openDocument(L"pxl", url, parameters);
}

void PXLFolderImpl::readEditor(IPXLEditor* editor) {
    data::Record unused;
    // Cleared first, so that a call that fails to deliver a url does not leave the previous
    // editor's document behind.
    currentDocument_.clear();
    editor->documentUrl(currentDocument_, unused);
    unsigned long long handle = 0;
    editor->view(handle);
    kx::View* view = kx::findView(handle);
    // The view becomes null when the handle finds none or its widget is not a QPxlView.
    currentView_ = view != nullptr ? qobject_cast<QPxlView*>(view->widget()) : nullptr;
}

void PXLFolderImpl::servePage(QWidget* list, bool withEditor) {
    // A null pointer or another kind of widget fails the cast and is passed over, so callers need
    // not check for closed pages.
    if (auto* page = qobject_cast<SymbolDragList*>(list)) {
        page->setTargetView(withEditor ? currentView_.data() : nullptr);
        page->setCurrentDocument(withEditor ? currentDocument_ : std::wstring());
    }
}

RESULT PXLFolderImpl::setCurrentEditor(IComponent* editor) {
    currentEditor_.assign(editor);
    currentDocument_.clear();
    helper_->setCommandTarget(editor);
    auto* pxlEditor = IPXLEditor::cast(editor);
    if (pxlEditor != nullptr) {
        readEditor(pxlEditor);
    } else {
        currentView_ = nullptr;
    }
    // Passing true is right even without an editor: the view is null and the document empty by
    // now, so the lists are cleared all the same.
    for (QWidget* list : entityPages()) {
        servePage(list, true);
    }
    for (const auto& [id, entry] : entries_) {
        servePage(entry->page, pxlEditor != nullptr);
    }
    return RESULT_OK;
}

// Gives freshly built lists the document and view of the editor that was active before. Without a
// current document a list arms no drag. Returns false, changing nothing, when the editor or its
// view is gone.
bool PXLFolderImpl::reapplyEditor() {
    auto* editor = IPXLEditor::cast(currentEditor_.get());
    if (editor == nullptr || !currentView_) {
        return false;
    }
    readEditor(editor);
    for (QWidget* list : entityPages()) {
        servePage(list, true);
    }
    for (const auto& page : libraryPages_) {
        servePage(page, true);
    }
    return true;
}

NewLibraryOutcome PXLFolderImpl::createLibrary(const std::wstring& name) {
    std::wstring folder;
    const NewLibraryOutcome outcome = createLibraryFolder(location_, name, folder);
    if (outcome != NewLibraryOutcome::Created) return outcome;
    // The reload writes the new library's index and scans the folders again, so that its entry
    // exists before the helper is asked to show it.
    reload();
    helper_->showLibrary(toString(name));
    return outcome;
}

std::wstring PXLFolderImpl::currentLibraryFolder() const {
    const auto folderOf = [this](const QLibListWidget* page) {
        // A location "/p" and the library id "pumps" give "/p/pumps".
        return page != nullptr ? location_ + L"/" + toWString(page->libID) : std::wstring();
    };
    if (toolBox_) {
        const int current = toolBox_->currentIndex();
        for (const auto& page : libraryPages_) {
            // A current index below 0 means that no page is open and must not match a page that is
            // not in the box. With the palette or an entity page open nothing matches, and the
            // loop below decides.
            if (page && current >= 0 && toolBox_->indexOf(page) == current) return folderOf(page);
        }
    }
    // Pages are appended as they are opened, so going backwards finds the latest one that still
    // exists.
    for (auto it = libraryPages_.rbegin(); it != libraryPages_.rend(); ++it) {
        if (*it) return folderOf(it->data());
    }
    return std::wstring();
}

RESULT PXLFolderImpl::onLibraryEvent(void*) {
    return RESULT_OK;
}

}  // namespace kiv::pxlt
