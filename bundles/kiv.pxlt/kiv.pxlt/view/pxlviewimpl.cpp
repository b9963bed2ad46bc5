/*
 * Opens a document url in a run-mode drawing widget and answers the workbench's questions about
 * it. setDocumentUrl() only stores url and title; loadDocument(), also reached through the
 * "onOpen" procedure, resolves the url and picks the drawing or the picture loader by the file
 * suffix. Searches take a detour: onSearch() queues a record, and onRunLater() later takes the
 * text out of it.
 */
#include "kiv.pxlt/view/pxlviewimpl.h"

#include <filesystem>

#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

namespace {

constexpr const wchar_t* kViewLogChannel = L"元件设计";

// Only the last extension counts, in any case: "a.PXL" is a drawing, while "a.pxl.bak" or a name
// without an extension goes to the picture loader.
bool isDrawingFile(const std::wstring& path) {
    std::wstring suffix = widePath(nativePath(path).extension());
    for (wchar_t& c : suffix) c = static_cast<wchar_t>(towlower(c));
    return suffix == L".pxl";
}

// "onOpen", which the workbench calls last when it opens a document; it stands beside the
// bundle's fixed procedure table.
RESULT openByName(IComponent* component, void** args) {
    auto* view = dynamic_cast<PxlViewImpl*>(component);
    if (view == nullptr || ProcArgs::countOf(args) != 0) return RESULT_NONE;
    return view->onOpen();
}

}  // namespace

PxlViewImpl::PxlViewImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(focusGroup_, gui::IFocusGroup::kInterfaceId)
        .slot(application_, workbench::IApplication::kInterfaceId);
    runtimeData().create(meta, this, parent, true);
    // The procedure is registered on the meta object, not on this instance, so a later view with
    // the same meta object finds it there already. openByName() gets the instance as its argument.
    if (meta != nullptr && !meta->hasKpc("onOpen")) {
        meta->registerKpcCallBack("onOpen", "", &openByName);
    }
    create(nullptr);
    focusUnit_ = createComponent(std::string("kiv.gui.FocusUnit"), nullptr);
    if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) unit->setWidget(this);
}

PxlViewImpl::~PxlViewImpl() {
    // Has to happen in this body, because the slot members are destroyed as soon as it ends.
    plugs_.unplugAll();
}

// Names are compared with their exact case, and an unknown one gives null without asking the base
// class.
IComponent* PxlViewImpl::getPlug(const std::string& name) {
    if (name == "designUiComponent") return this;
    if (name == "focusUnit") return focusUnit_.component();
    if (name == "application") return application_.component();
    return nullptr;
}

RESULT PxlViewImpl::setProperty(const std::string& name, const data::Record& values,
                                const Order& order) {
    // Refused in any spelling such as "iconid"; setIconId() remains the way to hand an id to the
    // binder.
    if (equalsIgnoringCase(name, "IconId")) return RESULT_NO_PROPERTY;
    return WidgetComponent::setProperty(name, values, order);
}

RESULT PxlViewImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    return RESULT_NONE;
}

// Only reports whether there is a widget; no focus is moved here.
RESULT PxlViewImpl::setFocus() {
    return binder().ui() != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT PxlViewImpl::createWidget(IComponent* parent) {
    // Noted before the base call, since afterwards a new widget and an existing one look the same.
    // Run mode is thus set once, on the widget this call made.
    const bool made = binder().ui() == nullptr;
    const RESULT result = WidgetComponent::createWidget(parent);
    if (made && binder().ui() != nullptr) {
        binder().ui()->view()->kxview().setOperateMode(kx::View::OM_RUN);
    }
    return result;
}

RESULT PxlViewImpl::title(std::wstring& out) {
    out = title_;
    return RESULT_OK;
}

RESULT PxlViewImpl::documentType(std::wstring& out) {
    out = L"pxl";
    return RESULT_OK;
}

RESULT PxlViewImpl::documentUrl(std::wstring& url, data::Record&) {
    url = url_;
    return RESULT_OK;
}

RESULT PxlViewImpl::setDocumentUrl(const std::wstring& url, const data::Record& data) {
    // Nothing is loaded yet; the widget keeps its content until loadDocument() runs.
    url_ = url;
    data.getValueByName("title", title_);
    return RESULT_OK;
}

RESULT PxlViewImpl::isChanged(bool& out) {
    out = false;
    return RESULT_OK;
}

RESULT PxlViewImpl::isCloseable(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT PxlViewImpl::canClose(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT PxlViewImpl::tooltip(std::wstring& out) {
    out = url_;
    std::wstring path;
    // The empty test has to come first, as front() needs a character. Only a url with a leading
    // colon, such as ":lib/a.pxl", gets its resolved path as a second line.
    if (!url_.empty() && url_.front() == L':' && getResourceUrl(url_, path, true)) {
        out += L"\n" + path;
    }
    return RESULT_OK;
}

RESULT PxlViewImpl::loadDocument() {
    QKivPxlView* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    std::wstring path;
    if (!getResourceUrl(url_, path, true) || path.empty()) {
        // Loading an empty path drops the picture shown before, so it does not stay on screen
        // under the new url.
        ui->loadDrawing(std::wstring());
        logWriteRecord(kViewLogChannel, url_ + L"文件不存在!", 3);
        return RESULT_NONE;
    }
    const bool shown = isDrawingFile(path) ? ui->loadDrawing(path) : ui->loadImageAsDrawing(path);
    if (!shown) {
        logWriteRecord(kViewLogChannel, url_ + L"文件打开失败!", 3);
        return RESULT_NONE;
    }
    return RESULT_OK;
}

// RESULT_OK means that the request was queued, not that something was found. Any non-zero next is
// stored as true.
RESULT PxlViewImpl::onSearch(const std::wstring& text, int next) {
    if (binder().ui() == nullptr) return RESULT_NONE;
    data::Record request("on_search");
    request.setValueByName("text", text);
    request.setValueByName("next", next != 0);
    const data::Variant item(request);
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT PxlViewImpl::onRunLater(const std::list<data::Variant>& values) {
    for (const data::Variant& item : values) {
        data::Record request;
        if (!item.get(request) || request.keyword() != "on_search" || binder().ui() == nullptr)
            continue;
        std::wstring text;
        bool next = false;
        // Both values must be readable before searchText_ changes. The first complete request ends
        // the loop, so with "pump" and "valve" in one list the text becomes "pump"; foreign items
        // before it are skipped.
        if (request.getValueByName("text", text) && request.getValueByName("next", next)) {
            searchText_ = text;
            break;
        }
    }
    return RESULT_OK;
}

}  // namespace kiv::pxlt
