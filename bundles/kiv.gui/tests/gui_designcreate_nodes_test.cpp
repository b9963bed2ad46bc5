// Each class the bundle designs, made under the form and under every kind of holder and its
// pages: the node handed back is the one its widget carries, and every node is its widget's.

#include <functional>

#include "designer_testsupport.h"

namespace designertest {
namespace {

using DesignCreateNodes = DesignLayerTest;

// Walks the definition depth first and builds dotted paths such as scene.h0. A record entry
// without a node is not visited, but its children still are. visit must not add or remove entries,
// since the walk holds references into the record.
void eachNode(ui::DesignLayer& layer, const Record& record, const std::string& path,
              const std::function<void(const std::string&, ui::Node*)>& visit) {
    for (unsigned i = 0; i < record.count(); ++i) {
        const Record& child = record.const_at(i);
        const std::string at = path.empty() ? child.keyword() : path + "." + child.keyword();
        if (ui::Node* node = layer.nodeAt(at)) visit(at, node);
        eachNode(layer, child, at, visit);
    }
}

// Every class is tried under the form, under each holder and under the pages that the holder made
// for itself. The links between node, widget, component and path are checked right after each
// addition and once more for the whole tree at the end.
TEST_F(DesignCreateNodes, TheNodeHandedBackIsTheOneOnItsWidget) {
    const char* classes[] = {"kiv.gui.Button",
                             "kiv.gui.Calendar",
                             "kiv.gui.CheckBox",
                             "kiv.gui.ComboBox",
                             "kiv.gui.CommandLinkButton",
                             "kiv.gui.DateEdit",
                             "kiv.gui.DateTimeEdit",
                             "kiv.gui.DesignWidget",
                             "kiv.gui.DockView",
                             "kiv.gui.DockWidget",
                             "kiv.gui.FocusWidgetContainer",
                             "kiv.gui.Frame",
                             "kiv.gui.FrameContainer",
                             "kiv.gui.GroupBox",
                             "kiv.gui.HLayout",
                             "kiv.gui.HScrollBar",
                             "kiv.gui.HSlider",
                             "kiv.gui.ImageWidget",
                             "kiv.gui.KxScene",
                             "kiv.gui.Label",
                             "kiv.gui.LineEdit",
                             "kiv.gui.ListWidget",
                             "kiv.gui.LogWidget",
                             "kiv.gui.MainWindow",
                             "kiv.gui.ModelGraphicView",
                             "kiv.gui.ModuleView",
                             "kiv.gui.ModuleWidget",
                             "kiv.gui.NavigationButton",
                             "kiv.gui.NavigationSpliter",
                             "kiv.gui.PreviewWidget",
                             "kiv.gui.ProgressBar",
                             "kiv.gui.RadioButton",
                             "kiv.gui.ScrollArea",
                             "kiv.gui.Splitter",
                             "kiv.gui.StackedWidget",
                             "kiv.gui.Tab",
                             "kiv.gui.TabWidget",
                             "kiv.gui.TextEdit",
                             "kiv.gui.ToolBox",
                             "kiv.gui.UiItemWidget",
                             "kiv.gui.UiView",
                             "kiv.gui.VLayout",
                             "kiv.gui.VScrollBar",
                             "kiv.gui.VSlider",
                             "kiv.gui.WidgetAgent",
                             "kiv.gui.WidgetContainer"};
    const char* holders[] = {"kiv.gui.TabWidget", "kiv.gui.Splitter", "kiv.gui.StackedWidget",
                             "kiv.gui.ToolBox",   "kiv.gui.GroupBox", "kiv.gui.WidgetContainer"};
    int made = 0;
    // One counter serves holders and children alike, so ids such as h0 and c1 never repeat, and no
    // addition can fail over a name already taken.
    int i = 0;
    for (const char* holderClass : holders) {
        const std::string holderId = "h" + std::to_string(i++);
        ui::Node* holder = add("scene." + holderId, holderClass, holderId);
        ASSERT_NE(holder, nullptr) << holderClass;
        // Parents to add under: the holder and any page it made.
        std::vector<std::string> parents{"scene", "scene." + holderId};
        // The pages are gathered before anything is added to the holder, so the list contains only
        // what the holder created by itself, and the tree does not change during the walk.
        eachNode(*layer_, layer_->definition(), "", [&](const std::string& at, ui::Node*) {
            // The closing dot limits the match to entries below this holder: it shuts out the
            // holder itself, which is already listed, and any id that merely starts with the same
            // characters.
            if (at.rfind("scene." + holderId + ".", 0) == 0) parents.push_back(at);
        });
        for (const std::string& parentPath : parents) {
            ui::Node* parent = layer_->nodeAt(parentPath);
            for (const char* classId : classes) {
                const std::string id = "c" + std::to_string(i++);
                kiv::IComponent* component = nullptr;
                ui::Node* added = nullptr;
                // Not every class may go under every parent. A false return marks such a pair and
                // is skipped rather than counted as a failure.
                if (!layer_->addNamedComponent(parent, parentPath + "." + id, id, classId, Record(),
                                               -1, component, &added)) {
                    continue;
                }
                ++made;
                ASSERT_NE(added, nullptr);
                // The widget must lead back to the very node that was handed out, not to a second
                // one made for the same widget.
                EXPECT_EQ(added, ui::Node::of(added->widget()))
                    << classId << " under " << parentPath;
                EXPECT_EQ(added->component(), component);
                // The lookup by path is a separate route to the node, so it shows that the
                // addition was also entered in the definition under the requested id.
                EXPECT_EQ(layer_->nodeAt(parentPath + "." + id), added)
                    << classId << " under " << parentPath << " named " << added->name();
            }
        }
    }
    int nodes = 0;
    // The second pass runs after all additions, to catch a node whose link to its widget was
    // broken by something added later.
    eachNode(*layer_, layer_->definition(), "", [&](const std::string& at, ui::Node* node) {
        ++nodes;
        // Nodes without a widget are counted but have no link to check.
        if (node->widget() == nullptr) return;
        EXPECT_EQ(ui::Node::of(node->widget()), node) << at;
    });
    // Six holders with at least two parents each and 46 classes make 552 attempts or more. The
    // floor of 400 keeps the test from passing when most pairs are merely skipped.
    EXPECT_GT(made, 400);
    // The holders are nodes too but are not counted in made, so the tree must contain more nodes
    // than were added in the inner loop.
    EXPECT_GT(nodes, made);
}

}  // namespace
}  // namespace designertest
