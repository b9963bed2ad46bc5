/*
 * Puts a QSplitter behind the component interface. Sizes arrive as a list, as comma-separated text
 * or as "item" records, and each form ends in setSizes; reading goes back through currentSizes.
 * The list remembered in the widget is the state these paths share. Panes enter through
 * insertPane, which tries the remembered sizes again after each insertion, so sizes may come
 * before panes. The saved status is the text form under one key.
 */
#include "kiv.gui/container/splitterimpl.h"

#include <climits>
#include <cstdlib>

#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/widget/binder.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/kit/declaration.h"

namespace kiv::gui {

namespace {

constexpr const char* kSizesProperty = "Sizes";
constexpr const char* kSizeItem = "item";
constexpr const char* kSizeValue = "value";
constexpr const char* kStatusKey = "sizes";

// One size of the text form: read as atoi reads it, clamped to an int.
int sizeOf(const std::string& piece) {
    // Text without a leading number gives 0 and "12px" gives 12. The wider type makes the range
    // tests possible: "5000000000" still fits a long long and comes out as INT_MAX.
    const long long value = std::strtoll(piece.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool isSizesProperty(const std::string& name) {
    return kit::CaseBlindEqual()(name, kSizesProperty);
}

}  // namespace

SplitterImpl::SplitterImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT SplitterImpl::setProperty(const std::string& name, const data::Record& values,
                                 const Order& order) {
    if (!isSizesProperty(name)) return WidgetComponent::setProperty(name, values, order);
    std::vector<int> list;
    // The values are collected before anything is applied, so a record without "value" ends the
    // call with the former sizes intact. The keyword of the records is not looked at. Without
    // records the remembered list becomes empty.
    for (unsigned int i = 0; i < values.count(); ++i) {
        int value = 0;
        if (!values.const_at(i).getValueByName(kSizeValue, value)) return RESULT_NONE;
        list.push_back(value);
    }
    return setSizes(list);
}

// The "item" records of an earlier read are replaced, not added to.
RESULT SplitterImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    if (!isSizesProperty(name)) return WidgetComponent::getProperty(name, out, order);
    std::vector<int> list;
    // The sizes are fetched before out is changed, so a failure leaves the caller's records as
    // they were.
    if (sizes(list) != RESULT_OK) return RESULT_NONE;
    // Going backwards keeps the positions still to be visited valid after a removal. The unsigned
    // counter stays one above the position: with three records i is 3, 2, 1 and the positions are
    // 2, 1, 0, without wrapping below zero.
    for (unsigned int i = out.count(); i > 0; --i) {
        if (out.const_at(i - 1).keyword() == kSizeItem) out.remove(i - 1);
    }
    for (int value : list) out.push(kSizeItem).setValueByName(kSizeValue, value);
    return RESULT_OK;
}

RESULT SplitterImpl::setChildrenCollapsible(bool collapsible) {
    return withUi([&](UiSplitter& splitter) { splitter.setChildrenCollapsible(collapsible); });
}

RESULT SplitterImpl::isChildrenCollapsible(bool& out) {
    return withUi([&](UiSplitter& splitter) { out = splitter.childrenCollapsible(); });
}

RESULT SplitterImpl::setHandleWidth(int width) {
    return withUi([&](UiSplitter& splitter) { splitter.setHandleWidth(width); });
}

RESULT SplitterImpl::handleWidth(int& out) {
    return withUi([&](UiSplitter& splitter) { out = splitter.handleWidth(); });
}

RESULT SplitterImpl::setOpaqueResize(bool opaque) {
    return withUi([&](UiSplitter& splitter) { splitter.setOpaqueResize(opaque); });
}

RESULT SplitterImpl::isOpaqueResize(bool& out) {
    return withUi([&](UiSplitter& splitter) { out = splitter.opaqueResize(); });
}

RESULT SplitterImpl::setOrientation(const std::string& name) {
    // Written without withUi because an unknown name has to give RESULT_NONE; the orientation then
    // stays as it is.
    UiSplitter* splitter = binder().ui();
    if (splitter == nullptr) return RESULT_NONE;
    if (kit::CaseBlindEqual()(name, "Horizontal")) {
        splitter->setOrientation(Qt::Horizontal);
    } else if (kit::CaseBlindEqual()(name, "Vertical")) {
        splitter->setOrientation(Qt::Vertical);
    } else {
        return RESULT_NONE;
    }
    return RESULT_OK;
}

// The number is cast as it stands, so the caller must pass a Qt::Orientation value: 1 for
// horizontal, 2 for vertical.
RESULT SplitterImpl::setOrientationType(int type) {
    return withUi(
        [&](UiSplitter& splitter) { splitter.setOrientation(static_cast<Qt::Orientation>(type)); });
}

RESULT SplitterImpl::orientationType(int& out) {
    return withUi([&](UiSplitter& splitter) { out = static_cast<int>(splitter.orientation()); });
}

const QList<int>& SplitterImpl::currentSizes(UiSplitter& splitter) {
    QList<int>& remembered = splitter.rememberedSizes();
    // A read can therefore discard sizes that still wait for panes. With 100,200 set and one pane
    // present, it stores that pane's single live size; when the second pane arrives, one size
    // faces two panes and nothing is applied. The result refers to the list inside the widget, not
    // to a copy.
    if (remembered.size() != splitter.count()) remembered = splitter.sizes();
    return remembered;
}

// Called after a change of the list and after a change of the panes, so either may come first.
// Three sizes wait while the first two panes are inserted and take effect with the third, provided
// no read has replaced them. QSplitter fits the values to the space it has, so live sizes can
// differ from the remembered ones.
void SplitterImpl::applyWhenComplete(UiSplitter& splitter) {
    const QList<int>& remembered = splitter.rememberedSizes();
    if (remembered.size() == splitter.count()) splitter.setSizes(remembered);
}

RESULT SplitterImpl::setSizes(const std::vector<int>& list) {
    return withUi([&](UiSplitter& splitter) {
        QList<int>& remembered = splitter.rememberedSizes();
        // The new list replaces the old one even if its length does not match the panes. The
        // result does not tell whether the sizes were applied or are still waiting.
        remembered.clear();
        for (int size : list) remembered.append(size);
        applyWhenComplete(splitter);
    });
}

RESULT SplitterImpl::sizes(std::vector<int>& out) {
    return withUi([&](UiSplitter& splitter) {
        const QList<int>& remembered = currentSizes(splitter);
        out.assign(remembered.begin(), remembered.end());
    });
}

RESULT SplitterImpl::setSizesString(const std::string& text) {
    std::vector<std::string> pieces;
    splitString(text, ',', pieces);
    std::vector<int> list;
    // A piece that is no number still takes its place as 0, so "100,abc" becomes 100 and 0.
    for (const std::string& piece : pieces) list.push_back(sizeOf(piece));
    return setSizes(list);
}

RESULT SplitterImpl::sizesString(std::string& out) {
    return withUi([&](UiSplitter& splitter) {
        out.clear();
        for (int size : currentSizes(splitter)) {
            // The comma goes before each size but the first: 100 and 200 give "100,200", and a
            // splitter without panes gives an empty text.
            if (!out.empty()) out += ',';
            out += std::to_string(size);
        }
    });
}

RESULT SplitterImpl::setSupportSaveStatus(bool support) {
    return withUi([&](UiSplitter& splitter) { splitter.setSupportSaveStatus(support); });
}

RESULT SplitterImpl::isSupportSaveStatus(bool& out) {
    return withUi([&](UiSplitter& splitter) { out = splitter.supportSaveStatus(); });
}

RESULT SplitterImpl::widget(int index, IComponent*& pane) {
    UiSplitter* splitter = binder().ui();
    // A bad index leaves pane untouched, whereas a widget without a component sets it to null;
    // both give RESULT_NONE.
    if (splitter == nullptr || index < 0 || index >= splitter->count()) return RESULT_NONE;
    pane = componentOfWidget(splitter->widget(index));
    return pane != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT SplitterImpl::refresh() {
    return withUi([](UiSplitter& splitter) { splitter.refresh(); });
}

RESULT SplitterImpl::count(int& out) {
    return withUi([&](UiSplitter& splitter) { out = splitter.count(); });
}

RESULT SplitterImpl::insertPane(int index, IComponent* pane) {
    UiSplitter* splitter = binder().ui();
    QWidget* paneWidget = nativeWidget(pane);
    // A component without a native widget cannot become a pane, and the splitter must not be
    // inserted into itself.
    if (splitter == nullptr || paneWidget == nullptr || paneWidget == splitter) return RESULT_NONE;
    // Positions outside the range are moved to the nearest end: with two panes, -1 becomes 0 and 9
    // becomes 2. QSplitter moves a widget it already holds instead of adding it twice.
    if (index < 0) index = 0;
    if (index > splitter->count()) index = splitter->count();
    splitter->insertWidget(index, paneWidget);
    applyWhenComplete(*splitter);
    return RESULT_OK;
}

RESULT SplitterImpl::addWidget(IComponent* pane) {
    UiSplitter* splitter = binder().ui();
    // Without a splitter the 0 is never used as a position, since insertPane rejects the call
    // itself.
    return insertPane(splitter != nullptr ? splitter->count() : 0, pane);
}

RESULT SplitterImpl::insertWidget(int index, IComponent* pane) {
    return insertPane(index, pane);
}

RESULT SplitterImpl::indexOf(IComponent* pane, int& index) {
    UiSplitter* splitter = binder().ui();
    QWidget* paneWidget = nativeWidget(pane);
    if (splitter == nullptr || paneWidget == nullptr) return RESULT_NONE;
    const int found = splitter->indexOf(paneWidget);
    // A widget that is not a pane also gives RESULT_OK and leaves index as it was, so a caller
    // should preset it, for example to -1.
    if (found >= 0) index = found;
    return RESULT_OK;
}

RESULT SplitterImpl::setStretchFactor(int index, int stretch) {
    return withUi([&](UiSplitter& splitter) { splitter.setStretchFactor(index, stretch); });
}

RESULT SplitterImpl::setCollapsible(int index, bool collapsible) {
    return withUi([&](UiSplitter& splitter) {
        // An index outside the range is skipped, and the result does not show it.
        if (index >= 0 && index < splitter.count()) splitter.setCollapsible(index, collapsible);
    });
}

RESULT SplitterImpl::saveState(ByteArray& out) {
    return withUi([&](UiSplitter& splitter) {
        // The bytes are in QSplitter's own format and are meant for restoreState, unlike the
        // readable text that saveStatus writes.
        const QByteArray state = splitter.saveState();
        out.create(reinterpret_cast<const unsigned char*>(state.constData()),
                   static_cast<unsigned int>(state.size()));
    });
}

RESULT SplitterImpl::restoreState(const ByteArray& state) {
    return withUi([&](UiSplitter& splitter) {
        // This QByteArray constructor copies the bytes, so the buffer has to last only for the
        // call.
        splitter.restoreState(QByteArray(reinterpret_cast<const char*>(state.getBuffer()),
                                         static_cast<int>(state.getLength())));
    });
}

RESULT SplitterImpl::restoreStatus(const data::Record& state) {
    std::string text;
    if (!state.getValueByName(kStatusKey, text)) return RESULT_NONE;
    // Going through the text form lets a status be restored before the panes exist; the sizes then
    // wait for them.
    return setSizesString(text);
}

RESULT SplitterImpl::saveStatus(data::Record& state) {
    std::string text;
    // The record is written only after the sizes could be read, so a failure leaves an earlier
    // entry in place.
    if (sizesString(text) != RESULT_OK) return RESULT_NONE;
    state.setValueByName(kStatusKey, text, true);
    return RESULT_OK;
}

RESULT SplitterImpl::pageLabels(std::vector<std::wstring>&, int&) {
    return RESULT_NONE;
}

RESULT SplitterImpl::pages(ComponentList& pages, int& current) {
    return withUi([&](UiSplitter& splitter) {
        pages = boundPages(splitter.count(), [&](int i) { return splitter.widget(i); });
        current = -1;
    });
}

RESULT SplitterImpl::addPage(IComponent*& page) {
    // Cleared so that the caller is not left with an old pointer after the refusal.
    page = nullptr;
    return RESULT_NONE;
}

}  // namespace kiv::gui
