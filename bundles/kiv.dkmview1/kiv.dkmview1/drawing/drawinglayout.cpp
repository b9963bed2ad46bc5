/*
 * Puts the child widgets of a drawing view into a horizontal or vertical Qt box layout that
 * belongs to a layout component, and passes spacing and margins on to that component. The held
 * component counts only while its Qt layout is the one the widget really has, and current() makes
 * that test for the other operations. setType creates the component and hands it to install, then
 * checks with current() whether it went in before marking it as made here.
 */
#include "kiv.dkmview1/drawing/drawinglayout.h"

#include <QBoxLayout>
#include <QLayout>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>

#include "kiv.gui/container/ilayout.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"

namespace kiv::dkmview1 {

namespace {

constexpr const char* kHLayout = "kiv.gui.HLayout";
constexpr const char* kVLayout = "kiv.gui.VLayout";
constexpr const char* kLayoutInterface = "kiv.gui.ILayout";
constexpr const char* kHLayoutInterface = "kiv.gui.IHLayout";
constexpr const char* kVLayoutInterface = "kiv.gui.IVLayout";

// Accepts null, so callers can pass the result of current() unchecked.
bool answers(IComponent* component, const char* interfaceId) {
    return component != nullptr && component->as(interfaceId) != nullptr;
}

}  // namespace

DrawingBoxLayout::~DrawingBoxLayout() {
    // The pointer is taken before the handle is reset, as get() would have nothing to give
    // afterwards. A component installed from outside has made_ false and is not released here.
    IComponent* made = made_ ? layout_.get() : nullptr;
    layout_.reset();
    if (made != nullptr) made->release();
}

IComponent* DrawingBoxLayout::current(QWidget* ui) const {
    IComponent* held = layout_.get();
    if (ui == nullptr || held == nullptr || ui->layout() == nullptr) return nullptr;
    // A layout component's owner() is its native object as an integer, so the widget's layout
    // pointer is converted for the comparison. If another layout has been set on the widget, the
    // result is null although the handle still holds a component.
    const auto native = reinterpret_cast<uintptr_t>(ui->layout());
    return held->owner() == native ? held : nullptr;
}

RESULT DrawingBoxLayout::install(QWidget* ui, IComponent* layoutComponent) {
    // Only a layout component's native object is a Qt layout.
    if (ui == nullptr || !answers(layoutComponent, kLayoutInterface)) return RESULT_NONE;
    // Positions are read before the layout goes in, since a layout moves the children. Children at
    // (10, 20) and (30, 0) both give 30; the second takes 31, and a later one really at 31 takes
    // 32.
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
    // Qt keeps a widget's existing layout when setLayout is given a different one, so the handle
    // changes only if the new layout is truly installed.
    if (ui->layout() == native && layout_.get() != layoutComponent) {
        layout_.assign(layoutComponent);
        made_ = false;
    }
    // A layout that is not a box stays installed, but the answer is RESULT_NONE and no children
    // are added.
    auto* box = qobject_cast<QBoxLayout*>(ui->layout());
    if (box == nullptr) return RESULT_NONE;
    for (const auto& [key, child] : children) box->addWidget(child, 0, Qt::Alignment());
    return RESULT_OK;
}

RESULT DrawingBoxLayout::setType(QWidget* ui, int type) {
    if (ui == nullptr) return RESULT_OK;
    if (IComponent* held = current(ui)) {
        const bool horizontal = answers(held, kHLayoutInterface);
        const bool vertical = answers(held, kVLayoutInterface);
        if ((horizontal && type == 1) || (vertical && type == 2) ||
            (!horizontal && !vertical && type == 0)) {
            return RESULT_OK;
        }
        // The layout component deletes its own Qt layout later; the widget lets go of it now,
        // so that a new one can be installed. The children stay where they are.
        QLayout* old = ui->layout();
        layout_.reset();
        held->release();
        // The release may already have deleted the layout, in which case ui->layout() no longer
        // matches; old is compared but not dereferenced until then.
        if (old != nullptr && ui->layout() == old) {
            // Emptied first: a layout set on another widget would take its widgets along.
            while (QLayoutItem* item = old->takeAt(0)) delete item;
            // Setting the layout on another widget makes Qt detach it from ui, which leaves ui
            // free for the next install.
            auto* holder = new QWidget;
            holder->setLayout(old);
            holder->deleteLater();
        }
    }
    const char* id = type == 1 ? kHLayout : type == 2 ? kVLayout : nullptr;
    if (id == nullptr) return RESULT_OK;
    IComponent* made = createComponent(std::string(id), &owner_);
    auto* layoutComponent = gui::ILayout::cast(made);
    // createLayout has to run before install, which needs the native layout from owner().
    if (layoutComponent == nullptr || layoutComponent->createLayout() != RESULT_OK) {
        if (made != nullptr) made->release();
        return RESULT_NONE;
    }
    const RESULT installed = install(ui, made);
    // Decided by what the widget holds, not by the result of install, which can fail after the
    // layout is in. install cleared made_, so it is set here.
    if (current(ui) == made) {
        made_ = true;
    } else {
        made->release();
    }
    return installed;
}

RESULT DrawingBoxLayout::type(QWidget* ui, int& out) const {
    out = 0;
    if (ui == nullptr) return RESULT_NONE;
    IComponent* held = current(ui);
    // With no held layout both tests fail and 0 remains, still with RESULT_OK.
    if (answers(held, kHLayoutInterface)) out = 1;
    if (answers(held, kVLayoutInterface)) out = 2;
    return RESULT_OK;
}

RESULT DrawingBoxLayout::setSpacing(QWidget* ui, unsigned int value) {
    auto* held = gui::ILayout::cast(current(ui));
    return held != nullptr ? held->setSpacing(value) : RESULT_NONE;
}

RESULT DrawingBoxLayout::spacing(QWidget* ui, unsigned int& out) {
    out = 0;
    auto* held = gui::ILayout::cast(current(ui));
    return held != nullptr ? held->spacing(out) : RESULT_NONE;
}

RESULT DrawingBoxLayout::setContentsMargins(QWidget* ui, int left, int top, int right, int bottom) {
    auto* held = gui::ILayout::cast(current(ui));
    return held != nullptr ? held->setContentsMargins(left, top, right, bottom) : RESULT_NONE;
}

RESULT DrawingBoxLayout::contentsMargins(QWidget* ui, int& left, int& top, int& right,
                                         int& bottom) {
    left = top = right = bottom = 0;
    auto* held = gui::ILayout::cast(current(ui));
    return held != nullptr ? held->contentsMargins(left, top, right, bottom) : RESULT_NONE;
}

RESULT DrawingBoxLayout::layout(QWidget* ui, IComponent*& out) const {
    out = nullptr;
    if (ui == nullptr) return RESULT_NONE;
    // No layout gives null with RESULT_OK; only a missing widget is a failure.
    out = current(ui);
    return RESULT_OK;
}

}  // namespace kiv::dkmview1
