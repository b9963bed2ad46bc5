/*
 * Ties together the Qt widget reached through binder(), the layout component held in layout_ and
 * the message entity inside the loaded drawing. The layout operations go through currentLayout(),
 * which checks the held component against the layout the widget has at that moment. setPxlUrl
 * makes the component the entity's receiver, and withdrawReceiver undoes that before the next load
 * and at destruction. From then on a message enters at onMessage and reaches sendMessage either at
 * once or through the run-later queue and onRunLater, depending on the calling thread.
 */
#include "kiv.dkmview1/pxlsceneimpl.h"

#include <QBoxLayout>
#include <QLayout>
#include <QString>
#include <QWidget>
#include <map>

#include "kiv.dkmview1/drawingpath.h"
#include "kiv.dkmview1/ids.h"
#include "kiv.dkmview1/messagerecord.h"
#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/kitlog.h"
#include "kiv/tasks/runlater.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"

namespace kiv::dkmview1 {

namespace {

constexpr const char* kHLayout = "kiv.gui.HLayout";
constexpr const char* kVLayout = "kiv.gui.VLayout";
constexpr const char* kLayoutInterface = "kiv.gui.ILayout";
constexpr const char* kHLayoutInterface = "kiv.gui.IHLayout";
constexpr const char* kVLayoutInterface = "kiv.gui.IVLayout";
// A message handed over from another thread: "code" and the record as the one child.
constexpr const char* kQueuedMessage = "pxlMessage";

// Null counts as not answering, so callers can pass the result of currentLayout() unchecked.
bool answers(IComponent* component, const char* interfaceId) {
    return component != nullptr && component->as(interfaceId) != nullptr;
}

}  // namespace

// The constructing thread is taken as the GUI thread; onMessage compares against it, so the
// component has to be constructed there.
PXLSceneImpl::PXLSceneImpl(MetaObject* meta, IComponent* parent) {
    guiThread_ = std::this_thread::get_id();
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// The entity must drop its receiver pointer first, since it would otherwise keep pointing at a
// destroyed object. The layout component is released only if setLayoutType made it; one handed in
// through setLayout stays with its owner. The pointer is read before reset() empties the handle.
PXLSceneImpl::~PXLSceneImpl() {
    withdrawReceiver();
    IComponent* made = madeLayout_ ? layout_.get() : nullptr;
    layout_.reset();
    if (made != nullptr) made->release();
}

RESULT PXLSceneImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        data::Record message;
        // Accepts only the shape onMessage queues; const_at(0u) below relies on there being
        // exactly one child.
        if (!item.get(message) || message.keyword() != kQueuedMessage || message.count() != 1) {
            continue;
        }
        int code = 0;
        message.getValueByName("code", code);
        sendMessage(code, message.const_at(0u));
    }
    return RESULT_OK;
}

RESULT PXLSceneImpl::setToolTip(const std::wstring& text) {
    return withUi([&](PxlViewWidget& ui) { ui.setToolTip(gui::toQString(text)); });
}

RESULT PXLSceneImpl::toolTip(std::wstring& out) {
    if (binder().widget() == nullptr) return RESULT_NONE;
    out = binder().tooltip();
    return RESULT_OK;
}

RESULT PXLSceneImpl::setEnabled(bool enabled) {
    return withUi([&](PxlViewWidget& ui) { ui.setEnabled(enabled); });
}

RESULT PXLSceneImpl::setStyleSheet(const std::string& styleSheet) {
    return withUi([&](PxlViewWidget& ui) { ui.setStyleSheet(QString::fromStdString(styleSheet)); });
}

RESULT PXLSceneImpl::styleSheet(std::string& out) {
    return withUi([&](PxlViewWidget& ui) { out = ui.styleSheet().toStdString(); });
}

// The children enter the box ordered by x + y of their positions; a taken key moves a later
// child behind.
RESULT PXLSceneImpl::setLayout(IComponent* layoutComponent) {
    PxlViewWidget* ui = binder().ui();
    // Only a layout component's native object is a Qt layout.
    if (ui == nullptr || !answers(layoutComponent, kLayoutInterface)) return RESULT_NONE;
    // Collected before the layout goes in, as positions are still the designed ones here. A child
    // at (10, 20) gets key 30; a later one at (25, 5) also sums to 30 and moves to 31, so it
    // follows the first in the box.
    std::map<int, QWidget*> children;
    for (QObject* object : ui->children()) {
        QWidget* child = qobject_cast<QWidget*>(object);
        if (child == nullptr) continue;
        int key = child->pos().x() + child->pos().y();
        while (children.count(key) != 0) ++key;
        children.emplace(key, child);
    }
    auto* native = reinterpret_cast<QLayout*>(static_cast<uintptr_t>(layoutComponent->owner()));
    if (native == nullptr) return RESULT_NONE;
    ui->setLayout(native);
    // Qt refuses a second layout on a widget that already has one, so the component is held only
    // if its layout really went in. Passing the component already held leaves madeLayout_ as it
    // was, and with it the duty to release.
    if (ui->layout() == native && layout_.get() != layoutComponent) {
        layout_.assign(layoutComponent);
        madeLayout_ = false;
    }
    auto* box = qobject_cast<QBoxLayout*>(ui->layout());
    // A layout that is not a box stays installed and held, but receives no children, and the
    // caller gets RESULT_NONE.
    if (box == nullptr) return RESULT_NONE;
    for (const auto& [key, child] : children) box->addWidget(child, 0, Qt::Alignment());
    return RESULT_OK;
}

RESULT PXLSceneImpl::addChild(const Feature& child) {
    return core().addChild(child, true);
}

RESULT PXLSceneImpl::createForUiDesign(int width, int height, const data::Record&, bool,
                                       int runFlag, IComponent*& widget, bool& flag) {
    widget = nullptr;
    if (binder().widget() == nullptr) create(nullptr);
    PxlViewWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    // Needed only when the library is not in run mode globally; this view alone is then switched
    // to running.
    if (runFlag != 0 && !kx::runMode()) ui->kxview().setOperateMode(kx::View::OM_RUN);
    ui->resize(width, height);
    widget = this;
    flag = false;
    return RESULT_OK;
}

// The held component counts only while its owner() is the address of the widget's present layout.
// If the Qt layout was replaced or removed by other means, the answer is null, and the spacing and
// margin calls then return RESULT_NONE.
IComponent* PXLSceneImpl::currentLayout() const {
    PxlViewWidget* ui = const_cast<PXLSceneImpl*>(this)->binder().ui();
    IComponent* held = layout_.get();
    if (ui == nullptr || held == nullptr || ui->layout() == nullptr) return nullptr;
    const auto native = reinterpret_cast<uintptr_t>(ui->layout());
    return held->owner() == native ? held : nullptr;
}

// Works in two stages: a layout of another type is detached and its component released, then a new
// component is created for type 1 or 2. Going from horizontal to 2 runs both stages, going from
// horizontal to 0 only the first, and asking for the present type again changes nothing.
RESULT PXLSceneImpl::setLayoutType(int type) {
    PxlViewWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    if (IComponent* current = currentLayout()) {
        const bool horizontal = answers(current, kHLayoutInterface);
        const bool vertical = answers(current, kVLayoutInterface);
        if ((horizontal && type == 1) || (vertical && type == 2) ||
            (!horizontal && !vertical && type == 0)) {
            return RESULT_OK;
        }
        // The layout component deletes its own Qt layout later; the widget lets go of it now,
        // so that a new one can be installed. The children stay where they are.
        QLayout* old = ui->layout();
        // The handle is emptied before the release, so layout_ does not refer to the component
        // while it goes away.
        layout_.reset();
        current->release();
        if (old != nullptr && ui->layout() == old) {
            // Emptied first: a layout set on another widget would take its widgets along.
            while (QLayoutItem* item = old->takeAt(0)) delete item;
            auto* holder = new QWidget;
            holder->setLayout(old);
            holder->deleteLater();
        }
    }
    // Any type but 1 and 2 ends here, with the old box already gone.
    const char* id = type == 1 ? kHLayout : type == 2 ? kVLayout : nullptr;
    if (id == nullptr) return RESULT_OK;
    IComponent* made = createComponent(std::string(id), this);
    auto* layoutComponent = gui::ILayout::cast(made);
    if (layoutComponent == nullptr || layoutComponent->createLayout() != RESULT_OK) {
        if (made != nullptr) made->release();
        return RESULT_NONE;
    }
    const RESULT installed = setLayout(made);
    // Asks what is really installed instead of trusting the result, because setLayout can fail
    // after installing. The flag is set only now since setLayout clears it for a newly held
    // component; a component that did not get in is released at once.
    if (currentLayout() == made) {
        madeLayout_ = true;
    } else {
        made->release();
    }
    return installed;
}

// Stays 0 both without a layout and with one that is neither horizontal nor vertical.
RESULT PXLSceneImpl::layoutType(int& out) {
    out = 0;
    if (binder().widget() == nullptr) return RESULT_NONE;
    IComponent* current = currentLayout();
    if (answers(current, kHLayoutInterface)) out = 1;
    if (answers(current, kVLayoutInterface)) out = 2;
    return RESULT_OK;
}

RESULT PXLSceneImpl::setSpacing(unsigned int value) {
    auto* current = gui::ILayout::cast(currentLayout());
    return current != nullptr ? current->setSpacing(value) : RESULT_NONE;
}

RESULT PXLSceneImpl::spacing(unsigned int& out) {
    out = 0;
    auto* current = gui::ILayout::cast(currentLayout());
    return current != nullptr ? current->spacing(out) : RESULT_NONE;
}

RESULT PXLSceneImpl::setContentsMargins(int left, int top, int right, int bottom) {
    auto* current = gui::ILayout::cast(currentLayout());
    return current != nullptr ? current->setContentsMargins(left, top, right, bottom) : RESULT_NONE;
}

RESULT PXLSceneImpl::contentsMargins(int& left, int& top, int& right, int& bottom) {
    // Zeroed up front, so the caller reads defined margins even when there is no layout to ask.
    left = top = right = bottom = 0;
    auto* current = gui::ILayout::cast(currentLayout());
    return current != nullptr ? current->contentsMargins(left, top, right, bottom) : RESULT_NONE;
}

RESULT PXLSceneImpl::setPxlUrl(const std::wstring& url) {
    PxlViewWidget* ui = binder().ui();
    if (ui == nullptr || url.empty()) return RESULT_NONE;
    std::wstring path;
    std::string refusal;
    if (!drawingLoadPath(url, path, refusal)) {
        kit::logText(L"PXLScene", 1, refusal);
        return RESULT_NONE;
    }
    // Has to come before load, while the old drawing's entity can still be found in the model. A
    // path refused above leaves the old drawing and its receiver untouched, whereas a failed load
    // leaves no receiver set.
    withdrawReceiver();
    ui->setUrl(url);
    ui->setAntialias(antialias_);
    if (!ui->load(path, kx::Data::none(), false)) return RESULT_NONE;
    kx::DbObject* object = ui->kxmodel().block().find(kMessageEntityName);
    // A drawing without such an entity, or with another kind of object under that name, still
    // counts as loaded; it just sends no messages.
    if (auto* entity = dynamic_cast<kx::DbMessage*>(object)) entity->setReceiver(this);
    return RESULT_OK;
}

RESULT PXLSceneImpl::pxlUrl(std::wstring& out) {
    return withUi([&](PxlViewWidget& ui) { out = ui.url(); });
}

RESULT PXLSceneImpl::setAntialias(bool on) {
    antialias_ = on;
    return RESULT_OK;
}

RESULT PXLSceneImpl::antialias(bool& out) {
    out = antialias_;
    return RESULT_OK;
}

RESULT PXLSceneImpl::setLayoutDirection(int direction) {
    return withUi([&](PxlViewWidget& ui) {
        ui.setLayoutDirection(static_cast<Qt::LayoutDirection>(direction));
    });
}

RESULT PXLSceneImpl::layoutDirection(int& out) {
    return withUi([&](PxlViewWidget& ui) { out = static_cast<int>(ui.layoutDirection()); });
}

RESULT PXLSceneImpl::layout(IComponent*& out) {
    out = nullptr;
    if (binder().widget() == nullptr) return RESULT_NONE;
    out = currentLayout();
    return RESULT_OK;
}

// The tree is converted on the calling thread, before any handover, so the queue carries a record
// of its own and no reference to the drawing's data.
void PXLSceneImpl::onMessage(const int& code, const kx::Data& tree) {
    data::Record record;
    dataToRecord(tree, record);
    if (std::this_thread::get_id() == guiThread_) {
        sendMessage(code, record);
        return;
    }
    // onRunLater takes this apart again, so keyword, "code" and the single child must match on
    // both sides.
    data::Record queued(kQueuedMessage);
    queued.setValueByName("code", code, true);
    queued.push(record);
    RunLaterManager::instance().add(this, data::Variant(queued));
}

void PXLSceneImpl::withdrawReceiver() {
    PxlViewWidget* ui = binder().ui();
    if (ui == nullptr) return;
    kx::DbObject* object = ui->kxmodel().block().find(kMessageEntityName);
    auto* entity = dynamic_cast<kx::DbMessage*>(object);
    // Clears the receiver only if it is this component; one set by somebody else stays.
    if (entity != nullptr && entity->receiver() == this) entity->setReceiver(nullptr);
}

void PXLSceneImpl::sendMessage(int code, const data::Record& record) {
    // The first slot carries the argument count, the others point at the caller's values. The
    // const_cast is there because the array holds plain void pointers.
    void* args[] = {ProcArgs::countSlot(2), &code, const_cast<data::Record*>(&record)};
    runtimeData().sendEvent(EventId(kPxlMessageSignal, kPxlMessageKey), args);
}

}  // namespace kiv::dkmview1
