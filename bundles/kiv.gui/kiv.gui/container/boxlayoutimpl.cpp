/*
 * Puts Qt box layouts behind the layout component interfaces. A component keeps its Qt layout in
 * binder_, and owner() passes that pointer out as an integer, which boxLayoutOf turns back into a
 * QBoxLayout when one layout is nested in another. layoutComponentOf goes the other way, from a Qt
 * layout to its component. Property and item operations reach the Qt layout through withLayout,
 * which answers RESULT_NONE while there is none. Widget arguments are resolved to their QWidget
 * first, and a failed lookup ends the call before the layout is touched.
 */
#include "kiv.gui/container/boxlayoutimpl.h"

#include <QWidget>
#include <algorithm>
#include <climits>

#include "kiv.gui/graphic/imagehandout.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

namespace {

// A plain cast would turn values above INT_MAX negative; 3000000000 becomes 2147483647 here
// instead.
int clampedSpacing(unsigned int spacing) {
    return static_cast<int>(std::min<unsigned int>(spacing, INT_MAX));
}

// The box layout of a layout component, or null.
QBoxLayout* boxLayoutOf(IComponent* component) {
    // The integer from owner() can be read as a QObject pointer because QObject is the first base
    // of QLayout. qobject_cast then gives null for a null pointer and for a layout that is no box
    // layout.
    ILayout* layout = ILayout::cast(component);
    if (layout == nullptr) return nullptr;
    return qobject_cast<QBoxLayout*>(
        reinterpret_cast<QObject*>(static_cast<uintptr_t>(layout->owner())));
}

}  // namespace

ILayout* layoutComponentOf(const QLayout* layout) {
    // Wrapper is not a base of QLayout, so this is a cross cast that needs the runtime type. A
    // null layout, a plain Qt layout and a wrapper with another kind of binder all end as null.
    const auto* link = dynamic_cast<const Wrapper*>(layout);
    const auto* binder =
        link != nullptr ? dynamic_cast<const LayoutBinder*>(link->binder()) : nullptr;
    return binder != nullptr ? binder->component() : nullptr;
}

template <class I, class U>
BoxLayoutComponent<I, U>::BoxLayoutComponent(MetaObject* meta, IComponent* parent) : binder_(this) {
    this->runtimeData().create(meta, this, parent, true);
    createLayout();
}

// Teardown runs in the reverse order of the constructor: the Qt layout goes first, while the
// component's runtime data still exists.
template <class I, class U>
BoxLayoutComponent<I, U>::~BoxLayoutComponent() {
    binder_.releaseObject();
    this->runtimeData().release();
}

// The one null check for the operations below, so their lambdas can take the layout by reference.
// Without a layout the work does not run, and output arguments keep the values the caller gave
// them.
template <class I, class U>
template <class Work>
RESULT BoxLayoutComponent<I, U>::withLayout(Work work) {
    QBoxLayout* layout = binder_.layout();
    if (layout == nullptr) return RESULT_NONE;
    work(*layout);
    return RESULT_OK;
}

// One name is known, and it answers with this component itself; other names give null.
template <class I, class U>
IComponent* BoxLayoutComponent<I, U>::getPlug(const std::string& name) {
    return name == "designUiComponent" ? designUiComponent() : nullptr;
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::setProperty(const std::string& name, const data::Record& values,
                                             const Order& order) {
    return kit::setPropertyByName(*this, name, values, order);
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::getProperty(const std::string& name, data::Record& out,
                                             Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::setSpacing(unsigned int spacing) {
    return withLayout([&](QBoxLayout& layout) { layout.setSpacing(clampedSpacing(spacing)); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::spacing(unsigned int& out) {
    return withLayout([&](QBoxLayout& layout) {
        // Qt can report a negative spacing; without the lower bound, -1 would reach the caller as
        // 4294967295.
        out = static_cast<unsigned int>(std::max(layout.spacing(), 0));
    });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::setEnabled(bool enabled) {
    return withLayout([&](QBoxLayout& layout) { layout.setEnabled(enabled); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::isEnabled(bool& out) {
    return withLayout([&](QBoxLayout& layout) { out = layout.isEnabled(); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::setContentsMargins(int left, int top, int right, int bottom) {
    return withLayout(
        [&](QBoxLayout& layout) { layout.setContentsMargins(left, top, right, bottom); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::contentsMargins(int& left, int& top, int& right, int& bottom) {
    return withLayout(
        [&](QBoxLayout& layout) { layout.getContentsMargins(&left, &top, &right, &bottom); });
}

// The last two values are a size, not the right and bottom edges: 10, 10, 100, 50 covers x from 10
// to 109. geometry() returns the same four values in the same order.
template <class I, class U>
RESULT BoxLayoutComponent<I, U>::setGeometry(int left, int top, int width, int height) {
    return withLayout(
        [&](QBoxLayout& layout) { layout.setGeometry(QRect(left, top, width, height)); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::geometry(int& left, int& top, int& width, int& height) {
    return withLayout([&](QBoxLayout& layout) {
        const QRect area = layout.geometry();
        left = area.x();
        top = area.y();
        width = area.width();
        height = area.height();
    });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::createLayout() {
    // The typed null passes "no host widget", so the layout stays free until a widget or another
    // layout takes it.
    binder_.attach(new U(static_cast<QWidget*>(nullptr)));
    return RESULT_OK;
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::createOn(IComponent* widget) {
    // The old Qt layout is released before the widget is checked. A call with a component that has
    // no widget therefore leaves this component without a layout, isReady() turns false, and
    // withLayout answers RESULT_NONE until createLayout or a successful createOn.
    binder_.releaseObject();
    QWidget* host = nativeWidget(widget);
    if (host == nullptr) return RESULT_NONE;
    binder_.attach(new U(host));
    return RESULT_OK;
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::addWidget(IComponent* widget) {
    QWidget* child = nativeWidget(widget);
    if (child == nullptr) return RESULT_NONE;
    return withLayout([&](QBoxLayout& layout) { layout.addWidget(child); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::addSpacing(int size) {
    return withLayout([&](QBoxLayout& layout) { layout.addSpacing(size); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::insertSpacing(int index, int size) {
    return withLayout([&](QBoxLayout& layout) { layout.insertSpacing(index, size); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::addStretch(int stretch) {
    return withLayout([&](QBoxLayout& layout) { layout.addStretch(stretch); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::insertStretch(int index, int stretch) {
    return withLayout([&](QBoxLayout& layout) { layout.insertStretch(index, stretch); });
}

// Counts layout items, not widgets: two widgets with a spacing between them give 3. The indexes of
// removeAt and the insert methods follow the same numbering.
template <class I, class U>
RESULT BoxLayoutComponent<I, U>::count(int& out) {
    return withLayout([&](QBoxLayout& layout) { out = layout.count(); });
}

// The widget is neither deleted nor given a new parent. Qt does not report whether it was in the
// layout, so the answer is RESULT_OK even if it was not.
template <class I, class U>
RESULT BoxLayoutComponent<I, U>::removeWidget(IComponent* widget) {
    QWidget* child = nativeWidget(widget);
    if (child == nullptr) return RESULT_NONE;
    return withLayout([&](QBoxLayout& layout) { layout.removeWidget(child); });
}

// The item leaves the layout; a widget or spacing item is freed (its widget stays where it is), a
// nested layout is kept for its own component.
template <class I, class U>
RESULT BoxLayoutComponent<I, U>::removeAt(int index) {
    QBoxLayout* layout = binder_.layout();
    QLayoutItem* item = layout != nullptr ? layout->takeAt(index) : nullptr;
    // takeAt gives null for an index out of range, so a bad index and a missing layout get the
    // same answer.
    if (item == nullptr) return RESULT_NONE;
    // For a nested layout the item is the QLayout object itself, so deleting it here would destroy
    // an object that its own component's binder still refers to.
    if (item->layout() == nullptr) delete item;
    return RESULT_OK;
}

// The layout is not drawn: the image is a red placeholder of the requested size, and the sample
// record is ignored.
template <class I, class U>
RESULT BoxLayoutComponent<I, U>::renderToImage(int width, int height, const data::Record&,
                                               IComponent*& image) {
    return handOutImage(framedPlaceholder(width, height, QColor(255, 0, 0, 255)), image);
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::createForUiDesign(int width, int height, const data::Record&, bool,
                                                   int, IComponent*& layout, bool& flag) {
    // The layout can be missing after a failed createOn, and the next line uses it without a
    // check.
    if (binder_.layout() == nullptr) createLayout();
    binder_.layout()->setGeometry(QRect(0, 0, width, height));
    // No new component is made; the caller gets this one, resized. The sample arguments have no
    // effect.
    layout = this;
    flag = false;
    return RESULT_OK;
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::addLayout(IComponent* layout, int stretch) {
    QBoxLayout* inner = boxLayoutOf(layout);
    // Refuses a component without a Qt box layout, and this component's own layout, which cannot
    // be an item of itself.
    if (inner == nullptr || inner == binder_.layout()) return RESULT_NONE;
    return withLayout([&](QBoxLayout& outer) { outer.addLayout(inner, stretch); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::insertLayout(int index, IComponent* layout, int stretch) {
    QBoxLayout* inner = boxLayoutOf(layout);
    if (inner == nullptr || inner == binder_.layout()) return RESULT_NONE;
    return withLayout([&](QBoxLayout& outer) { outer.insertLayout(index, inner, stretch); });
}

template <class I, class U>
RESULT BoxLayoutComponent<I, U>::insertWidget(int index, IComponent* widget) {
    QWidget* child = nativeWidget(widget);
    if (child == nullptr) return RESULT_NONE;
    return withLayout([&](QBoxLayout& layout) { layout.insertWidget(index, child); });
}

// The template bodies live in this source file and not in the header, so other sources can link
// only to the instantiations made here. A further kind of box layout needs its own line.
template class BoxLayoutComponent<IHLayout, UiHBoxLayout>;
template class BoxLayoutComponent<IVLayout, UiVBoxLayout>;

}  // namespace kiv::gui
