/*
 * Turns the records of a screen definition into live components by walking the record tree and
 * dispatching on each record's keyword. parseUIContent and parseViewContent start the walk under
 * the view's main widget; containers and layouts then recurse into each other, so nesting follows
 * the definition. Along the way, built elements are registered with the view under their ids, and
 * grids and focusable widgets join its focus unit. Builders hand back null for what they cannot
 * make, and their callers skip that element and go on with its siblings. Properties are applied to
 * containers, layouts and custom views after their content is built.
 */
#include "kiv.mvc/view/uiscreenbuilder.h"

#include <QString>

#include "kiv.grid/iviewmodel.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/container/isplitter.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.mvc/iviews.h"
#include "kiv.mvc/support/definitionfiles.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

// Decides how a container's children are built. Other still gives a component with its properties,
// but its child elements are not read.
enum class ContainerKind { Tabs, Stacked, Plain, Splitter, Other };

// Matches the short name without regard to case, so "tabwidget" gives Tabs. A dotted id such as
// "kiv.gui.TabWidget" equals none of the names and gives Other.
ContainerKind containerKindOf(const std::string& component) {
    const QString name = QString::fromStdString(component);
    const struct {
        const char* name;
        ContainerKind kind;
    } kinds[] = {{"TabWidget", ContainerKind::Tabs},
                 {"StackedWidget", ContainerKind::Stacked},
                 {"Widget", ContainerKind::Plain},
                 {"Splitter", ContainerKind::Splitter}};
    for (const auto& row : kinds) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return row.kind;
    }
    return ContainerKind::Other;
}

// Must cover the same kinds as dataViewInterfaceOf: createDataView checks only this result for
// null before it asks the new component for the other's interface.
const char* dataViewClassOf(int kind) {
    switch (kind) {
        case kTableViewElement:
            return "kiv.mvc.TableView";
        case kTreeViewElement:
            return "kiv.mvc.TreeView";
        case kFormViewElement:
            return "kiv.mvc.FormView";
        case kRepeatViewElement:
            return "kiv.mvc.RepeatView";
        default:
            return nullptr;
    }
}

const char* dataViewInterfaceOf(int kind) {
    switch (kind) {
        case kTableViewElement:
            return ITableView::kInterfaceId;
        case kTreeViewElement:
            return ITreeView::kInterfaceId;
        case kFormViewElement:
            return IFormView::kInterfaceId;
        case kRepeatViewElement:
            return IRepeatView::kInterfaceId;
        default:
            return nullptr;
    }
}

// A range test: it holds only while the table, tree, form and repeat kinds stay consecutive, with
// the table first and the repeat view last.
bool isDataViewKind(int kind) {
    return kind >= kTableViewElement && kind <= kRepeatViewElement;
}

bool isPropertyRecord(const data::Record& element) {
    return element.keyword() == "property";
}

// The custom view's widget; a component that is no custom view has none.
IComponent* customWidgetOf(IComponent* custom) {
    ICustomView* view = ICustomView::cast(custom);
    return view != nullptr ? view->widget() : nullptr;
}

// The component as seen through its focus interface, or null when it has none. A null widget is
// allowed, so the result of customWidgetOf can be passed straight in.
IComponent* focusWidgetOf(IComponent* widget) {
    return widget != nullptr ? widget->as(gui::IFocusWidget::kInterfaceId) : nullptr;
}

void setLayoutOf(IComponent* widget, IComponent* layout) {
    if (gui::IWidget* target = gui::IWidget::cast(widget)) target->setLayout(layout);
}

}  // namespace

// The kind is the keyword's position plus one: "tableview" is 1, "customview" at index 4 is 5 and
// "widget" is 8. The element constants must keep this numbering, so a new keyword changes both the
// table and the loop bound. Unlike container names, keywords match only in exact case.
int elementKindOf(const std::string& keyword) {
    static const char* const keywords[] = {"tableview",  "treeview", "formview", "repeatview",
                                           "customview", "hlayout",  "vlayout",  "widget"};
    for (int i = 0; i < 8; ++i) {
        if (keyword == keywords[i]) return i + 1;
    }
    return kOtherElement;
}

// A name without a dot belongs to the gui bundle: "Splitter" becomes "kiv.gui.Splitter", while a
// name with a dot is taken as a full class id.
std::string definedClassId(const std::string& component) {
    return component.find('.') == std::string::npos ? "kiv.gui." + component : component;
}

// A data view is not itself the widget to place on screen; that is reached through its view model.
// A null view gives null, since dynamic_cast passes null on, so callers can nest createDataView
// directly in this call.
IComponent* gridWidgetOf(IComponent* view) {
    auto* grid = dynamic_cast<IDBGridView*>(view);
    if (grid == nullptr) return nullptr;
    grid::IViewModel* model = grid::IViewModel::cast(grid->viewModel());
    return model != nullptr ? model->gridView() : nullptr;
}

UIScreenBuilder::UIScreenBuilder(IUIView& view, std::vector<std::string>& viewIds,
                                 std::set<std::string>& loggedClasses)
    : view_(view), viewIds_(viewIds), loggedClasses_(loggedClasses) {}

// The way to create a class whose name comes from the definition; an id that isPlainClassId
// refuses gives null before anything is logged or created.
IComponent* UIScreenBuilder::createDefined(const std::string& classId, IComponent* parent) {
    if (!isPlainClassId(classId)) return nullptr;
    // insert reports true only for an id not yet in the set, so a class used by ten elements is
    // logged once. The record is written before creation and therefore also exists for a class
    // that fails to be created.
    if (loggedClasses_.insert(classId).second) {
        logWriteRecord(L"界面", L"界面定义创建组件: " + toWString(classId), 3);
    }
    return createComponent(classId, parent);
}

void UIScreenBuilder::addFocusWidget(IComponent* widget) {
    if (gui::IFocusUnit* unit = gui::IFocusUnit::cast(view_.focusUnit())) unit->addWidget(widget);
}

// An empty id or a view without resources gives null, which buildTabs passes on as a tab without
// an icon.
IComponent* UIScreenBuilder::iconOf(const std::string& iconId) {
    gui::IResource* resource = gui::IResource::cast(view_.resource());
    IComponent* icon = nullptr;
    if (!iconId.empty() && resource != nullptr) resource->icon(iconId, icon);
    return icon;
}

// Handles the direct "property" children only; one without a name is skipped. They are set in
// definition order, so a later property of the same name is set after the earlier one.
void UIScreenBuilder::applyProperties(IComponent* component, const data::Record& element) {
    for (unsigned int i = 0; i < element.count(); ++i) {
        const data::Record& property = element.at(i);
        std::string name;
        if (!isPropertyRecord(property) || !property.getValueByName("name", name)) continue;
        // The whole property record is handed over as the value, not a single field of it.
        component->setProperty(name, property, Order::nil());
    }
}

IComponent* UIScreenBuilder::createDataView(int kind, IComponent* parent,
                                            const data::Record& element) {
    std::string id;
    const bool hasId = element.getValueByName("id", id);
    const char* viewClass = dataViewClassOf(kind);
    if (viewClass == nullptr) return nullptr;
    IComponent* made = createComponent(viewClass, parent);
    if (made == nullptr) return nullptr;
    // The interface is asked for by kind first, then cast to the base shared by the data views,
    // through which the definition is handed over.
    auto* view = dynamic_cast<IDBGridView*>(made->as(dataViewInterfaceOf(kind)));
    if (view == nullptr) return nullptr;
    view->setUIView(&view_);
    view->setUIDefine(element);
    // Registered last, so a component that lacks the expected interface never becomes reachable by
    // its id.
    if (hasId) view_.registerComponent(id, made);
    return made;
}

// The "component" value is required; without it nothing is created or registered.
IComponent* UIScreenBuilder::createCustomView(IComponent* parent, const data::Record& element) {
    std::string component;
    if (!element.getValueByName("component", component)) return nullptr;
    std::string id;
    const bool hasId = element.getValueByName("id", id);
    IComponent* custom = createDefined(definedClassId(component), parent);
    if (custom == nullptr) return nullptr;
    if (hasId) view_.registerComponent(id, custom);
    // A real custom view takes its parent through its own interface. Another component gets the
    // ordinary parent and still counts as built, though customWidgetOf finds no widget in it.
    if (ICustomView* typed = ICustomView::cast(custom)) {
        typed->setParentComponent(parent);
    } else {
        custom->setParent(parent);
    }
    applyProperties(custom, element);
    return custom;
}

// Builds the box, fills it in definition order and installs it on the parent widget. Children are
// created under that widget, not under the layout, and only their widgets go into the box. A
// layout directly inside a layout matches no branch; to nest one, wrap it in a "widget" element,
// which leads through createContainer and buildPlainWidget back here.
IComponent* UIScreenBuilder::createLayout(int kind, IComponent* parent,
                                          const data::Record& element) {
    std::string id;
    const bool hasId = element.getValueByName("id", id);
    IComponent* layout =
        createComponent(kind == kHLayoutElement ? "kiv.gui.HLayout" : "kiv.gui.VLayout", parent);
    if (hasId) view_.registerComponent(id, layout);
    gui::ILayout* box = gui::ILayout::cast(layout);
    if (box == nullptr) return nullptr;
    for (unsigned int i = 0; i < element.count(); ++i) {
        const data::Record& child = element.at(i);
        if (isPropertyRecord(child)) continue;
        const int childKind = elementKindOf(child.keyword());
        if (isDataViewKind(childKind)) {
            IComponent* grid = gridWidgetOf(createDataView(childKind, parent, child));
            if (grid == nullptr) continue;
            box->addWidget(grid);
            addFocusWidget(grid);
        } else if (childKind == kCustomViewElement) {
            // Custom views are created under the view's main widget, whatever the parent of the
            // layout is.
            IComponent* widget = customWidgetOf(createCustomView(view_.widget(), child));
            if (widget == nullptr) continue;
            box->addWidget(widget);
            if (IComponent* focus = focusWidgetOf(widget)) addFocusWidget(focus);
        } else if (childKind == kWidgetElement) {
            if (IComponent* container = createContainer(parent, child)) box->addWidget(container);
        }
    }
    applyProperties(layout, element);
    setLayoutOf(parent, layout);
    return layout;
}

// The order matters: the container is registered and its widget created under the parent before
// its children are built, because they use it as their own parent. Properties come last and so
// meet a container that is already filled.
IComponent* UIScreenBuilder::createContainer(IComponent* parent, const data::Record& element) {
    std::string component;
    if (!element.getValueByName("component", component)) return nullptr;
    std::string id;
    const bool hasId = element.getValueByName("id", id);
    const ContainerKind kind = containerKindOf(component);
    IComponent* container = createDefined(definedClassId(component), parent);
    if (container == nullptr) return nullptr;
    if (hasId) view_.registerComponent(id, container);
    if (gui::IWidget* widget = gui::IWidget::cast(container)) widget->create(parent);
    switch (kind) {
        case ContainerKind::Tabs:
            buildTabs(container, element);
            break;
        case ContainerKind::Stacked:
        case ContainerKind::Splitter:
            buildPanes(container, element);
            break;
        case ContainerKind::Plain:
            buildPlainWidget(container, element);
            break;
        case ContainerKind::Other:
            break;
    }
    applyProperties(container, element);
    return container;
}

// Each "tab" record gives at most one page, taken from its first child; further children are not
// read. The page can be a data view or a "widget" element.
void UIScreenBuilder::buildTabs(IComponent* tabs, const data::Record& element) {
    gui::ITabWidget* widget = gui::ITabWidget::cast(tabs);
    if (widget == nullptr) return;
    widget->setCloseable(true);
    for (unsigned int i = 0; i < element.count(); ++i) {
        const data::Record& tab = element.at(i);
        if (tab.keyword() != "tab" || tab.count() == 0) continue;
        std::wstring title;
        tab.getValueByName("title", title);
        std::string icon;
        tab.getValueByName("icon", icon);
        // A tab that does not give "closed" keeps true.
        bool closed = true;
        tab.getValueByName("closed", closed);
        const data::Record& page = tab.at(0u);
        const int kind = elementKindOf(page.keyword());
        IComponent* pageWidget = nullptr;
        if (isDataViewKind(kind)) {
            pageWidget = gridWidgetOf(createDataView(kind, tabs, page));
            if (pageWidget != nullptr) addFocusWidget(pageWidget);
        } else if (kind == kWidgetElement) {
            pageWidget = createContainer(tabs, page);
        }
        // A tab whose page was not built is left out, so positions can differ from the definition:
        // if the second of three tabs fails, the third lands at index 1.
        if (pageWidget != nullptr) widget->addTab(title, pageWidget, closed, iconOf(icon));
    }
}

// The pages of a stacked widget or the panes of a splitter, in order.
void UIScreenBuilder::buildPanes(IComponent* container, const data::Record& element) {
    // The container's interface, not its kind, picks the call, so one loop serves both stacked
    // widgets and splitters.
    auto add = [container](IComponent* pane) {
        if (gui::IStackedWidget* stacked = gui::IStackedWidget::cast(container)) {
            stacked->addWidget(pane);
        } else if (gui::ISplitter* splitter = gui::ISplitter::cast(container)) {
            splitter->addWidget(pane);
        }
    };
    for (unsigned int i = 0; i < element.count(); ++i) {
        const data::Record& child = element.at(i);
        if (isPropertyRecord(child)) continue;
        const int kind = elementKindOf(child.keyword());
        if (isDataViewKind(kind)) {
            IComponent* grid = gridWidgetOf(createDataView(kind, container, child));
            if (grid == nullptr) continue;
            addFocusWidget(grid);
            add(grid);
        } else if (kind == kCustomViewElement) {
            IComponent* widget = customWidgetOf(createCustomView(view_.widget(), child));
            if (widget == nullptr) continue;
            if (IComponent* focus = focusWidgetOf(widget)) addFocusWidget(focus);
            add(widget);
        } else if (kind == kWidgetElement) {
            if (IComponent* inner = createContainer(container, child)) add(inner);
        }
    }
}

// A plain widget holds layouts or widgets, never both.
void UIScreenBuilder::buildPlainWidget(IComponent* container, const data::Record& element) {
    // The first pass only counts kinds, so that a mixture is found before any child is created.
    // The two layout kinds, 6 and 7, lie between the custom view's 5 and the widget's 8, hence the
    // separate test for the widget.
    bool layouts = false;
    bool widgets = false;
    for (unsigned int i = 0; i < element.count(); ++i) {
        const int kind = elementKindOf(element.at(i).keyword());
        layouts = layouts || kind == kHLayoutElement || kind == kVLayoutElement;
        widgets = widgets || (kind >= kTableViewElement && kind <= kCustomViewElement) ||
                  kind == kWidgetElement;
    }
    // A mixture, such as an "hlayout" beside a "tableview", leaves the container empty.
    // createContainer still applies its properties and returns it.
    if (layouts && widgets) return;
    for (unsigned int i = 0; i < element.count(); ++i) {
        const data::Record& child = element.at(i);
        if (isPropertyRecord(child)) continue;
        const int kind = elementKindOf(child.keyword());
        if (isDataViewKind(kind)) {
            if (IComponent* grid = gridWidgetOf(createDataView(kind, container, child))) {
                addFocusWidget(grid);
            }
        } else if (kind == kCustomViewElement) {
            IComponent* widget = customWidgetOf(createCustomView(view_.widget(), child));
            if (IComponent* focus = focusWidgetOf(widget)) addFocusWidget(focus);
        } else if (kind == kHLayoutElement || kind == kVLayoutElement) {
            if (IComponent* layout = createLayout(kind, container, child)) {
                setLayoutOf(container, layout);
            }
        } else if (kind == kWidgetElement) {
            if (IComponent* inner = createContainer(container, child)) {
                inner->setParent(view_.widget());
            }
        }
    }
}

// Builds the visible content of the screen. The result is true even when elements were skipped, so
// it does not tell whether everything was built.
bool UIScreenBuilder::parseUIContent(const data::Record& content) {
    IComponent* main = view_.widget();
    for (unsigned int i = 0; i < content.count(); ++i) {
        const data::Record& child = content.at(i);
        const int kind = elementKindOf(child.keyword());
        if (isDataViewKind(kind)) {
            if (IComponent* grid = gridWidgetOf(createDataView(kind, main, child))) {
                addFocusWidget(grid);
            }
        } else if (kind == kCustomViewElement) {
            IComponent* custom = createCustomView(main, child);
            // Only a custom view that has a widget is given the parent here; a component of
            // another type already got it in createCustomView.
            if (customWidgetOf(custom) != nullptr) custom->setParent(main);
        } else if (kind == kHLayoutElement || kind == kVLayoutElement) {
            if (IComponent* layout = createLayout(kind, main, child)) setLayoutOf(main, layout);
        } else if (kind == kWidgetElement) {
            if (IComponent* container = createContainer(main, child)) container->setParent(main);
        }
    }
    return true;
}

// Builds the views that are listed by id in viewIds_, in definition order. Only "widget" elements
// and data views are taken, and one without an id is built but not listed. Unlike parseUIContent,
// this adds no top-level grid to the focus unit; grids nested in a container are still added by
// its builder.
bool UIScreenBuilder::parseViewContent(const data::Record& views) {
    IComponent* main = view_.widget();
    for (unsigned int i = 0; i < views.count(); ++i) {
        const data::Record& child = views.at(i);
        const int kind = elementKindOf(child.keyword());
        std::string id;
        const bool hasId = child.getValueByName("id", id);
        if (kind == kWidgetElement) {
            IComponent* container = createContainer(main, child);
            if (container == nullptr) continue;
            // Containers start hidden, so whoever uses the listed id has to show them.
            if (gui::IWidget* widget = gui::IWidget::cast(container)) widget->setVisible(false);
            std::string component;
            if (hasId && child.getValueByName("component", component)) viewIds_.push_back(id);
        } else if (isDataViewKind(kind)) {
            // A data view is listed only if it has a grid widget; unlike a container it is not
            // hidden here.
            if (gridWidgetOf(createDataView(kind, main, child)) != nullptr && hasId) {
                viewIds_.push_back(id);
            }
        }
    }
    return true;
}

}  // namespace kiv::mvc
