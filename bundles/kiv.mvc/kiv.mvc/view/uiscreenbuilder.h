#pragma once
// Builds the content and views sections of a UI definition into one screen: data views, custom
// views, box layouts and containers, each under its parent, in its layout, tab or pane, in the
// UI view's focus unit and id registry and, for the views section, in its view list.

#include <set>
#include <string>
#include <vector>

#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"

namespace kiv::mvc {

class IUIView;

enum ElementKind : int {
    kTableViewElement = 1,
    kTreeViewElement = 2,
    kFormViewElement = 3,
    kRepeatViewElement = 4,
    kCustomViewElement = 5,
    kHLayoutElement = 6,
    kVLayoutElement = 7,
    kWidgetElement = 8,
    kOtherElement = 9,
};

// The kind of an element keyword, matched exactly (lower case).
int elementKindOf(const std::string& keyword);

// The class id a definition's "component" names: a name without a dot is a GUI class.
std::string definedClassId(const std::string& component);

class UIScreenBuilder {
public:
    // `view` supplies the main widget, focus unit, resource and id registry; `viewIds` is its
    // view list; `loggedClasses` the class ids from definitions already logged.
    UIScreenBuilder(IUIView& view, std::vector<std::string>& viewIds,
                    std::set<std::string>& loggedClasses);

    bool parseUIContent(const data::Record& content);
    bool parseViewContent(const data::Record& views);

    IComponent* createDataView(int kind, IComponent* parent, const data::Record& element);
    IComponent* createCustomView(IComponent* parent, const data::Record& element);
    IComponent* createLayout(int kind, IComponent* parent, const data::Record& element);
    IComponent* createContainer(IComponent* parent, const data::Record& element);
    void addFocusWidget(IComponent* widget);

    // A component of a class id read from a definition, with `parent` as parent; logged once
    // per class id on "界面". Null for a class id that is not plain or not made.
    IComponent* createDefined(const std::string& classId, IComponent* parent);

private:
    void buildTabs(IComponent* tabs, const data::Record& element);
    void buildPanes(IComponent* container, const data::Record& element);
    void buildPlainWidget(IComponent* container, const data::Record& element);
    IComponent* iconOf(const std::string& iconId);
    static void applyProperties(IComponent* component, const data::Record& element);

    IUIView& view_;
    std::vector<std::string>& viewIds_;
    std::set<std::string>& loggedClasses_;
};

// A data view's grid widget: its view model's grid view, or null.
IComponent* gridWidgetOf(IComponent* view);

}  // namespace kiv::mvc
