#include "kx/view/uiview.h"

#include <QMatrix>
#include <algorithm>
#include <cmath>
#include <set>

#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/edit/command.h"
#include "kx/edit/ieditor.h"
#include "kx/edit/propertyeditor.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/actionitem.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/timer/timerman.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/mouseevent.h"

namespace kx {

namespace {

std::set<View*>& liveViews() {
    static std::set<View*> views;
    return views;
}

View*& currentView() {
    static View* view = nullptr;
    return view;
}

constexpr double kMinZoomScale = 0.1;
constexpr double kMaxZoomScale = 50;

Cursor defaultCursor(View::OperateMode mode) {
    return mode == View::OM_BROWSE ? CUR_OPEN_HAND : CUR_ARROW;
}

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
    page.gridColor = QColor();
    page.alignment = 132;
}

}  // namespace

// ---- object

View::View(NoneTag)
    : DbObject(nullptr, nullptr),
      model_(&Model::none()),
      mouseRouting_(new ViewEntityMouseEvent()),
      propertyEditor_(new PropertyEditor()) {}

View::View(Model& model, IViewHandler* handler)
    : DbObject(nullptr, nullptr),
      model_(&model),
      handler_(handler),
      mouseRouting_(new ViewEntityMouseEvent()),
      propertyEditor_(new PropertyEditor(*this)) {
    pickBoxSize_ = adjustByDpi(5);
    page_.color = QColor(Qt::white);
    resetEditorTable();
    model_->attachView(*this);
    cursorStack_.clear();
    if (handler_) handler_->onCursorChanged(defaultCursor(operateMode_));
    page_.size = QSizeF(1024, 768);
    page_.viewportSize = QSize(1024, 768);
    addLanguageEventHandler(this);
    liveViews().insert(this);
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
    if (this == &none()) return;
    // Commands still waiting in this view end their waits and forget it.
    Command::abortWaits(this, true);
    mouseRouting_->clear();
    liveViews().erase(this);
    if (currentView() == this) currentView() = nullptr;
    model_->detachView(*this);
    delete editor_;
    editor_ = nullptr;
    // An object still dragged in belongs to nobody else.
    eraseDragged();
    deleteTimer(this, -1);
    removeRunlater(this);
    removeLanguageEventHandler(this);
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

bool View::setCurrent(View* view) {
    if (!view || !view->isValid()) {
        currentView() = nullptr;
        return false;
    }
    currentView() = view;
    return true;
}

bool View::isAlive(View* view) {
    return view && liveViews().count(view) != 0;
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
    cursorStack_.clear();
    if (handler_) {
        handler_->onCursorChanged(defaultCursor(mode));
        handler_->onRedraw();
    }
}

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
    queue(8);
}

void View::redraw() {
    if (handler_) handler_->onRedraw();
}

void View::queue(int code) {
    if (isValid()) appendRunlater(this, code);
}

// ---- viewport

void View::screenToWorld(const QPointF& screen, QPointF& world) const {
    world = screenToWorld(screen);
}

void View::worldToScreen(const QPointF& world, QPointF& screen) const {
    screen = worldToScreen(world);
}

QPointF View::screenToWorld(const QPointF& screen) const {
    const double sx = viewport_.scaleX();
    const double sy = viewport_.scaleY();
    if (sx == 0 || sy == 0) return screen;
    QMatrix m;
    m.scale(1 / sx, 1 / sy);
    m.rotate(viewport_.angle());
    m.translate(-viewport_.base().x(), -viewport_.base().y());
    return m.map(screen);
}

QPointF View::worldToScreen(const QPointF& world) const {
    if (viewport_.scaleX() == 0 || viewport_.scaleY() == 0) return world;
    return viewport_.matrix().map(world);
}

QPointF View::offset() const {
    return model_->block().offset();
}

double View::selectBoxSize() const {
    return scale() != 0 ? pickBoxSize_ / scale() : pickBoxSize_;
}

double View::sizeOnScreen(double pixels) const {
    const double s = adjustByDpi(1) * pixels;
    return scale() != 0 ? s / scale() : s;
}

void View::setScale(double scale) {
    if (scale == 0) return;
    viewport_.setScaleX(scale);
    viewport_.setScaleY(scale);
    viewport_.markChanged();
}

void View::setAngle(double angle) {
    viewport_.setAngle(angle);
    viewport_.markChanged();
}

void View::setBase(const QPointF& base) {
    viewport_.setBase(base);
    viewport_.markChanged();
    if (handler_) handler_->onUpdateGrid();
}

bool View::pan(const QPointF& from, const QPointF& to) {
    if (!isValid() || operateMode_ == OM_RUN) return false;
    viewport_.setBase(viewport_.base() + (to - from));
    viewport_.markChanged();
    redraw();
    return false;
}

bool View::zoom(const QPointF& anchor, double factor) {
    if (!isValid() || factor <= 0 || factor > 40) return true;
    const double sx = viewport_.scaleX();
    const double sy = viewport_.scaleY();
    const QPointF d = anchor - viewport_.base();
    const QPointF w0 = (sx == 0 || sy == 0) ? anchor : QPointF(d.x() / sx, d.y() / sy);
    const double nx = std::clamp(sx * factor, kMinZoomScale, kMaxZoomScale);
    const double ny = std::clamp(sy * factor, kMinZoomScale, kMaxZoomScale);
    const QPointF w1(d.x() / nx, d.y() / ny);
    const QPointF shift = w1 - w0;
    viewport_.setScaleX(nx);
    viewport_.setScaleY(ny);
    viewport_.setBase(viewport_.base() + QPointF(shift.x() * nx, shift.y() * ny));
    viewport_.markChanged();
    updateGrid(true);
    return true;
}

bool View::zoomExtend(bool page, double margin) {
    if (!isValid()) return false;
    QRectF rect;
    if (page) {
        if (page_.size.width() < 1 || page_.size.height() < 1) page_.size = QSizeF(1920, 1080);
        const QPointF o = offset();
        rect = QRectF(-o.x(), -o.y(), page_.size.width(), page_.size.height());
    } else {
        BlockRef& block = model_->block();
        if (!block.isValid()) return false;
        rect = block.boundRect(false);
        if (!rect.isValid()) return false;
    }
    return zoomWindow(rect, margin);
}

bool View::zoomWindow(const QRectF& rect, double margin) {
    if (!isValid() || rect.width() == 0 || rect.height() == 0 || margin == 0) return false;
    viewport_.setAngle(0);
    const double vw = page_.viewportSize.width();
    const double vh = page_.viewportSize.height();
    double s;
    if (vh != 0 && vw / vh > rect.width() / rect.height())
        s = vh * margin / rect.height();
    else
        s = vw * margin / rect.width();
    s = std::clamp(s, kMinZoomScale, kMaxZoomScale);
    viewport_.setScaleX(s);
    viewport_.setScaleY(s);
    viewport_.setBase(QPointF(vw / 2 - (rect.left() + rect.width() / 2) * s,
                              vh / 2 - (rect.top() + rect.height() / 2) * s));
    viewport_.markChanged();
    updateGrid(true);
    redraw();
    return true;
}

void View::onResize(const QSize& size) {
    if (!isValid()) return;
    if (mask(MaskKeepVisibleArea)) {
        const QPointF topLeft = screenToWorld(QPointF(0, 0));
        const double sx = scale() != 0 ? scale() : 1;
        const double sy = viewport_.scaleY() != 0 ? viewport_.scaleY() : 1;
        const QRectF visible(
            topLeft, QSizeF(page_.viewportSize.width() / sx, page_.viewportSize.height() / sy));
        page_.viewportSize = size;
        zoomWindow(visible, 1);
    } else if (mask(MaskKeepViewport)) {
        page_.viewportSize = size;
    } else {
        page_.viewportSize = size;
        if (operateMode_ == OM_RUN || runMode()) {
            if (page_.alignment == 132) {
                zoomExtend(true, 1);
            } else {
                QRectF rect;
                if (page_.enabled) {
                    const QPointF o = offset();
                    rect = QRectF(-o.x(), -o.y(), page_.size.width(), page_.size.height());
                } else if (model_->block().isValid()) {
                    rect = model_->block().boundRect(false);
                }
                const double qx = rect.width() > 0 ? size.width() / rect.width() : 1;
                const double qy = rect.height() > 0 ? size.height() / rect.height() : 1;
                const double s = std::min(qx, qy);
                viewport_.setBase(rect.topLeft());
                if (s != 0) {
                    viewport_.setScaleX(s);
                    viewport_.setScaleY(s);
                }
                viewport_.markChanged();
            }
        }
    }
    updateGrid(true);
}

void View::updateGrid(bool recompute) {
    if (!isValid()) return;
    if (recompute) {
        const double vw = page_.viewportSize.width();
        const QPointF topLeft = screenToWorld(QPointF(0, 0));
        const QPointF bottomRight = screenToWorld(QPointF(vw, page_.viewportSize.height()));
        const int n = static_cast<int>(vw / 40);
        const double w = bottomRight.x() - topLeft.x();
        if (n <= 0 || w <= 0) {
            // A zero-width area cannot be divided; it has no grid either.
            page_.gridSize = 0;
            page_.gridSubdivisions = 0;
        } else {
            const int k = static_cast<int>(std::log(w) / std::log(10.0));
            const double f = std::pow(10.0, k - 2);
            static const double kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 250, 500};
            double g = 500 * f;
            for (double step : kSteps) {
                if (static_cast<long long>(w / (f * step)) + 1 <= n) {
                    g = f * step;
                    break;
                }
            }
            page_.gridSize = g;
            page_.gridSubdivisions = 5;
            if ((vw / w) * g / 5 < 10) page_.gridSubdivisions = 4;
            if ((vw / w) * g / 4 < 10) page_.gridSubdivisions = 2;
        }
    }
    if (handler_) handler_->onUpdateGrid();
}

void View::setOffset(const QPointF& offset) {
    if (!isValid()) return;
    BlockRef& block = model_->block();
    if (!block.isValid()) return;
    block.setOffset(offset);
    onOffset(offset);
    Action& action = model_->beginAction("设置原点");
    action.appendItem(new ActionItemModelBasePoint(offset));
    model_->endAction(true);
}

void View::onOffset(const QPointF& d) {
    if (!isValid()) return;
    QPointF shift = d;
    if (viewport_.scaleX() != 0 && viewport_.scaleY() != 0) {
        const QMatrix& m = viewport_.matrix();
        shift = m.map(d) - m.map(QPointF(0, 0));
    }
    viewport_.setBase(viewport_.base() + shift);
    viewport_.markChanged();
    if (editor_) editor_->refresh();
    for (double& y : page_.horizontalGuides) y -= d.y();
    for (double& x : page_.verticalGuides) x -= d.x();
    if (snapping_.gridLineFlags_ & 1) snapping_.gridLineY_ -= d.y();
    if (snapping_.gridLineFlags_ & 2) snapping_.gridLineX_ -= d.x();
    updateGrid(true);
}

// ---- page and background

QColor View::contrastColor(const QColor& colour) {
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
    if (adapter_) {
        adapter_->selectionChanged(this, std::vector<DbObjectReader>());
        adapter_->actionStatusChanged(this, VA_EDITOR);
    }
    page_.size = size;
    page_.enabled = pageEnabled;
    if (pageEnabled) page_.showGrid = true;
    if (operateMode_ != OM_RUN) backgroundColor_ = QColor(200, 200, 200);
    queue(2);
    onTranslate();
    return true;
}

void View::setPageSize(double width, double height) {
    if (!isValid()) return;
    page_.size = QSizeF(width, height);
    page_.enabled = true;
    BlockRef& block = model_->block();
    if (block.isValid()) block.set("page_size", Variable(QSizeF(width, height)), PWR_NORMAL);
    if (operateMode_ != OM_RUN) backgroundColor_ = QColor(200, 200, 200);
    redraw();
}

void View::setBackground(const std::wstring& url, BackgroundImageMode mode) {
    if (!isValid()) return;
    if (url != page_.imagePath) {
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
    if (has(0))
        if (editor_) editor_->refresh();
    if (has(0) || has(1)) redraw();
    if (has(2)) {
        if (operateMode_ != OM_RUN || !mask(MaskKeepViewport)) zoomExtend(true, 0.98);
        if (handler_) {
            handler_->onStatusChanged(VS_RESET);
            handler_->onRedraw();
        }
        propertyEditor_->setSelection(this, std::vector<DbObjectReader>());
    }
    if (has(3)) {
        if (adapter_) adapter_->objectsAdded(this, addedObjects_);
        addedObjects_.clear();
        if (handler_) handler_->onStatusChanged(VS_OBJECTS_ADDED);
    }
    if (has(4)) {
        std::vector<DbObjectReader> changed;
        changed.swap(changedObjects_);
        if (adapter_) adapter_->objectsChanged(this, changed);
        if (editor_) editor_->refresh();
        redraw();
    }
    if (has(5)) {
        std::vector<std::string> ids;
        ids.swap(deletedIds_);
        if (adapter_) adapter_->objectsDeleted(this, ids);
    }
    if (has(6) && adapter_) adapter_->actionStatusChanged(this, VA_ANY);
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
