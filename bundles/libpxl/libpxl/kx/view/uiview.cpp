/*
 * Builds and tears down a view, applies its page settings and runs its postponed work.
 * Construction attaches the view to its model and enters it in a process-wide table of live views,
 * from which aliveness, handles and model lookups are answered; the destructor takes these
 * registrations back. Changes call `queue` with a small code, and `onRunlater` receives the codes
 * as a set, so repeated requests of one kind cost one refresh. Calls from the model are forwarded
 * to the view's own members or to its handler, which may be null.
 */
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"

#include <map>
#include <set>

#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/edit/command.h"
#include "kx/edit/ieditor.h"
#include "kx/edit/propertyeditor.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/timer/timerman.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"

namespace kx {

namespace {

// Each live view with the number it was issued at construction.
std::map<View*, unsigned long long>& liveViews() {
    // A function-local static is built on first use, so a view created during static
    // initialisation still finds the table ready.
    static std::map<View*, unsigned long long> views;
    return views;
}

unsigned long long nextViewHandle() {
    static unsigned long long next = 0;
    // The increment comes first, so the first view gets 1 and 0 stays free to mean "no view".
    // Numbers are not given out again, so the handle of a destroyed view cannot match a later view
    // that happens to get the same address.
    return ++next;
}

View*& currentView() {
    static View* view = nullptr;
    return view;
}

// Resets flags, margins, alignment and guide interaction only. The page size, background image,
// grid size and the guide lists keep their values.
void setPageDefaults(View::Page& page) {
    page.enabled = false;
    page.showRuler = true;
    page.showGrid = false;
    page.showGuides = true;
    page.unit = 0;
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = 0;
    page.gridSubdivisions = 2;
    page.guideDragging = false;
    page.hoveredGuide = -1;
    page.snappedHorizontalGuide = -1;
    page.snappedVerticalGuide = -1;
    page.color = QColor(Qt::white);
    // A default-constructed QColor is invalid; `applyPageColor` is what derives a real grid colour
    // from the page colour.
    page.gridColor = QColor();
    page.alignment = 132;
}

}  // namespace

// ---- object

View::View(NoneTag)
    : DbObject(nullptr, nullptr), model_(&Model::none()), propertyEditor_(new PropertyEditor()) {}

View::View(Model& model, IViewHandler* handler)
    : DbObject(nullptr, nullptr),
      model_(&model),
      handler_(handler),
      propertyEditor_(new PropertyEditor(*this)) {
    viewport_.pickBoxSize_ = adjustByDpi(5);
    page_.color = QColor(Qt::white);
    resetEditorTable();
    model_->attachView(*this);
    input_.notifyCursor();
    page_.size = QSizeF(1024, 768);
    page_.viewportSize = QSize(1024, 768);
    addLanguageEventHandler(this);
    liveViews().emplace(this, nextViewHandle());
    // Outside run mode the stored design preferences replace the defaults. The current value is
    // passed as the fallback of each lookup.
    if (!runMode()) {
        const Data& section = config().const_at("view");
        if (section.isValid()) {
            snapping_.snapMask_ =
                static_cast<unsigned>(section.getInt("SnapType", snapping_.snapMask_));
            snapping_.dragMode_ =
                static_cast<unsigned>(section.getInt("DragMode", snapping_.dragMode_));
            page_.showGuides = section.getBool("ShowRulerLine", page_.showGuides);
        }
    }
}

View::~View() {
    // The none view was never attached, entered in the table or given timers, so it has nothing to
    // undo.
    if (this == &none()) return;
    // Commands still waiting in this view end their waits and forget it.
    Command::abortWaits(this, true);
    input_.clearRouting();
    // Leaving the table this early makes `isAlive` and `findView` deny this view to whatever the
    // remaining steps call.
    liveViews().erase(this);
    // Without this, `current()` would go on returning a pointer to a destroyed view.
    if (currentView() == this) currentView() = nullptr;
    model_->detachView(*this);
    selection_.endEditor();
    designer_.eraseDragged();
    // Timers, queued codes and language events are registered under this view's pointer and would
    // otherwise be delivered after its destruction.
    deleteTimer(this, -1);
    removeRunlater(this);
    removeLanguageEventHandler(this);
    // Mirrors the load in the constructor. Views share one section, so the last view destroyed
    // decides what the next one starts with.
    if (!runMode()) {
        Data& section = config().get("view");
        section.setValue("SnapType", static_cast<long long>(snapping_.snapMask_));
        section.setValue("DragMode", static_cast<long long>(snapping_.dragMode_));
        section.setValue("ShowRulerLine", page_.showGuides);
        saveConfig();
    }
}

View& View::none() {
    // Never destroyed: views and models may outlive static destruction order.
    static View* const view = new View(NoneTag{});
    return *view;
}

View* View::current() {
    return currentView();
}

// Passing null or the none view clears the current view and answers false.
bool View::setCurrent(View* view) {
    if (!view || !view->isValid()) {
        currentView() = nullptr;
        return false;
    }
    currentView() = view;
    return true;
}

bool View::isAlive(View* view) {
    // Only the address is looked up and nothing is dereferenced, so a pointer to a destroyed view
    // may be passed. Handles exist for callers that must also tell apart two views that had the
    // same address in turn.
    return view && liveViews().count(view) != 0;
}

unsigned long long viewHandle(const View* view) {
    // The map's key is a non-const pointer; the cast serves the lookup alone and the view is not
    // touched. A null or destroyed view yields 0.
    auto found = liveViews().find(const_cast<View*>(view));
    return found == liveViews().end() ? 0 : found->second;
}

View* findView(unsigned long long handle) {
    if (handle == 0) return nullptr;
    // The table is keyed by pointer, so finding a handle means scanning it.
    for (const auto& [view, issued] : liveViews()) {
        if (issued == handle) return view;
    }
    return nullptr;
}

Model* findViewModel(unsigned long long handle) {
    View* view = findView(handle);
    return view ? &view->model() : nullptr;
}

bool getViewDesignData(unsigned long long handle, Data& tree) {
    View* view = findView(handle);
    return view != nullptr && view->getDesignData(tree);
}

QWidget* View::widget() const {
    return handler_ ? handler_->widget() : nullptr;
}

PropertyEditor& View::propertyEditor() {
    return *propertyEditor_;
}

void View::setOperateMode(OperateMode mode) {
    if (!isValid() || mode == operateMode_) return;
    operateMode_ = mode;
    // Cursors set under the old mode are dropped before the repaint.
    input_.clearCursor();
    if (handler_) handler_->onRedraw();
}

// Several bits can be changed in one call. From the initial mask 1, `setMask(4, true)` gives 5,
// and `setMask(1, false)` then gives 4.
void View::setMask(unsigned bits, bool on) {
    if (on)
        optionMask_ |= bits;
    else
        optionMask_ &= ~bits;
}

void View::print(const std::wstring&) {}

void View::change() {
    if (!isValid()) return;
    changed_ = true;
    // Code 8 refreshes the property values later, unless code 9 is in the same batch and replaces
    // the whole property selection.
    queue(8);
}

void View::redraw() {
    if (handler_) handler_->onRedraw();
}

void View::queue(int code) {
    if (isValid()) appendRunlater(this, code);
}

// ---- what the model tells the view

void View::onModelReset() {
    // `reset` is virtual, so a derived view's override also runs when the model resets.
    reset();
}

void View::onModelLoaded(bool ok) {
    onLoaded(ok);
}

void View::writeDesignData(Data& tree) {
    getDesignData(tree);
}

void View::onModelUndo() {
    onUndo();
}

void View::onModelRedo() {
    onRedo();
}

void View::onModelOffset(const QPointF& offset) {
    onOffset(offset);
}

void View::requestRedraw() {
    if (handler_) handler_->onRedraw();
}

void View::requestRedrawArea(const QRect& area) {
    if (handler_) handler_->onRedrawArea(area);
}

void View::grabMouseFor(DbEntity* entity) {
    onGrabMouse(entity);
}

const DbEntity* View::mouseGrabber() const {
    return grabMouseEntity();
}

void View::onOffset(const QPointF& d) {
    viewport_.shiftOrigin(d);
}

// ---- page and background

QColor View::contrastColor(const QColor& colour) {
    // Each channel flips to the far end of its range: 127 becomes 255 and 128 becomes 0, so (200,
    // 100, 0) gives (0, 255, 255). The alpha of the input is ignored.
    return QColor(colour.red() < 128 ? 255 : 0, colour.green() < 128 ? 255 : 0,
                  colour.blue() < 128 ? 255 : 0, 255);
}

void View::applyPageColor(const QColor& colour) {
    page_.color = colour;
    page_.gridColor = contrastColor(colour);
}

bool View::newView(const QSizeF& size, bool pageEnabled) {
    if (!isValid()) return false;
    backgroundColor_ = QColor(Qt::white);
    applyPageColor(QColor(Qt::white));
    if (ideAdapter()) {
        ideAdapter()->selectionChanged(this, std::vector<DbObjectReader>());
        ideAdapter()->actionStatusChanged(this, VA_EDITOR);
    }
    page_.size = size;
    page_.enabled = pageEnabled;
    // Enabling the page turns its grid on, but a view without a page keeps whatever grid setting
    // it had.
    if (pageEnabled) page_.showGrid = true;
    if (operateMode_ != OM_RUN) backgroundColor_ = QColor(200, 200, 200);
    // The zoom to the page and the status report wait for the deferred pass that handles code 2.
    queue(2);
    onTranslate();
    return true;
}

void View::setPageSize(double width, double height) {
    if (!isValid()) return;
    page_.size = QSizeF(width, height);
    page_.enabled = true;
    BlockRef& block = model_->block();
    // The model's block gets the size as its `page_size` property, besides the copy in this view's
    // page.
    if (block.isValid()) block.set("page_size", Variable(QSizeF(width, height)), PWR_NORMAL);
    if (operateMode_ != OM_RUN) backgroundColor_ = QColor(200, 200, 200);
    redraw();
}

void View::setBackground(const std::wstring& url, BackgroundImageMode mode) {
    if (!isValid()) return;
    if (url != page_.imagePath) {
        // The old picture goes first, so an empty or unresolvable url leaves a null image. The url
        // is recorded either way, and a repeated call with it does not load again.
        page_.image = QImage();
        std::wstring path;
        if (!url.empty() && getResourceUrl(url, path))
            page_.image.load(QString::fromStdWString(path));
        page_.imagePath = url;
    }
    page_.imageMode = mode;
    redraw();
}

void View::setBackgroundColor(const QColor& colour) {
    if (!isValid()) return;
    backgroundColor_ = colour;
    redraw();
}

const QColor& View::backgroundColor() const {
    if (page_.enabled && operateMode_ == OM_RUN) return page_.color;
    return backgroundColor_;
}

void View::reset() {
    if (!isValid()) return;
    setPageDefaults(page_);
    backgroundColor_ = QColor(Qt::white);
}

// ---- deferred work

void View::onRunlater(const std::set<int>& codes) {
    if (!isValid()) return;
    const auto has = [&codes](int code) { return codes.count(code) != 0; };
    // The order of the steps below is fixed here and does not depend on the order in which the
    // codes were queued.
    if (has(0))
        if (editor()) editor()->refresh();
    if (has(0) || has(1)) redraw();
    if (has(2)) {
        // Only run mode combined with MaskKeepViewport holds the current zoom; in the other modes
        // the mask has no effect here.
        if (operateMode_ != OM_RUN || !mask(MaskKeepViewport)) zoomExtend(true, 0.98);
        if (handler_) {
            handler_->onStatusChanged(VS_RESET);
            handler_->onRedraw();
        }
        propertyEditor_->setSelection(this, std::vector<DbObjectReader>());
    }
    if (has(3)) {
        if (ideAdapter()) ideAdapter()->objectsAdded(this, designer_.addedObjects_);
        designer_.addedObjects_.clear();
        if (handler_) handler_->onStatusChanged(VS_OBJECTS_ADDED);
    }
    if (has(4)) {
        std::vector<DbObjectReader> changed;
        // Swapping the list out first means that objects reported as changed while the adapter
        // runs collect in an empty list for a later pass, and the vector handed over stays as it
        // is.
        changed.swap(designer_.changedObjects_);
        if (ideAdapter()) ideAdapter()->objectsChanged(this, changed);
        if (editor()) editor()->refresh();
        redraw();
    }
    if (has(5)) {
        std::vector<std::string> ids;
        ids.swap(designer_.deletedIds_);
        if (ideAdapter()) ideAdapter()->objectsDeleted(this, ids);
    }
    if (has(6) && ideAdapter()) ideAdapter()->actionStatusChanged(this, VA_ANY);
    // A new property selection makes a separate value update needless, so code 8 is skipped when 9
    // is present.
    if (has(9)) {
        if (editorFeatures() != 0) {
            std::vector<DbObjectReader> selection;
            getSelection(selection, false);
            propertyEditor_->setSelection(this, selection);
        }
    } else if (has(8)) {
        if (editorFeatures() != 0) propertyEditor_->updateValue();
    }
}

void View::onTimer(int) {}

void View::onTranslate() {
    BlockRef& block = model_->block();
    if (isValid() && block.isValid()) block.onTranslate();
}

// ---- object hooks

RESULT View::onCommand(const std::string&, const std::vector<Variable*>&) {
    // The base view knows no commands of its own; a derived view answers its commands by
    // overriding this.
    return RES_UNDEFINE_COMMAND;
}

void View::onUpdate() {
    queue(0);
}

bool View::onEdit(View&, const std::string&, const Variable&, Variable&) const {
    return false;
}

void View::onConnectEvent(const std::string&, DbObject*) {}

void View::onDisconnectEvent(const std::string&, DbObject*) {}

}  // namespace kx
