/*
 * Runs a UI scene's Qt surface: builds the scene, sizes it, keeps its settings and shows it in a
 * dialog. Calls reach the surface through the binder and the design layer through the surface, so
 * either can be null and is looked up on each use. Scene parts come in through addNode, which has
 * the layer make a node or, for classes without a design helper, keeps a plain part in the view.
 * execDialog and showDialog use placeInDialog to move the surface into a dialog, and closeDialog
 * ends it. Designer changes queued for onRunLater go out as signals.
 */
#include "kiv.gui/design/uiviewimpl.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QVBoxLayout>

#include "kiv.gui/design/uidesigndialog.h"
#include "kiv.gui/design/uidesignwidget.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

namespace {

// Whether the node just added is the one the path names, under the parent looked up for it (a
// spacer's is not handed back: looked up by the path).
bool reachedByPath(const ui::DesignLayer& layer, const ui::Node* added, const ui::Node& parent,
                   const std::string& path, const std::string& key) {
    // Without a node to compare, only the lookup can tell whether the path now leads somewhere.
    if (added == nullptr) return layer.nodeAt(path) != nullptr;
    const data::Record* record = added->record();
    // Compares the parent records by address, so an equal key under a different parent does not
    // pass.
    return record != nullptr && &record->const_parent() == parent.record() &&
           record->keyword() == key;
}

// The node the path's parent names when it has a record without a child of the path's last
// key; null otherwise.
ui::Node* freeParentOf(const ui::DesignLayer& layer, const std::string& path, std::size_t dot,
                       const std::string& key) {
    if (dot == std::string::npos) return nullptr;
    ui::Node* parent = layer.nodeAt(path.substr(0, dot));
    const data::Record* record = parent != nullptr ? parent->record() : nullptr;
    if (record == nullptr) return nullptr;
    // A valid child record under the key means the name is taken, so a duplicate path yields null
    // and addNode refuses it.
    return record->const_at(key).isValid() ? nullptr : parent;
}

// Whether a known class is made as a plain part (no design helper, not a spacer). Asked anew
// each time: a class's features may grow after it is registered, and a bundle may go.
bool isPlainPartClass(const std::string& componentId) {
    static const std::string kDesignHelper = feature::kDesignHelper;
    // An unknown class has no meta object and counts as not plain, so addNode passes it on to the
    // layer instead of making it here.
    const MetaObject* meta = ComponentFactory::instance().findMetaObject(componentId);
    // The layer makes spacers itself, as items of their box layouts.
    return meta != nullptr && meta->features().count(kDesignHelper) == 0 &&
           componentId != ui::kSpacerClass;
}

}  // namespace

// The order matters. The slots enter the plug table first, and the tool actions exist before the
// widget because createWidget binds the layer's layout actions to them. The layer is reached
// through the Qt widget, so its owner can be set only after create(nullptr).
UiViewImpl::UiViewImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(focusGroup(), IFocusGroup::kInterfaceId)
        .slot(designWidget_, IDesignWidget::kInterfaceId)
        .featureSlot(module_);
    runtimeData().create(meta, this, parent, true);
    uiDefine_ = createComponent(std::string(kUiDefineClass), nullptr);
    addToolBarItems();
    createToolActions();
    create(nullptr);
    if (ui::DesignLayer* layer = designLayer()) layer->setOwner(this);
}

UiViewImpl::~UiViewImpl() {
    // The surface leaves a dialog that still shows it; the dialog stays, empty.
    if (UiDesign* ui = binder().ui()) {
        // The parent is compared as well because the surface may have left the dialog already.
        // Taking it out matters since a Qt parent deletes its child widgets, and the binder still
        // has to release this one.
        if (!dialog_.isNull() && ui->parentWidget() == dialog_) {
            ui->hide();
            ui->setParent(nullptr);
        }
    }
    // Plain parts are released newest first, so a part goes before those made earlier. The layer's
    // components follow while the surface still exists, because releaseWidget below takes away the
    // way to the layer.
    for (auto part = plainParts_.rbegin(); part != plainParts_.rend(); ++part) {
        part->second->release();
    }
    if (ui::DesignLayer* layer = designLayer()) layer->releaseMadeComponents();
    focusGroup().unplug();
    designWidget_.unplug();
    module_.detach();
    binder().releaseWidget();
    if (uiDefine_ != nullptr) uiDefine_->release();
    changeAction_.destroy();
    for (auto it = toolActions_.rbegin(); it != toolActions_.rend(); ++it) it->destroy();
}

// An unsigned 0 marks changed data; a record named "modified" or "removed" carries a path, and
// "modified" a property too. Items that fit neither form are skipped. For the items 0, "modified",
// 0 the modified signal goes out first and then a single data-changed signal, since the zeros are
// only noted in the loop.
RESULT UiViewImpl::onRunLater(const std::list<data::Variant>& items) {
    bool dataChanged = false;
    for (const data::Variant& item : items) {
        // Starts at 1 so that only a value really read as 0 counts as a data change.
        unsigned int number = 1;
        if (item.type() == type::TYPE_UINT32 && item.get(number) && number == 0) {
            dataChanged = true;
            continue;
        }
        data::Record record;
        if (!item.get(record)) continue;
        std::string path;
        std::string property;
        if (record.keyword() == "modified" && record.getValueByName("property", property) &&
            record.getValueByName("path", path)) {
            IComponent* self = this;
            sendSignal(self, kDesignerModifiedSignal, self, path, property);
        } else if (record.keyword() == "removed" && record.getValueByName("path", path)) {
            IComponent* self = this;
            sendSignal(self, kDesignerRemovedSignal, self, path);
        }
    }
    if (dataChanged) {
        bool changed = true;
        sendSignal(this, kDesignerDataChangedSignal, changed);
    }
    return RESULT_OK;
}

IComponent* UiViewImpl::getPlug(const std::string& name) {
    // The definition component has no entry in the plug table, so it is answered here. The module
    // slot holds a feature, from which the component has to be taken; other names go to the base
    // class.
    if (name == "uiDefine") return uiDefine();
    if (name == kModuleSlot) return module_.feature().component();
    return FocusWidgetComponent::getPlug(name);
}

bool UiViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool UiViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    // The table holds the slots entered in the constructor and finds the one for the name.
    return plugs_.install(name, plug);
}

void UiViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

// Null while there is no Qt widget, so callers test the result before using it.
ui::DesignLayer* UiViewImpl::designLayer() {
    UiDesign* ui = binder().ui();
    return ui != nullptr ? ui->layer() : nullptr;
}

RESULT UiViewImpl::addNode(const std::string& path, const std::string& componentId,
                           const data::Record& properties, int index, IComponent*& node) {
    node = nullptr;
    ui::DesignLayer* layer = designLayer();
    const std::size_t dot = path.rfind('.');
    if (layer == nullptr || dot == std::string::npos) return RESULT_NONE;
    // The class check may load a bundle: asked before the parent node is held.
    const bool plainPart = isPlainPartClass(componentId);
    // For the path "form.box.ok" the last dot is at 8, the key is "ok" and the parent is looked up
    // as "form.box". A path without a dot has no parent and was refused above.
    const std::string key = path.substr(dot + 1);
    ui::Node* parent = freeParentOf(*layer, path, dot, key);
    if (parent == nullptr) return RESULT_NONE;
    // Plain parts branch off before the widget test because they are not widgets and need only a
    // parent with a record. Other classes need a parent that has a Qt widget.
    if (plainPart) return addPlainPart(path, componentId, properties, node);
    if (parent->widget() == nullptr) return RESULT_NONE;
    ui::Node* added = nullptr;
    if (!layer->addNamedComponent(parent, path, key, componentId, properties, index, node,
                                  &added)) {
        return RESULT_NONE;
    }
    if (!reachedByPath(*layer, added, *parent, path, key)) {
        // Named otherwise (a key of digits only, or one in use): the path does not reach it.
        layer->removeMadeComponent(node);
        node = nullptr;
        return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT UiViewImpl::addPlainPart(const std::string& path, const std::string& componentId,
                                const data::Record& properties, IComponent*& node) {
    // A plain part has no node, so the check in freeParentOf cannot see an earlier one; this set
    // catches the duplicate path.
    if (plainPartPaths_.count(path) > 0) return RESULT_NONE;
    node = createComponent(componentId, this);
    if (node == nullptr) return RESULT_NONE;
    // The list keeps the order for the release in the destructor, the set serves the duplicate
    // check. Both are filled only after the component was made, so a failed creation leaves the
    // path free.
    plainParts_.emplace_back(path, node);
    plainPartPaths_.insert(path);
    for (unsigned i = 0; i < properties.count(); ++i) {
        ui::setPropertyRecord(node, properties.const_at(i));
    }
    return RESULT_OK;
}

RESULT UiViewImpl::onChildPropertyChanged(IComponent* sender, const std::string& property) {
    if (ui::DesignLayer* layer = designLayer()) layer->childPropertyChanged(sender, property);
    return RESULT_OK;
}

RESULT UiViewImpl::addModule(const std::string& path, IComponent* scene,
                             const data::Record& properties, int index) {
    ui::DesignLayer* layer = designLayer();
    const feature::DesignHelper helper(scene);
    // The scene must offer the design helper feature and the path must be unused; otherwise
    // nothing is adopted.
    if (layer == nullptr || !helper.isValid() || layer->nodeAt(path) != nullptr) {
        return RESULT_NONE;
    }
    return layer->adoptComponent(path, helper, properties, index) ? RESULT_OK : RESULT_NONE;
}

RESULT UiViewImpl::setExtendData(const data::Record& extend) {
    if (ui::DesignLayer* layer = designLayer()) layer->readTabOrder(extend);
    return RESULT_OK;
}

UiDesignScrollArea* UiViewImpl::designScrollArea() {
    return UiDesignScrollArea::holding(binder().ui());
}

RESULT UiViewImpl::setGeometry(int left, int top, int width, int height) {
    UiDesign* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    UiDesignScrollArea* area = ui->mode() == kDesignMode ? designScrollArea() : nullptr;
    if (area == nullptr) {
        ui->setGeometry(left, top, width, height);
        return RESULT_OK;
    }
    // Here the size comes from the scroll area and the width and height passed in are not used.
    // The position is applied only along with a new size, so a call that merely moves the surface
    // has no effect in this case.
    const QSize size = ui->designSize(area->size());
    if (size != ui->size()) ui->setGeometry(QRect(QPoint(left, top), size));
    return RESULT_OK;
}

RESULT UiViewImpl::resize(int width, int height) {
    UiDesign* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    if (ui->mode() != kDesignMode || designScrollArea() == nullptr) {
        ui->resize(width, height);
        return RESULT_OK;
    }
    // Unlike setGeometry, this derives the design size from the size passed in, not from the
    // scroll area's current one.
    const QSize size = ui->designSize(QSize(width, height));
    if (size != ui->size()) ui->resize(size);
    return RESULT_OK;
}

namespace {

// Works from the leaves up, so a parent's hint is read after its children have grown. A widget 18
// high with a hint of 24 becomes 24 high and keeps its width. Heights of 0 and 1 are left alone,
// so a collapsed widget is not opened up.
void growToMinimumHeights(QWidget& widget) {
    for (QObject* child : widget.children()) {
        if (child->isWidgetType()) growToMinimumHeights(*static_cast<QWidget*>(child));
    }
    const int least = widget.minimumSizeHint().height();
    if (widget.height() > 1 && widget.height() < least) widget.resize(widget.width(), least);
}

QWidget& shownWindowOf(QWidget& surface) {
    return surface.parentWidget() != nullptr ? *surface.parentWidget() : surface;
}

}  // namespace

RESULT UiViewImpl::updateGeometry() {
    return withUi([](UiDesign& ui) {
        // Starts at the children, so the surface itself is not resized; the call after the loop
        // tells its layout that the hints may have changed.
        for (QObject* child : ui.children()) {
            if (child->isWidgetType()) growToMinimumHeights(*static_cast<QWidget*>(child));
        }
        ui.updateGeometry();
    });
}

RESULT UiViewImpl::showFullScreen() {
    // Inside a dialog or scroll area the surface is a child widget, for which a window state means
    // nothing, so the state goes to its parent. The three methods below do the same.
    return withUi([](UiDesign& ui) { shownWindowOf(ui).showFullScreen(); });
}

RESULT UiViewImpl::showMaximized() {
    return withUi([](UiDesign& ui) { shownWindowOf(ui).showMaximized(); });
}

RESULT UiViewImpl::showMinimized() {
    return withUi([](UiDesign& ui) { shownWindowOf(ui).showMinimized(); });
}

RESULT UiViewImpl::showNormal() {
    return withUi([](UiDesign& ui) { shownWindowOf(ui).showNormal(); });
}

RESULT UiViewImpl::setSceneSize(int width, int height) {
    // The layer grows the surface in design mode.
    return withUi([&](UiDesign& ui) { ui.setSceneSize(QSize(width, height)); });
}

RESULT UiViewImpl::sceneSize(int& width, int& height) {
    return withUi([&](UiDesign& ui) {
        width = ui.sceneSize().width();
        height = ui.sceneSize().height();
    });
}

RESULT UiViewImpl::setChanged(bool changed) {
    // The changed flag is the enabled state of the action attached by setSaveAction, so anything
    // else that enables or disables that action changes the flag as well.
    changeAction_.setEnabled(changed);
    return RESULT_OK;
}

RESULT UiViewImpl::isChanged(bool& out) {
    out = changeAction_.enabled();
    return RESULT_OK;
}

// The path of the form's container for the scene-size grip; without a layer 3, nothing kept.
RESULT UiViewImpl::setLayoutName(const std::string& name) {
    if (ui::DesignLayer* layer = designLayer()) layer->setScenePath(name);
    return RESULT_OK;
}

RESULT UiViewImpl::layoutName(std::string& out) {
    if (ui::DesignLayer* layer = designLayer()) out = layer->scenePath();
    return RESULT_OK;
}

RESULT UiViewImpl::setMode(int mode) {
    return withUi([&](UiDesign& ui) { ui.setMode(mode); });
}

RESULT UiViewImpl::mode(int& out) {
    return withUi([&](UiDesign& ui) { out = ui.mode(); });
}

RESULT UiViewImpl::setModuleId(const std::string& id) {
    return withUi([&](UiDesign& ui) { ui.setModuleId(id); });
}

RESULT UiViewImpl::moduleId(std::string& out) {
    return withUi([&](UiDesign& ui) { out = ui.moduleId(); });
}

RESULT UiViewImpl::setModuleUrl(const std::wstring& url) {
    return withUi([&](UiDesign& ui) { ui.setModuleUrl(url); });
}

RESULT UiViewImpl::moduleUrl(std::wstring& out) {
    return withUi([&](UiDesign& ui) { out = ui.moduleUrl(); });
}

RESULT UiViewImpl::setBackgroundColor(const std::string& color) {
    return withUi([&](UiDesign& ui) { ui.setBackgroundColor(stringToColor(color)); });
}

RESULT UiViewImpl::backgroundColor(std::string& out) {
    // The text is made from the stored colour, so it need not be spelled as it was when set.
    return withUi([&](UiDesign& ui) { out = colorToText(ui.backgroundColor()); });
}

// The URL is kept whatever happens; 3 only when it names a picture that could be read (or is
// empty, which clears the picture). A URL
// that does not resolve leaves the previous picture, an unreadable file leaves none.
RESULT UiViewImpl::setBackgroundImage(const std::wstring& url) {
    UiDesign* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    if (url.empty()) {
        ui->setBackground(url, QImage());
        return RESULT_OK;
    }
    std::wstring path;
    if (!getResourceUrl(url, path, true)) {
        ui->setImageUrl(url);
        return RESULT_NONE;
    }
    QImage image(QString::fromStdWString(path));
    ui->setBackground(url, image);
    return image.isNull() ? RESULT_NONE : RESULT_OK;
}

RESULT UiViewImpl::backgroundImage(std::wstring& out) {
    return withUi([&](UiDesign& ui) { out = ui.imageUrl(); });
}

RESULT UiViewImpl::setSaveAction(const Action* action) {
    if (binder().ui() == nullptr) return RESULT_NONE;
    changeAction_.attach(action);
    // View and layer attach to the same action, so a change noted by either shows in the one
    // changed flag.
    if (ui::DesignLayer* layer = designLayer()) layer->saveAction().attach(action);
    return RESULT_OK;
}

namespace {

// Window kinds 1-3; 0 for any other, which keeps the dialog's flags.
Qt::WindowFlags windowKindFlags(int kind) {
    switch (kind) {
        case 1:
            return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        case 2:
            return Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        case 3:
            return Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint;
        default:
            return Qt::WindowFlags();
    }
}

// Centres the dialog's inside on the window's, kept inside that window's screen.
void placeOver(QDialog& dialog, const QWidget& window) {
    // The dialog is not yet shown, so its rectangle is built from its size and centred before the
    // screen is looked up at its centre.
    QRect placed(QPoint(0, 0), dialog.size());
    placed.moveCenter(window.geometry().center());
    const QRect room = platform::availableGeometryAt(placed.center());
    if (!room.isEmpty()) {
        // Right and bottom are limited before left and top, so the top left corner wins when the
        // dialog is too large. With a room from 0 to 1919 and a dialog 2000 wide, the right edge
        // moves to 1919, which puts the left at -80, and the last step moves it back to 0.
        placed.moveRight(std::min(placed.right(), room.right()));
        placed.moveBottom(std::min(placed.bottom(), room.bottom()));
        placed.moveLeft(std::max(placed.left(), room.left()));
        placed.moveTop(std::max(placed.top(), room.top()));
    }
    dialog.setGeometry(placed);
}

}  // namespace

void UiViewImpl::placeInDialog(UiDesign& ui, QDialog& dialog) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the surface to the layout makes it a child of the dialog, which is what execDialog
    // and the destructor undo later.
    layout->addWidget(&ui);
    std::wstring title;
    label(title);
    if (!title.empty()) dialog.setWindowTitle(QString::fromStdWString(title));
    // A label set while the dialog is open is its title too.
    QObject::connect(&ui, &QWidget::windowTitleChanged, &dialog, &QWidget::setWindowTitle);
    std::string iconId;
    std::wstring iconFile;
    if (this->iconId(iconId) == RESULT_OK && !iconId.empty() &&
        getResourceDefine(iconId, iconFile)) {
        dialog.setWindowIcon(QIcon(QString::fromStdWString(iconFile)));
    }
    dialog.resize(ui.sceneSize());
    // An earlier run hid the surface explicitly, and Qt does not show such a child along with its
    // parent.
    ui.show();
    // closeDialog finds the dialog through this link.
    ui.setDialog(&dialog);
}

RESULT UiViewImpl::execDialog(int& kind) {
    // The guarded pointer turns null if the surface is deleted while the dialog runs. A view that
    // already has a dialog open refuses a second one.
    QPointer<UiDesign> ui = binder().ui();
    if (ui.isNull() || !dialog_.isNull()) return RESULT_NONE;
    // No parent: a window that goes while the dialog runs would delete the dialog under exec.
    // Without one a window-modal dialog blocks nothing, so it blocks the whole application and
    // is placed over the window that was active.
    QPointer<QWidget> over = QApplication::activeWindow();
    UiViewDialog dialog(nullptr, Qt::Window, ui, nullptr);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    placeInDialog(*ui, dialog);
    dialog_ = &dialog;
    const Qt::WindowFlags flags = windowKindFlags(kind);
    // setWindowFlags replaces the whole set, so the help button is switched off again after it.
    if (flags != Qt::WindowFlags()) dialog.setWindowFlags(flags);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // X11 has no fixed-size hint: kind 1 fixes the size itself.
    if (kind == 1) dialog.setFixedSize(ui->sceneSize());
    if (!over.isNull()) placeOver(dialog, *over);
    // The parameter works both ways: a window kind goes in, the dialog's result comes out.
    kind = dialog.exec();
    // The view (and its surface) may have gone while the dialog ran.
    if (!ui.isNull()) {
        // The dialog lives on the stack and would delete its children at the end of this method,
        // so the surface has to leave it first.
        ui->setDialog(nullptr);
        ui->hide();
        ui->setParent(nullptr);
    }
    dialog_ = nullptr;
    // Not its parent, the window is not given the keys back by itself: its shortcuts would
    // stay dead until the user clicked it.
    if (!over.isNull() && over->isVisible()) over->activateWindow();
    return RESULT_OK;
}

RESULT UiViewImpl::showDialog(IComponent* owner, bool stayOnTop) {
    UiDesign* ui = binder().ui();
    if (ui == nullptr || !dialog_.isNull()) return RESULT_NONE;
    if (owner == nullptr) {
        // Without an owner no dialog object is made: the surface becomes a window itself, centred
        // on the primary screen. An 800 by 600 surface on a 1920 by 1080 screen lands at 560, 240;
        // a side that does not fit stays at 0.
        ui->setParent(nullptr);
        ui->setWindowFlags(Qt::Dialog);
        ui->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        const QSize size = ui->size();
        QPoint at(0, 0);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize room = screen->size();
            if (size.width() < room.width()) at.setX((room.width() - size.width()) / 2);
            if (size.height() < room.height()) at.setY((room.height() - size.height()) / 2);
        }
        setGeometry(at.x(), at.y(), size.width(), size.height());
        ui->show();
        return RESULT_OK;
    }
    // Clears window flags left by an earlier showing without an owner, so the surface can be a
    // plain child of the dialog.
    ui->setWindowFlags(Qt::WindowFlags());
    auto* dialog = new UiViewDialog(
        nullptr, stayOnTop ? Qt::Window | Qt::WindowStaysOnTopHint : Qt::Window, ui, owner);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog->setSizeGripEnabled(true);
    // This dialog is on the heap without a Qt parent, so it deletes itself when closed, and
    // dialog_ then becomes null by itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    placeInDialog(*ui, *dialog);
    dialog_ = dialog;
    dialog->show();
    return RESULT_OK;
}

RESULT UiViewImpl::closeDialog(int result) {
    UiDesign* ui = binder().ui();
    QPointer<QDialog> dialog = ui != nullptr ? ui->dialog() : nullptr;
    if (dialog.isNull()) return RESULT_OK;
    if (dialog->isModal()) {
        if (result == 1) {
            dialog->accept();
        } else {
            dialog->reject();
        }
        // accept and reject store their own result, so the caller's value has to be set after
        // them. Closing with 5 rejects the dialog, then stores 5, and that is what exec returns to
        // execDialog.
        dialog->setResult(result);
    }
    auto* viewDialog = qobject_cast<UiViewDialog*>(dialog.data());
    // Only dialogs made by showDialog have an owner. The one in execDialog is a local variable and
    // must not be deleted here. The deletion waits for the event loop, so the dialog stays valid
    // for handlers still running.
    if (viewDialog != nullptr && viewDialog->owner() != nullptr) viewDialog->deleteLater();
    ui->setDialog(nullptr);
    return RESULT_OK;
}

}  // namespace kiv::gui
