/*
 * Connects one data model to two item controllers and an optional header scene. setDataModel loads
 * the header first, because its height moves the items, then hands out the item templates and lays
 * out. Paint, mouse and wheel events each ask currentController() anew, so a changed view mode
 * takes effect at the next event without a notification. Scroll offsets are kept here and read by
 * the controllers through the ItemHost interface; a change stores the offset, lays out and
 * repaints.
 */
#include "kiv.grid/listview/uilistview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "kiv.grid/ilistviewdatamodel.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/platform/pixellines.h"
#include "kiv/base/names.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/kitlog.h"

namespace kiv::grid {

namespace {

constexpr const wchar_t* kListViewChannel = L"listview";

// Only a class whose meta object declares the module feature is made as a header.
bool namesModuleClass(const std::string& id) {
    // An id without a meta object is turned down here, before createComponent is tried with it.
    const MetaObject* meta = getMetaObject(id);
    return meta != nullptr && meta->hasFeature(names::kModuleFeature);
}

}  // namespace

UiListView::UiListView(QWidget* parent)
    : SizeHinted<QWidget>(parent), thumbnails_(*this), list_(*this) {
    // Without tracking, Qt sends move events only while a button is held, and the highlight would
    // not follow the mouse.
    setMouseTracking(true);
    // The paint fills the whole widget: no background is painted under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The header goes with the widget; the data model is not told any more.
UiListView::~UiListView() {
    if (IComponent* header = header_.get()) {
        // The handle is emptied before the release, so code that runs during the release no longer
        // finds the header through it.
        header_.reset();
        header->release();
    }
}

IListViewDataModel* UiListView::dataModel() const {
    // typedModel_ is a plain pointer that does not notice when the model goes; the weak handle
    // does, so it decides whether the pointer may be used.
    return dataModel_.get() != nullptr ? typedModel_ : nullptr;
}

ItemController* UiListView::currentController() {
    IListViewDataModel* model = dataModel();
    if (model == nullptr) return nullptr;
    // Preset to 1, so a model that leaves the mode unwritten gets thumbnails. Any value other than
    // 1 selects the list.
    int mode = 1;
    model->viewMode(mode);
    if (mode == 1) {
        list_.dropBars();
        return &thumbnails_;
    }
    thumbnails_.dropBars();
    return &list_;
}

// Scene and height are cleared even when the header itself is already gone, so no stale height
// keeps pushing the items down.
void UiListView::releaseHeader() {
    headerScene_.reset();
    headerHeight_ = 0;
    if (IComponent* header = header_.get()) {
        header_.reset();
        header->release();
    }
}

void UiListView::loadHeader(IListViewDataModel& model) {
    headerModuleId_.clear();
    std::string id;
    if (model.headerModuleId(id) != RESULT_OK || id.empty()) return;
    // The id is remembered before it is checked, so it stays set when the module is then turned
    // down.
    headerModuleId_ = id;
    if (!namesModuleClass(id)) {
        kit::logText(kListViewChannel, 3, "Header module " + id + " is no module class");
        return;
    }
    IComponent* created = createComponent(id, nullptr);
    header_.assign(created);
    const Feature module(std::string(names::kModuleFeature), created);
    IComponent* moduleComponent = module.component();
    IComponent* scene = moduleComponent != nullptr ? moduleComponent->getPlug("scene") : nullptr;
    auto* view = gui::IUiView::cast(scene);
    // A component that lacks the module feature or a castable "scene" plug is released again, and
    // the view goes on without a header.
    if (!module.isValid() || view == nullptr) {
        releaseHeader();
        return;
    }
    headerScene_.assign(scene);
    model.headerCreated(created);
    int designWidth = 0;
    int designHeight = 0;
    view->sceneSize(designWidth, designHeight);
    // The owner becomes the scene's parent, so setOwner has to run before setDataModel for the
    // scene to get one.
    view->createWidget(owner_);
    // The scene takes the widget's full width but keeps its design height: a 600 by 40 design in
    // an 800 wide widget becomes 800 by 40.
    view->setGeometry(0, 0, width(), designHeight);
    headerHeight_ = designHeight;
}

void UiListView::placeHeader() {
    auto* view = gui::IUiView::cast(headerScene_.get());
    if (view == nullptr) return;
    int sceneWidth = 0;
    view->width(sceneWidth);
    // Runs with every layout, scrolling included, so the geometry is touched just when the width
    // differs. The height stays as loaded.
    if (sceneWidth != width()) view->setGeometry(0, 0, width(), headerHeight_);
}

// Laid out at once, so the items show without waiting for a resize.
void UiListView::setDataModel(IComponent* model) {
    dataModel_.assign(model);
    typedModel_ = IListViewDataModel::cast(model);
    // The old header goes before the new model is asked for one; loadHeader would otherwise
    // overwrite the handle without a release.
    releaseHeader();
    headerModuleId_.clear();
    if (IListViewDataModel* data = dataModel()) {
        loadHeader(*data);
        IComponent* listTemplate = nullptr;
        IComponent* thumbnailTemplate = nullptr;
        data->itemTemplates(listTemplate, thumbnailTemplate);
        thumbnails_.setTemplate(thumbnailTemplate);
        list_.setTemplate(listTemplate);
    }
    relayout();
    update();
}

void UiListView::dataModelRemoved(IComponent* model) {
    // From here on dataModel() answers null, which is why the model to be told comes in as a
    // parameter.
    dataModel_.reset();
    typedModel_ = nullptr;
    thumbnails_.setTemplate(nullptr);
    list_.setTemplate(nullptr);
    headerHeight_ = 0;
    if (IComponent* header = header_.get()) {
        // The model hears of it while the header still exists, before releaseHeader lets it go.
        if (auto* data = IListViewDataModel::cast(model)) data->headerReleased(header);
        releaseHeader();
    }
    // Both controllers are laid out directly, since relayout() finds no current controller once
    // the model is gone.
    thumbnails_.layout(size());
    list_.layout(size());
    update();
}

void UiListView::relayout() {
    if (ItemController* controller = currentController()) controller->layout(size());
    placeHeader();
}

void UiListView::reset() {
    scrollX_ = 0;
    scrollY_ = 0;
    relayout();
    update();
}

void UiListView::vertScrollChanged(int value) {
    // Stored before the layout, so a controller that asks the host for the offset gets the new
    // one.
    scrollY_ = value;
    relayout();
    update();
}

void UiListView::horiScrollChanged(int value) {
    scrollX_ = value;
    relayout();
    update();
}

void UiListView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    if (ItemController* controller = currentController()) controller->paint(painter);
    // Painted after the items, so those scrolled under the header shine through faintly: alpha 230
    // of 255 leaves them about a tenth. Without a header the rectangle is empty and just the line
    // at y = 0 is drawn.
    painter.fillRect(QRect(0, 0, width(), headerHeight_), QColor(255, 255, 255, 230));
    painter.setPen(QColor(0, 0, 0, 20));
    gui::platform::drawParallelLines(painter, QLine(0, headerHeight_, width(), headerHeight_));
}

void UiListView::resizeEvent(QResizeEvent*) {
    relayout();
}

void UiListView::mouseMoveEvent(QMouseEvent* event) {
    ItemController* controller = currentController();
    if (controller == nullptr) return;
    int index = -1;
    bool changed = false;
    const bool over = controller->hitTest(event->pos(), index, changed);
    setCursor(over && index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Repaints when the hit test reports a change, not on every mouse move.
    if (changed) update();
}

void UiListView::mousePressEvent(QMouseEvent* event) {
    ItemController* controller = currentController();
    if (controller == nullptr) return;
    int index = -1;
    bool changed = false;
    if (!controller->hitTest(event->pos(), index, changed)) {
        kit::logText(kListViewChannel, 3, "No item is selected");
        return;
    }
    kit::logText(kListViewChannel, 3, "Item " + std::to_string(index) + " is prssed");
    std::string reply;
    // The reply is required by the call but not used here.
    if (IListViewDataModel* model = dataModel()) model->itemPressed(index, reply);
}

void UiListView::wheelEvent(QWheelEvent* event) {
    if (ItemController* controller = currentController()) controller->wheel(event);
}

}  // namespace kiv::grid
