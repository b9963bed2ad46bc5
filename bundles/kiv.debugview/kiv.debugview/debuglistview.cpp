/*
 * Keeps the rows of a debug view as plain texts and copies them into a list widget whenever either
 * changes. setRows stores the texts and createView builds the widget; both end in fill, so the two
 * may come in either order. The plug methods hand out the focus unit, through which the helper
 * finds the native window, and hold the application without owning it.
 */
#include "kiv.debugview/debuglistview.h"

#include "kiv.gui/container/ifocus.h"

#include "kiv/component/componentinfo.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/procedurecall.h"

namespace kiv::debugview {

template <class Interface>
DebugListView<Interface>::DebugListView(MetaObject* meta, IComponent* parent, const wchar_t* title)
    : kit::DockValueStore<kit::PropertiesByName<Interface>>({title, kDockAreas, true, "", true}) {
    this->runtimeData().create(meta, this, parent, true);
}

template <class Interface>
DebugListView<Interface>::~DebugListView() {
    this->runtimeData().release();
    // The list and the focus unit are children and went with the runtime data.
    list_.____detach(false);
    focusUnit_.____detach(false);
}

template <class Interface>
RESULT DebugListView<Interface>::createView() {
    // The children are made once, with this view as parent. A second call finds valid handles and
    // reuses them.
    if (!list_.isValid())
        list_.____attach(createComponent(std::string("kiv.gui.ListWidget"), this));
    if (!focusUnit_.isValid()) {
        focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), this));
    }
    IComponent* list = list_.component();
    IComponent* unit = focusUnit_.component();
    // When one child could not be created, the other stays in its handle, so a later call tries
    // just the one that is missing.
    if (list == nullptr || unit == nullptr) return RESULT_NONE;
    if (gui::IFocusUnit* typed = gui::IFocusUnit::cast(unit)) {
        typed->setWidget(list);
        typed->setEventHandler(this->handle());
    }
    // Rows that arrived before the widget existed show up here.
    fill();
    return RESULT_OK;
}

template <class Interface>
RESULT DebugListView<Interface>::setRows(const data::Record& rows) {
    rows_.clear();
    for (unsigned i = 0; i < rows.count(); ++i) {
        std::wstring text;
        // An entry without a "text" value is dropped, not shown as a blank line: of three entries
        // whose second has none, two rows remain.
        if (rows.const_at(i).getValueByName("text", text)) rows_.push_back(text);
    }
    fill();
    return RESULT_OK;
}

template <class Interface>
RESULT DebugListView<Interface>::rows(data::Record& out) {
    out.clear();
    // The record has the shape setRows reads, so what is answered here can be given back to it.
    out.setKeyword("rows");
    for (const std::wstring& text : rows_) out.push("row").setValueByName("text", text);
    return RESULT_OK;
}

template <class Interface>
void DebugListView<Interface>::fill() {
    IComponent* list = list_.component();
    // Before createView there is no list; the texts wait in rows_.
    if (list == nullptr) return;
    callProcedure(list, "clear");
    for (const std::wstring& row : rows_) {
        // Copies go into the call, so rows_ can't be changed through its arguments.
        std::wstring text = row;
        std::wstring tip = row;
        IComponent* icon = nullptr;
        callProcedure(list, "addItem", text, tip, icon);
    }
}

template <class Interface>
IComponent* DebugListView<Interface>::getPlug(const std::string& name) {
    if (name == "focusUnit") return focusUnit_.component();
    if (name == "application") return application_.get();
    return nullptr;  // no "uiDefine": the views have no menu of their own
}

template <class Interface>
bool DebugListView<Interface>::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    // The result tells whether the slot exists, not whether it is filled: the application slot
    // without a plug answers true and adds nothing. Entries already in out are kept.
    if (name != kApplicationSlot) return false;
    if (IComponent* plugged = application_.get()) out.push_back(plugged);
    return true;
}

template <class Interface>
bool DebugListView<Interface>::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (name != kApplicationSlot || plug == nullptr ||
        plug->as("kiv.workbench.IApplication") == nullptr) {
        return false;
    }
    // The slot holds one application; installing a second replaces the first.
    application_.assign(plug);
    return true;
}

template <class Interface>
void DebugListView<Interface>::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    // An empty name or a null plug acts as a wildcard. A plug other than the one held changes
    // nothing, so a late uninstall of a replaced application leaves its successor in place.
    if ((name == kApplicationSlot || name.empty()) &&
        (plug == nullptr || plug == application_.get())) {
        application_.assign(nullptr);
    }
}

// The member templates are defined in this source file, so other translation units link against
// these instantiations. An interface without a line here would have no definitions for them.
template class DebugListView<IStackView>;
template class DebugListView<IVariableView>;
template class DebugListView<IOutputView>;
template class DebugListView<IBreakPointView>;

StackViewImpl::StackViewImpl(MetaObject* meta, IComponent* parent)
    : DebugListView(meta, parent, L"调用堆栈") {}

VariableViewImpl::VariableViewImpl(MetaObject* meta, IComponent* parent)
    : DebugListView(meta, parent, L"变量") {}

OutputViewImpl::OutputViewImpl(MetaObject* meta, IComponent* parent)
    : DebugListView(meta, parent, L"调试输出") {}

BreakPointViewImpl::BreakPointViewImpl(MetaObject* meta, IComponent* parent)
    : DebugListView(meta, parent, L"断点") {}

}  // namespace kiv::debugview
