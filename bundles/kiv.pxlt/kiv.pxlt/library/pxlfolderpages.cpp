// The pages of the library browser: the drawing command palette, the three entity pages and
// the symbol library pages with the library tree they are opened from.

#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "kiv.pxlt/library/pxlfolderhelper.h"
#include "kiv.pxlt/library/pxlfolderimpl.h"
#include "kiv.pxlt/library/symbollistitems.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/library/vtoolbox.h"
#include "kiv.pxlt/platform/pxlviewwidget.h"
#include "kiv/resources/resourcepath.h"
#include "kx/edit/command.h"

namespace kiv::pxlt {

namespace {

// An entry shows its command's label.
struct PaletteCommand {
    // A resource url, resolved to a file when the page is built.
    const wchar_t* icon;
    // The id that is stored under CommandRole and from which the label is looked up.
    const char* command;
};

// The palette in page order.
constexpr PaletteCommand kPaletteCommands[] = {
    {L":lib/pxlt/icon/command/line.png", "line"},
    {L":lib/pxlt/icon/command/lines.png", "pline"},
    {L":lib/pxlt/icon/command/curve2p.png", "curve2p"},
    {L":lib/pxlt/icon/command/curve.png", "curve"},
    {L":lib/pxlt/icon/command/circular.png", "circle"},
    {L":lib/pxlt/icon/command/torus.png", "torus"},
    {L":lib/pxlt/icon/command/arc.png", "arc3p"},
    {L":lib/pxlt/icon/command/torusarc.png", "torusarc"},
    {L":lib/pxlt/icon/command/chord.png", "chord3p"},
    {L":lib/pxlt/icon/command/pie.png", "pie3p"},
    {L":lib/pxlt/icon/command/rectangle.png", "rectangle"},
    {L":lib/pxlt/icon/command/text.png", "text"},
    {L":lib/pxlt/icon/command/mtext.png", "mtext"},
    {L":lib/pxlt/icon/command/rtext.png", "rtext"},
    {L":lib/pxlt/icon/command/pipe.png", "pipe"},
    {L":lib/pxlt/icon/command/led.png", "led"},
};

// The pointer may be null already, when the widget went with its tool box; deleting null does
// nothing.
template <class T>
void deleteWidget(QPointer<T>& widget) {
    delete widget.data();
    widget = nullptr;
}

}  // namespace

std::vector<QWidget*> PXLFolderImpl::entityPages() const {
    // An entry is null while its page is not built; servePage() passes over those.
    return {meters_.data(), controlObjects_.data(), baseShapes_.data()};
}

// Replaces the pages with new ones. The order of the build calls is the order of insertion, and
// the tree has to be scanned before the last step, which walks the entries found by that scan.
void PXLFolderImpl::buildPages() {
    clearPages();
    ensureToolBox();
    buildCommandPage();
    buildMetersPage();
    buildControlObjectsPage();
    buildBaseShapesPage();
    buildLibraryTree();
    reopenLastLibraries();
}

void PXLFolderImpl::clearPages() {
    deleteWidget(commandPalette_);
    deleteWidget(meters_);
    deleteWidget(controlObjects_);
    deleteWidget(baseShapes_);
    for (auto& [id, entry] : entries_) {
        if (entry->page) {
            // Passing false keeps the library among the remembered ones, so reopenLastLibraries()
            // can open it again. The call clears the entry's page but removes nothing from
            // entries_, so this loop stays valid.
            dropLibraryPage(entry->page, false);
        }
    }
    entries_.clear();
}

void PXLFolderImpl::buildCommandPage() {
    auto* palette = new QListWidget();
    commandPalette_ = palette;
    toolBox_->insertItem(-1, palette, libraryIcon_, QString::fromUtf8("基本绘图"), false);
    QObject::connect(palette, &QListWidget::itemClicked, helper_.get(),
                     &PXLFolderHelper::onCommandListWidgetItemClicked);
    palette->setIconSize(QSize(16, 16));
    palette->setResizeMode(QListView::Adjust);
    palette->setViewMode(QListView::ListMode);
    palette->setMovement(QListView::Static);
    for (const PaletteCommand& row : kPaletteCommands) {
        std::wstring iconFile;
        if (!getResourceUrl(row.icon, iconFile)) {
            // An icon that cannot be found leaves the entry with its label alone.
            iconFile.clear();
        }
        auto* item =
            new QCommandListWidgetItem(QIcon(QString::fromStdWString(iconFile)),
                                       QString::fromStdWString(kx::Command::labelOf(row.command)));
        item->setData(CommandRole, QString::fromLatin1(row.command));
        palette->addItem(item);
    }
}

QEntityListWidget* PXLFolderImpl::buildEntityPage(const wchar_t* title, const wchar_t* file,
                                                  bool localIcons) {
    // The load result is not used: a file that cannot be read gives an empty page, which is
    // inserted all the same and keeps the order of the pages.
    auto* list = new QEntityListWidget(nullptr, currentView_);
    if (localIcons) {
        loadEntityListLocal(list, file);
    } else {
        loadEntityList(list, file);
    }
    toolBox_->insertItem(-1, list, libraryIcon_, QString::fromWCharArray(title), false);
    return list;
}

void PXLFolderImpl::buildMetersPage() {
    // The last argument takes the icons from the folder of the conf file; the other two entity
    // pages take theirs from the system icon folder.
    meters_ = buildEntityPage(L"内置仪表", L":lib/pxlt/实体仪表/dbentitylib.conf", true);
}

void PXLFolderImpl::buildControlObjectsPage() {
    controlObjects_ =
        buildEntityPage(L"控制对象", L":lib/pxlt/设计实体/designentitylib.conf", false);
}

void PXLFolderImpl::buildBaseShapesPage() {
    baseShapes_ =
        buildEntityPage(L"基本绘图形状", L":lib/pxlt/基本绘图形状/baseentitylib.conf", false);
}

// One scan fills both the tree for the menu and, through the callback, the entries by id.
// clearPages() has to run before it, since a new entry starts without a page and would hide one
// still open.
bool PXLFolderImpl::buildLibraryTree() {
    libraryTree_.clear();
    libraryTree_.setKeyword("libs");
    LibraryFolders(location_).scan(L"", libraryTree_, [this](const FoundLibrary& found) {
        // Should two found libraries have the same id, the later one replaces the earlier.
        entries_[found.id] =
            std::make_unique<LibEntry>(LibEntry{found.name, found.indexFile, found.id, nullptr});
    });
    // Without a button yet, attachMenuButton() shows the tree once one is plugged.
    if (helper_ && menuButtonWidget_) {
        helper_->attachLibMenu(libraryTree_, menuButtonWidget_);
    }
    return true;
}

void PXLFolderImpl::reopenLastLibraries() {
    helper_->readOption();
    // A program that never recorded its open libraries (its first start, in either designer)
    // opens every library of the root, the starter library among them.
    const bool openAll = !helper_->hasLastLibs();
    std::vector<std::string> opened;
    // With libraries a, b and c and nothing recorded, the three are opened and recorded. With b
    // recorded, only b is opened and the record is not written here.
    for (auto& [id, entry] : entries_) {
        if (entry->page || !(openAll || helper_->isLastLib(id))) continue;
        int index = -1;
        // A library that fails to open is neither checked in the menu nor recorded.
        if (!openLibraryPage(id, index)) continue;
        helper_->setLibChecked(id, true);
        opened.push_back(id);
    }
    if (openAll) helper_->rememberLastLibs(opened);
}

// Returns false and leaves `index` alone for an unknown id. It does not look for a page already
// open, so the caller tests that first, as reopenLastLibraries() does.
bool PXLFolderImpl::openLibraryPage(const std::string& id, int& index) {
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        return false;
    }
    LibEntry& entry = *found->second;
    ensureToolBox();
    auto* page = new QLibListWidget();
    QObject::connect(page, &QListWidget::itemClicked, helper_.get(),
                     &PXLFolderHelper::onListWidgetItemClicked);
    QObject::connect(page, &QListWidget::itemDoubleClicked, helper_.get(),
                     &PXLFolderHelper::onListWidgetItemDoubleClicked);
    // The id comes before the load, which puts it in front of each item's path, and the watch
    // comes after the load, because it stamps the files of the items present.
    page->libID = id;
    loadLibList(page, entry.indexFile);
    page->watchLibrary(entry.indexFile);
    index = toolBox_->insertItem(-1, page, libraryIcon_, QString::fromStdWString(entry.name), true);
    libraryPages_.emplace_back(page);
    entry.page = page;
    page->setTargetView(currentView_);
    page->setCurrentDocument(currentDocument_);
    return true;
}

bool PXLFolderImpl::closeLibraryPage(const std::string& id) {
    const auto found = entries_.find(id);
    if (found == entries_.end() || !found->second->page) {
        return false;
    }
    QLibListWidget* page = found->second->page;
    // The page leaves the tool box before it is deleted; -1 stands for no tool box, and then there
    // is nothing to remove.
    const int index = toolBox_ ? toolBox_->indexOf(page) : -1;
    if (index >= 0) {
        toolBox_->removeItem(index);
    }
    // The library stays among the remembered ones here, unlike in onPageClosed().
    dropLibraryPage(page, false);
    found->second->page = nullptr;
    return true;
}

// Deletes a library page and clears the pointers to it. A widget that is not in libraryPages_ is
// left alive.
void PXLFolderImpl::dropLibraryPage(QWidget* page, bool forget) {
    for (auto& [id, entry] : entries_) {
        if (entry->page == page) {
            if (forget) {
                helper_->forgetLastLib(id);
            }
            entry->page = nullptr;
            break;
        }
    }
    for (auto it = libraryPages_.begin(); it != libraryPages_.end(); ++it) {
        if (it->data() == page) {
            // Erasing ends the iterator's validity, so the function returns right after the delete
            // instead of going on with the loop.
            libraryPages_.erase(it);
            delete page;
            return;
        }
    }
}

void PXLFolderImpl::onPageClosed(QWidget* page) {
    // Passing true has the helper forget the library as well, so that a page closed this way is no
    // longer among those to reopen.
    dropLibraryPage(page, true);
}

}  // namespace kiv::pxlt
