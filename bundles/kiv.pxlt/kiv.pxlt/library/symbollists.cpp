/*
 * Fills the browser's tile lists from record files, turns mouse moves into drags on the drawing
 * view and keeps library thumbnails current. SymbolDragList runs the gesture as a state: a press
 * arms it, the first move begins the drag and the release ends it; its subclasses decide which
 * item may go and what the view receives. The loaders store in the items' roles what beginDrag()
 * reads later. A library page is loaded first and then watched, since watching stamps the files
 * behind its items. A shared watcher reports folder changes, and drawings with a changed stamp are
 * read again.
 */
#include "kiv.pxlt/library/symbollists.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/library/libraryfolders.h"
#include "kiv.pxlt/library/symbollistitems.h"
#include "kiv.pxlt/platform/pxlviewwidget.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kLibListStyle =
    "QListWidget{background:rgb(240,240,240);\t}QListWidget::Item{border:1px solid "
    "rgb(200,200,200); padding:1px;}QListWidget::item:selected{color:black;\t}";
constexpr const char* kEntityListStyle =
    "QListWidget{background:rgb(240,240,240);\t}QListWidget::Item{border:1px solid "
    "rgb(200,200,200); padding:1px;}QListWidget::item:selected{color:black;}";

// A text property of a library file's entry, wide or narrow; empty when absent.
std::wstring entryText(const data::Record& entry, const char* name) {
    std::wstring wide;
    if (entry.getValueByName(name, wide)) {
        return wide;
    }
    std::string narrow;
    if (entry.getValueByName(name, narrow)) {
        return toWString(narrow);
    }
    return {};
}

std::wstring resolvedResource(const std::wstring& url) {
    std::wstring resolved;
    // A url that cannot be resolved comes back unchanged, so the caller has a path to work with
    // either way.
    return getResourceUrl(url, resolved, false) ? resolved : url;
}

// The list is emptied before the file is read, so a file that cannot be read leaves it empty and
// gives false.
bool loadEntities(QListWidget* list, const std::wstring& file, bool localIcons) {
    list->clear();
    data::Record root;
    if (!root.loadFromRecordFile(file)) {
        return false;
    }
    QString iconFolder;
    if (localIcons) {
        // Folder and icon name are simply joined below, so the folder must end in a slash.
        // absolutePath() gives none, so "/x/meters/a.conf" becomes "/x/meters/" here; the url in
        // the other branch already ends in one.
        iconFolder = QFileInfo(QString::fromStdWString(resolvedResource(file))).absolutePath() +
                     QLatin1Char('/');
    } else {
        std::wstring folder;
        kx::getResourceUrl(L":sys/icons/", folder);
        iconFolder = QString::fromStdWString(folder);
    }
    auto* entities = qobject_cast<QEntityListWidget*>(list);
    // A list of another class gets the sizes 48 by 48 and 60 by 80.
    const QSize fileSize = entities ? entities->iconFileSize() : QSize(48, 48);
    const QSize itemSize = entities ? entities->itemSize() : QSize(60, 80);
    for (unsigned i = 0; i < root.count(); ++i) {
        const data::Record& entry = root.at(i);
        // Every entry reads its own values: a missing one stays empty.
        const QString name = QString::fromStdWString(entryText(entry, "name"));
        const QString iconFile = QString::fromStdWString(entryText(entry, "icon"));
        const QString entity = QString::fromStdWString(entryText(entry, "entity"));
        QIcon icon;
        // With no icon named, the joined path would be the folder itself, so the icon is left
        // empty.
        if (!iconFile.isEmpty()) {
            icon.addFile(iconFolder + iconFile, fileSize, QIcon::Normal, QIcon::Off);
        }
        auto* item = new QExtendEntityListWidgetItem(icon, name);
        // Replaces the 60 by 30 hint that the item's constructor sets.
        item->setSizeHint(itemSize);
        item->setToolTip(name);
        // QEntityListWidget::beginDrag() hands this text to the view unchanged.
        item->setData(EntityRole, entity);
        list->addItem(item);
    }
    return true;
}

}  // namespace

// Asks a component made for this one call. If it cannot be had, the kind stays kAppTypeUnset.
int designerAppType() {
    Component util = createComponent(std::string(kPxlUtilClass), nullptr);
    int kind = kAppTypeUnset;
    if (auto* pxlUtil = IPxlUtil::cast(util.component())) {
        pxlUtil->getAppType(kind);
    }
    util.release();
    return kind;
}

SymbolDragList::SymbolDragList(QWidget* parent) : QListWidget(parent) {}

void SymbolDragList::setTargetView(QPxlView* view) {
    targetView_ = view;
}

QPxlView* SymbolDragList::targetView() const {
    return targetView_;
}

void SymbolDragList::applyPageLook(const QString& styleSheet) {
    setIconSize(itemSize_);
    setResizeMode(QListView::Adjust);
    // Icon mode has free movement by default, so Static is set after it to keep the tiles in
    // place.
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setSpacing(6);
    // The drag is the list's own gesture, never a Qt drag.
    setDragEnabled(false);
    setStyleSheet(styleSheet);
}

QPoint SymbolDragList::mappedPoint(const QMouseEvent* event) const {
    // Goes through global coordinates because the event's own position counts from the list, not
    // from the view. Without a view the result is (0, 0).
    return targetView_ ? targetView_->mapFromGlobal(event->globalPos()) : QPoint();
}

void SymbolDragList::mousePressEvent(QMouseEvent* event) {
    // The base class goes first: it makes the pressed tile current, which the test below relies
    // on.
    QListWidget::mousePressEvent(event);
    // Only the left button on a tile arms a drag; beside the tiles the current one stays as it was.
    QListWidgetItem* item = itemAt(event->pos());
    if (event->button() == Qt::LeftButton && targetView_ && dragState_ == Idle &&
        !currentDocument_.empty() && item != nullptr && item == currentItem() && mayDrag(item)) {
        dragState_ = Armed;
        // Kept as a persistent index, not as an item pointer, so that a list refilled during the
        // gesture leaves an invalid index and no dangling pointer.
        pressed_ = currentIndex();
    }
}

void SymbolDragList::mouseMoveEvent(QMouseEvent* event) {
    // While armed or dragging the list's own move would make the item under the mouse current.
    if (dragState_ == Idle) QListWidget::mouseMoveEvent(event);
    // During a gesture the item is the one pressed, whatever tile the mouse is over now. It is
    // null once its row is gone.
    QListWidgetItem* item = dragState_ == Idle ? currentItem() : itemFromIndex(pressed_);
    if (!targetView_ || item == nullptr) {
        if (cursor().shape() != Qt::ArrowCursor) {
            setCursor(Qt::ArrowCursor);
        }
        // The state stays as it is; the release sets it back to Idle.
        return;
    }
    if (dragState_ == Idle) {
        return;
    }
    // The comparison is exact: with a second button held as well, the cursor is not changed.
    if (event->buttons() == Qt::LeftButton && cursor().shape() != Qt::ClosedHandCursor) {
        setCursor(Qt::ClosedHandCursor);
    }
    const QPoint point = mappedPoint(event);
    // The first move only begins the drag, at its own point. A press, three moves and a release
    // thus give one beginDrag(), two dragPxl() calls and one endDragPxl().
    if (dragState_ == Armed) {
        beginDrag(item, point);
        dragState_ = Dragging;
    } else {
        targetView_->kxview().dragPxl(point);
    }
}

void SymbolDragList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // A press and release without a move is still Armed here, so the view is told nothing. The
    // state is reset in either case, even if the view has gone meanwhile.
    if (dragState_ == Dragging && targetView_) {
        targetView_->kxview().endDragPxl(mappedPoint(event), true);
        setCursor(Qt::ArrowCursor);
    }
    dragState_ = Idle;
    pressed_ = QPersistentModelIndex();
}

QLibListWidget::QLibListWidget() : SymbolDragList(nullptr) {
    applyPageLook(QString::fromLatin1(kLibListStyle));
}

std::wstring QLibListWidget::entryFile(const QListWidgetItem* item) {
    // The role holds library id and file name, so "pumps/a.pxl" is looked up as
    // ":lib/pumps/a.pxl". If that cannot be resolved, the url itself is returned.
    const std::wstring url = L":lib/" + item->data(LibPathRole).toString().toStdWString();
    std::wstring file;
    return kx::getResourceUrl(url, file) ? file : url;
}

namespace {

// One watcher for every library page of the process (each watcher takes one of the user's few
// inotify instances), with the number of pages that watch each folder.
struct LibraryFolderWatch {
    // Turns null when the application object, its parent, deletes the watcher.
    QPointer<QFileSystemWatcher> watcher;
    QHash<QString, int> users;

    static LibraryFolderWatch& instance() {
        static LibraryFolderWatch watch;
        return watch;
    }
    QFileSystemWatcher* add(const QString& folder) {
        if (watcher == nullptr) {
            // A new watcher knows no folders, so the old counts are dropped with the old one.
            watcher = new QFileSystemWatcher(QCoreApplication::instance());
            users.clear();
        }
        // A new folder starts at 0, and just its first user registers it: two pages on one folder
        // give one addPath() and a count of 2.
        if (users[folder]++ == 0) watcher->addPath(folder);
        return watcher;
    }
    void remove(const QString& folder) {
        if (watcher == nullptr) return;
        const auto found = users.find(folder);
        // With two users the count falls to 1 and the folder stays watched; the last one brings it
        // to 0 and ends the watch. A folder not in the table is ignored.
        if (found == users.end() || --found.value() > 0) return;
        users.erase(found);
        watcher->removePath(folder);
    }
};

}  // namespace

QLibListWidget::~QLibListWidget() {
    // An empty folder means that watchLibrary() was never called, so there is no use to give back.
    if (!folder_.isEmpty()) LibraryFolderWatch::instance().remove(folder_);
}

// Starts or moves the page's watch. The old folder is given up before the new one is taken, so the
// counts stay right when this is called again. The items must be loaded by now, as the stamps are
// taken from them.
void QLibListWidget::watchLibrary(const std::wstring& indexFile) {
    LibraryFolderWatch& watch = LibraryFolderWatch::instance();
    if (!folder_.isEmpty()) watch.remove(folder_);
    indexFile_ = indexFile;
    folder_ = QFileInfo(QString::fromStdWString(indexFile)).absolutePath();
    stamps_.clear();
    // What the index shows now is what the files were when it was read.
    for (int i = 0; i < count(); ++i) {
        const QString path = entryPath(item(i));
        if (path.isEmpty()) continue;
        const QFileInfo file(path);
        // A drawing that does not exist is stamped too, with an invalid time and size 0, so its
        // later appearance counts as a change.
        stamps_.insert(path, Stamp{file.lastModified(), file.size()});
    }
    QFileSystemWatcher* watcher = watch.add(folder_);
    // A drawing is written to a new file that replaces the old one: the folder changes.
    disconnect(watcher, &QFileSystemWatcher::directoryChanged, this, nullptr);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& folder) {
        // The watcher is shared, so it also reports the folders of other pages.
        if (folder == folder_) refreshChangedThumbnails();
    });
}

// Joins the watched folder and the file name from the role: "/p/pumps" and "pumps/a.pxl" give
// "/p/pumps/a.pxl". The result is empty before watchLibrary() and for entries that are no
// drawings, and callers skip those.
QString QLibListWidget::entryPath(const QListWidgetItem* item) const {
    if (folder_.isEmpty() || item->data(LibKindRole).toString() != QLatin1String("pxl")) {
        return QString();
    }
    return folder_ + QLatin1Char('/') + QFileInfo(item->data(LibPathRole).toString()).fileName();
}

// Compares each drawing with its stamp, renews the icons of those that differ and copies the new
// pictures into the index file. Returns how many icons were replaced.
int QLibListWidget::refreshChangedThumbnails() {
    int updated = 0;
    data::Record index;
    bool indexRead = false;
    bool indexChanged = false;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* entry = item(i);
        const QString path = entryPath(entry);
        if (path.isEmpty()) continue;
        const QFileInfo file(path);
        // A drawing that is missing at this moment keeps its icon and old stamp, and is compared
        // again at the next change.
        if (!file.exists()) continue;
        const Stamp stamp{file.lastModified(), file.size()};
        if (stamps_.value(path) == stamp) continue;
        // Stored before the thumbnail is read, so a drawing without a usable picture is not tried
        // again until it changes once more.
        stamps_.insert(path, stamp);
        std::string stored;
        if (!kx::readThumbnail(path.toStdWString(), stored)) continue;
        ByteArray bytes;
        bytes.create(reinterpret_cast<const unsigned char*>(stored.data()),
                     static_cast<unsigned>(stored.size()));
        QIcon icon;
        if (!loadIconFromBytes(this, bytes, icon)) continue;
        entry->setIcon(icon);
        ++updated;
        // The index is read when the first icon has changed, so a notice that concerns no drawing
        // costs no file read. If reading fails, the next changed drawing tries again.
        if (!indexRead) indexRead = index.loadFromRecordFile(indexFile_);
        const std::wstring name = file.fileName().toStdWString();
        for (unsigned n = 0; indexRead && n < index.count(); ++n) {
            data::Record& listed = index.at(n);
            // Matched by name and not by row, because loadLibList() can leave out entries and the
            // rows then differ.
            if (entryText(listed, "name") != name) continue;
            ByteArray held;
            // The sizes are compared first, since std::equal() reads as many bytes from the held
            // picture as the new one has.
            if (listed.getValueByName("icon", held) && held.size() == bytes.size() &&
                std::equal(bytes.getBuffer(), bytes.getBuffer() + bytes.size(), held.getBuffer())) {
                continue;
            }
            listed.setValueByName("icon", bytes);
            indexChanged = true;
        }
    }
    // A drawing saved with the picture its entry holds leaves the index as it is.
    if (indexChanged && !index.writeToRecordFile(indexFile_)) {
        logWriteRecord(L"元件设计", L"save lib.info in " + folder_.toStdWString() + L" error", 3);
    }
    return updated;
}

bool QLibListWidget::mayDrag(QListWidgetItem* item) const {
    // No symbol is dropped into itself.
    return entryFile(item) != currentDocument();
}

void QLibListWidget::beginDrag(QListWidgetItem* item, const QPoint& point) {
    // The view gets the unresolved ":lib/" url, not the file path that entryFile() gives.
    const std::wstring reference = L":lib/" + item->data(LibPathRole).toString().toStdWString();
    const QString kind = item->data(LibKindRole).toString();
    kx::View& view = targetView()->kxview();
    // A symbol drawing is dragged by its url alone. For other kinds the kind is the class of the
    // object to create, and the url goes along as one of its values.
    if (kind == QLatin1String("pxl")) {
        view.beginDragPxl(kx::toString(reference), point);
        return;
    }
    kx::Data define(kind.toStdString());
    define.setValue("url", kx::toString(reference));
    define.setValue("mode", 2);
    kx::Data pen;
    pen.setValue("style", 0);
    define.setValue("pen", pen);
    view.beginDragPxlByDefine(define, point);
}

void QLibListWidget::contextMenuEvent(QContextMenuEvent* event) {
    // Kinds above kAppTypeComponentDesigner get no menu, so no new symbol can be started from this
    // list there.
    if (designerAppType() > kAppTypeComponentDesigner) {
        return;
    }
    std::wstring iconFile;
    getResourceUrl(L":lib/pxlt/icon/newpxl.png", iconFile);
    QMenu menu;
    QAction* create =
        menu.addAction(QIcon(QString::fromStdWString(iconFile)), QString::fromUtf8("新建图元"));
    connect(create, &QAction::triggered, this, &QLibListWidget::addPxl);
    // exec() returns once the menu is closed, so a menu on the stack lives long enough.
    menu.exec(event->globalPos());
}

QEntityListWidget::QEntityListWidget(QWidget* parent, QPxlView* target) : SymbolDragList(parent) {
    setTargetView(target);
    applyPageLook(QString::fromLatin1(kEntityListStyle));
}

bool QEntityListWidget::mayDrag(QListWidgetItem*) const {
    // SymbolDragList still asks for a view and a current document before it arms the drag.
    return true;
}

void QEntityListWidget::beginDrag(QListWidgetItem* item, const QPoint& point) {
    targetView()->kxview().beginDragPxl(item->data(EntityRole).toString().toStdString(), point);
}

bool loadEntityList(QListWidget* list, const std::wstring& file) {
    return loadEntities(list, file, false);
}

bool loadEntityListLocal(QListWidget* list, const std::wstring& file) {
    return loadEntities(list, file, true);
}

bool loadLibList(QListWidget* list, const std::wstring& file) {
    // Emptied before reading, so a file that cannot be read leaves an empty page and gives false.
    list->clear();
    data::Record root;
    if (!root.loadFromRecordFile(file)) {
        return false;
    }
    auto* library = qobject_cast<QLibListWidget*>(list);
    // The id must already be set on the list; without it the paths below would begin with the
    // slash.
    const std::string libId = library ? library->libID : std::string();
    const QSize itemSize = library ? library->itemSize() : QSize(60, 80);
    for (unsigned i = 0; i < root.count(); ++i) {
        const data::Record& entry = root.at(i);
        const std::wstring name = entryText(entry, "name");
        // An entry has to be a plain file name, as it is joined to the library id below. Another
        // one is logged and left out, and the loop goes on with the rest.
        if (!isPlainEntryName(name)) {
            logWriteRecord(L"元件设计",
                           L"refused library entry outside its folder: " + name + L" in " + file,
                           3);
            continue;
        }
        QIcon icon;
        ByteArray bytes;
        // A missing or unreadable picture leaves the tile with its label, and the entry is still
        // listed.
        if (entry.getValueByName("icon", bytes)) {
            loadIconFromBytes(list, bytes, icon);
        }
        const QString path =
            QString::fromStdString(libId) + QLatin1Char('/') + QString::fromStdWString(name);
        auto* item =
            new QLibListWidgetItem(icon, QString::fromStdWString(entryText(entry, "label")));
        item->setSizeHint(itemSize);
        item->setToolTip(path);
        item->setData(LibPathRole, path);
        // The entry's keyword decides later how beginDrag() hands the item over and whether
        // entryPath() watches a file for it.
        item->setData(LibKindRole, QString::fromStdString(entry.keyword()));
        list->addItem(item);
    }
    return true;
}

// Leaves `icon` as it was and returns false when there are no bytes or they are no image Qt can
// read.
bool loadIconFromBytes(QListWidget*, const ByteArray& bytes, QIcon& icon) {
    if (!bytes.isValid() || bytes.isEmpty() || bytes.size() == 0) {
        return false;
    }
    bytes.setPosition(0);
    QImage image;
    if (!image.loadFromData(bytes.getBuffer(), static_cast<int>(bytes.size()))) {
        return false;
    }
    // This adds a picture and does not replace those already there, so the callers pass a new,
    // empty icon.
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
    return true;
}

}  // namespace kiv::pxlt
