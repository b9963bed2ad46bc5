/*
 * Builds a tool box from an XML tool definition: createView makes the components, then loadTools
 * turns each "tools" record into a page and its "tool" records into items on that page. Pages,
 * layouts and items are children of the view and are also kept in three lists, so that a reload
 * can release them without destroying the view. The tool box must exist before loadTools runs, or
 * the new pages are put in no box. Calls about slots go to the plug table set up in the
 * constructor.
 */
#include "kiv.designer/views/paletteviewimpl.h"

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/design/iuiitemwidget.h"
#include "kiv.gui/graphic/iicon.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"

namespace kiv::designer {

namespace {

// The list is emptied after the releases, so no pointer to a released component stays behind and a
// second call does nothing.
void releaseAll(std::vector<IComponent*>& components) {
    for (IComponent* component : components) component->release();
    components.clear();
}

}  // namespace

PaletteViewImpl::PaletteViewImpl(MetaObject* meta, IComponent* parent)
    : DockValueStore({L"工具箱", 3, true, "kiv.designer.icon.palette", false}),
      applicationSlot_(kApplicationSlot, this),
      toolDefine_(kDefaultToolDefine) {
    plugs_.slot(applicationSlot_, "kiv.workbench.IApplication").heldOnly();
    runtimeData().create(meta, this, parent, true);
}

PaletteViewImpl::~PaletteViewImpl() {
    // The slot is emptied while this component's runtime data still exists; the release below ends
    // that.
    applicationSlot_.unplug();
    runtimeData().release();
    // Pages, items, the tool box and the focus unit are children and went with the runtime data.
    focusUnit_.____detach(false);
    uiDefine_.____detach(false);
    toolBox_.____detach(false);
}

// Only stores the name: the pages stay as they are until loadTools runs again, directly or through
// createView.
RESULT PaletteViewImpl::setToolDefine(const std::string& define) {
    toolDefine_ = define;
    return RESULT_OK;
}

// Each component is made only when it is missing, so a second call keeps the tool box and the
// focus unit and just reloads the pages.
RESULT PaletteViewImpl::createView() {
    if (!uiDefine_.isValid()) {
        uiDefine_.____attach(createComponent(std::string("kiv.gui.UiDefine"), this));
    }
    if (!toolBox_.isValid()) {
        toolBox_.____attach(createComponent(std::string("kiv.gui.ToolBox"), this));
        // Wide enough for the page names and the tools' labels.
        if (auto* widget = gui::IWidget::cast(toolBox())) widget->setSizeHint(200, 300);
    }
    if (!focusUnit_.isValid()) {
        focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), this));
    }
    if (auto* unit = gui::IFocusUnit::cast(focusUnit())) {
        unit->setWidget(toolBox());
        unit->setEventHandler(handle());
    }
    // The result is not passed on: createView returns RESULT_OK even when the tool definition is
    // not found or cannot be read, and the tool box then gets no new pages.
    loadTools();
    return RESULT_OK;
}

// The definition is looked up and read before anything is cleared, so a failure returns
// RESULT_NONE and leaves the title and the present pages as they were.
RESULT PaletteViewImpl::loadTools() {
    std::wstring path;
    if (!getResourceDefine(toolDefine_, path)) return RESULT_NONE;
    data::Record definition;
    if (readXML(path, true, false, definition) != RESULT_OK) return RESULT_NONE;
    definition.getValueByName("name", dockValues().title);
    clearPages();
    for (unsigned i = 0; i < definition.count(); ++i) {
        const data::Record& page = definition.const_at(i);
        if (page.keyword() == "tools") addPage(page);
    }
    return RESULT_OK;
}

void PaletteViewImpl::clearPages() {
    if (auto* box = gui::IToolBox::cast(toolBox())) {
        int count = 0;
        box->count(count);
        // Runs from the last page to the first, because a removal shifts the indexes after it:
        // three pages go as 2, 1, 0.
        for (int i = count - 1; i >= 0; --i) box->removeItem(i);
    }
    // Released only after the tool box has let go of the pages, and from the inside out: items,
    // then the layouts that arrange them, then the pages.
    releaseAll(items_);
    releaseAll(layouts_);
    releaseAll(pages_);
}

void PaletteViewImpl::addPage(const data::Record& tools) {
    // A page without "label" or "icon" has an empty one.
    std::wstring label;
    std::string iconName;
    tools.getValueByName("label", label);
    tools.getValueByName("icon", iconName);
    IComponent* page = createComponent(std::string("kiv.gui.Widget"), this);
    if (page == nullptr) return;
    // Listed at once, so that clearPages releases the page whatever happens in the steps below.
    pages_.push_back(page);
    if (auto* widget = gui::IWidget::cast(page)) widget->create(nullptr);
    IComponent* icon = createComponent(std::string("kiv.gui.Icon"), nullptr);
    std::wstring iconFile;
    // Without an icon name, or with one that has no resource, no file is loaded, but the page is
    // still added with this icon.
    if (auto* image = gui::IIcon::cast(icon);
        image != nullptr && !iconName.empty() && getResourceDefine(iconName, iconFile)) {
        image->loadFile(iconFile);
    }
    IComponent* layout = createComponent(std::string("kiv.gui.VLayout"), this);
    if (layout != nullptr) layouts_.push_back(layout);
    auto* column = gui::IBoxLayout::cast(layout);
    for (unsigned i = 0; i < tools.count(); ++i) {
        const data::Record& tool = tools.const_at(i);
        if (tool.keyword() != "tool") continue;
        IComponent* item = addTool(page, tool);
        // An incomplete tool came back as null and takes no place in the column; the tools after
        // it follow on directly.
        if (item != nullptr && column != nullptr) column->addWidget(item);
    }
    // Has to come after the last item, so that the spare height gathers below the tools and not
    // between them.
    if (column != nullptr) column->addStretch(0);
    if (auto* widget = gui::IWidget::cast(page)) widget->setLayout(layout);
    if (auto* box = gui::IToolBox::cast(toolBox())) box->addItem(label, page, icon);
    // The icon was made without a parent and is in none of the lists, so this function gives up
    // its own reference once addItem has run.
    if (icon != nullptr) icon->release();
}

IComponent* PaletteViewImpl::addTool(IComponent* page, const data::Record& tool) {
    std::wstring label;
    std::string iconId;
    std::string widgetId;
    std::string name;
    int width = 0;
    int height = 0;
    // The chain stops at the first value that is missing, so the later variables may still hold
    // their defaults; they are used only when all six were read.
    const bool complete =
        tool.getValueByName("label", label) && tool.getValueByName("icon", iconId) &&
        tool.getValueByName("widget", widgetId) && tool.getValueByName("width", width) &&
        tool.getValueByName("height", height) && tool.getValueByName("name", name);
    // An incomplete tool gets no item at all.
    if (!complete) return nullptr;
    IComponent* item = createComponent(std::string("kiv.gui.UiItemWidget"), this);
    auto* entry = gui::IUiItemWidget::cast(item);
    if (entry == nullptr) {
        // Not yet in items_, so clearPages would not find it: it has to be released here.
        if (item != nullptr) item->release();
        return nullptr;
    }
    // The item's widget is created inside the page, while its component parent is the view.
    entry->create(page);
    entry->setLabel(label);
    entry->setIconId(iconId);
    const data::Record& properties = tool.const_at(std::string("properties"));
    entry->setItem(widgetId, name, width, height, properties);
    items_.push_back(item);
    return item;
}

// Names are matched exactly: the plug is "application", while the slot that the table below knows
// is "Application".
IComponent* PaletteViewImpl::getPlug(const std::string& name) {
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    if (name == "toolBox") return toolBox();
    return nullptr;
}

bool PaletteViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool PaletteViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void PaletteViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

}  // namespace kiv::designer
