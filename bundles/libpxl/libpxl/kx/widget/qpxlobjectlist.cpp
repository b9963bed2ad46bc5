/*
 * Shows the drawing's objects that are not entities as icons in a strip that folds and unfolds.
 * objects_ holds a reader for each listed object; onAddObject and onDeleteObject bring it up to
 * date and rebuild the icon list from it. An item carries only the object's id as text, and clicks
 * and menus find the object again through findObject. Selecting, deleting and adding go through
 * the frame's view or a command on it.
 */
#include "kx/widget/qpxlobjectlist.h"

#include <QIcon>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/entity/entity.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/uiview.h"
#include "kx/widget/qpxledit.h"
#include "kx/widget/qpxlview.h"

QPxlObjectList::QPxlObjectList(QWidget* parent, QPxlEdit* edit)
    : QWidget(parent), edit_(edit), barSize_(kx::adjustByDpi(8)) {
    list_ = new QListWidget(this);
    list_->hide();
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setViewMode(QListView::IconMode);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QListWidget::itemClicked, this, &QPxlObjectList::onItemClicked);
    connect(list_, &QListWidget::customContextMenuRequested, this,
            &QPxlObjectList::onCustomContextMenuRequested);
    setCursor(Qt::PointingHandCursor);
    list_->setCursor(Qt::ArrowCursor);
}

// The list leaves 20 pixels free on the right, where a click still reaches the strip itself and
// folds it again.
void QPxlObjectList::setShowView(bool show) {
    expanded_ = show;
    barSize_ = kx::adjustByDpi(show ? 60 : 8);
    if (show) list_->setGeometry(0, 0, width() - 20, height());
    list_->setVisible(show);
    if (edit_) edit_->updateLayout();
}

bool QPxlObjectList::dropDead() {
    bool dropped = false;
    // Runs backwards so that an erase shifts only entries already checked: with live, dead, dead
    // the indexes 2 and 1 go and 0 stays. The test before the decrement also ends the unsigned
    // loop correctly at zero and for an empty list.
    for (size_t i = objects_.size(); i-- > 0;) {
        if (objects_[i].isValid()) continue;
        objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
    }
    return dropped;
}

// Compares the whole block with the list instead of taking the new object as an argument, so
// several additions can be caught up in one call. New objects go to the end, which keeps the order
// of the others.
void QPxlObjectList::onAddObject() {
    if (!edit_ || !edit_->view()) return;
    bool changed = dropDead();
    const kx::BlockRef& block = edit_->view()->kxmodel().block();
    for (kx::DbObject* object : block.objects()) {
        if (!object || dynamic_cast<kx::DbEntity*>(object)) continue;
        bool listed = false;
        for (const kx::DbObjectReader& entry : objects_)
            if (entry.is(object)) {
                listed = true;
                break;
            }
        if (listed) continue;
        objects_.emplace_back(object);
        changed = true;
    }
    // The icons are remade only if an entry was dropped or added.
    if (changed) rebuild();
}

void QPxlObjectList::onDeleteObject() {
    if (dropDead()) rebuild();
}

void QPxlObjectList::rebuild() {
    // This deletes the items, so no QListWidgetItem pointer may be kept across a rebuild.
    list_->clear();
    for (const kx::DbObjectReader& entry : objects_) {
        const kx::DbObject* object = entry.object();
        if (!object) continue;
        QIcon icon;
        std::wstring path;
        // Without a class definition or a resolvable icon the object is still listed, with an
        // empty icon.
        if (const kx::ClassDefine* definition = object->classDefine())
            if (kx::getResourceUrl(definition->iconUrl(), path))
                icon = QIcon(QString::fromStdWString(path));
        // The list widget takes ownership of the item. The id is copied as text, so an id changed
        // later is not found until the next rebuild.
        list_->addItem(new QListWidgetItem(icon, QString::fromStdString(object->id())));
    }
}

// The first match in list order wins; null means that no listed object has this id any more.
kx::DbObject* QPxlObjectList::findObject(const QString& id) const {
    const std::string wanted = id.toStdString();
    for (const kx::DbObjectReader& entry : objects_) {
        kx::DbObject* object = entry.object();
        if (object && object->id() == wanted) return object;
    }
    return nullptr;
}

void QPxlObjectList::onItemClicked(QListWidgetItem* item) {
    if (!edit_ || !edit_->view() || !item) return;
    if (kx::DbObject* object = findObject(item->text()))
        edit_->view()->kxview().requestSelectObject(object);
}

void QPxlObjectList::onCustomContextMenuRequested(QPoint pos) {
    kx::DbObject* object = nullptr;
    if (QListWidgetItem* item = list_->itemAt(pos)) object = findObject(item->text());
    // Both guards are set up before the menu opens, and afterwards the object is asked from the
    // reader again instead of using the raw pointer. A click on an empty spot leaves the object
    // null, which selects the menu with the add entry.
    const kx::DbObjectReader target(object);
    const QPointer<QPxlObjectList> self(this);
    const std::string command = showMenu(object, pos);
    // The menu loop may have deleted the object, the strip or the frame meanwhile.
    if (!self) return;
    runMenuCommand(target.object(), command);
}

// Returns the chosen command without running it, so the caller can first check what survived the
// menu. An untouched command stays empty, which runMenuCommand matches to nothing.
std::string QPxlObjectList::showMenu(kx::DbObject* object, const QPoint& pos) {
    kx::ContextMenu menu(list_, pos);
    menu.ignore("object");
    kx::Data tree("menu");
    std::string command;
    if (object) {
        kx::ContextMenu::addAction(tree, "DbObject::delete", "删除");
        tree.push("sp");
        kx::ContextMenu::addAction(tree, "hide", "隐藏对象列表");
        menu.push(tree);
        // The object may add its own entries; it shows the menu.
        kx::View& view = edit_ && edit_->view() ? edit_->view()->kxview() : kx::View::none();
        object->onContextMenu(view, menu, QPointF(pos), -1, command);
    } else {
        kx::ContextMenu::addAction(tree, "add", "添加");
        tree.push("sp");
        kx::ContextMenu::addAction(tree, "hide", "隐藏对象列表");
        menu.popup(tree, command);
    }
    return command;
}

void QPxlObjectList::runMenuCommand(kx::DbObject* object, const std::string& command) {
    // Handled ahead of the view check, since folding the strip needs no drawing.
    if (command == "hide") {
        setShowView(false);
        return;
    }
    if (!edit_ || !edit_->view()) return;
    kx::View& view = edit_->view()->kxview();
    if (command == "DbObject::delete") {
        // The object may have gone while the menu was open; the request is then dropped.
        if (object) view.requestDeleteObject(object);
    } else if (command == "add") {
        kx::Command select(&view, "select_class", kx::Data::none());
        // Anything but a finished selection, or an empty class name, adds nothing. The same
        // command then creates the object and appends it to the drawing.
        if (select.run() != kx::CommandDone) return;
        const std::string className = select.userData().keyword();
        if (!className.empty()) addObjectOfClass(select, className);
    }
}

// Ownership passes to the drawing when appendObject succeeds; until then a failure must erase the
// object here.
kx::DbObject* QPxlObjectList::addObjectOfClass(kx::Command& command, const std::string& className) {
    kx::DbObject* object = command.createObject(className, std::string());
    if (!object) return nullptr;
    if (!command.appendObject(object)) {
        // Still ours: the drawing did not take it.
        object->erase();
        return nullptr;
    }
    // Done only for an object the drawing has taken, and an id it already has is kept.
    if (object->id().empty()) object->generateId();
    return object;
}

void QPxlObjectList::mouseReleaseEvent(QMouseEvent*) {
    // No button is checked, so releasing any of them over the strip toggles it.
    setShowView(!expanded_);
}

void QPxlObjectList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), expanded_ ? QColor(200, 255, 200) : QColor(255, 200, 200));
}

// The folded list is hidden and needs no placing; setShowView gives it its geometry when it
// unfolds.
void QPxlObjectList::resizeEvent(QResizeEvent*) {
    if (expanded_)
        list_->setGeometry(0, 0, width() - 20, height());
    else
        update();
}
