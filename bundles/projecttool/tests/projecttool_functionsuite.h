/*
 * Feeds one small function definition to the explorer part, directly and through the function
 * view, and checks the resulting tree. The part reports its changes to the node handler double,
 * and the tests read them as journal entries. takeOptionJournal returns the entries so far and
 * clears them, so a test calls it before the step it wants to observe. The view keeps no tree of
 * its own here: it hands the definition to the part in its slot and answers RESULT_NONE without
 * one.
 */
#pragma once
// The first edition's function explorer part with a node handler double (bundle kiv.tmktest):
// the tree a definition gives, its keywords and paths, a second definition replacing the first,
// and what activating a folder and a missing node answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/bundletesting.h"
#include "projecttool/function/functionexplorerpart.h"
#include "projecttool/function/functionview.h"
#include "projecttool_optionsuite.h"

namespace projecttooltest {

// folder "root" { folder "a.b" { function "f" }, function "a#b", function "a%2Eb",
// function "x", function "x" }
inline void functionDefinition(kiv::data::Record& root) {
    root.setKeyword("folder");
    root.setValueByName("name", std::wstring(L"root"));
    // Returns a reference to the new child inside its parent, so that the caller can add to it.
    auto add = [](kiv::data::Record& parent, const char* kind,
                  const wchar_t* name) -> kiv::data::Record& {
        kiv::data::Record& child = parent.push(kind);
        child.setValueByName("name", std::wstring(name));
        child.setValueByName("icon", std::string("icon.") + kind);
        if (std::string(kind) == "function") {
            // The function "f" gets the module ":lib/f.jm"; folders get no module.
            child.setValueByName("module", std::wstring(L":lib/") + name + L".jm");
        }
        return child;
    };
    add(root, "function", L"a#b");
    add(root, "function", L"a%2Eb");
    // The folder is filled before the root gets its next child, so this reference is not used
    // after a later push.
    kiv::data::Record& folder = add(root, "folder", L"a.b");
    add(folder, "function", L"f");
    add(root, "function", L"x");
    // The same name as the function before it, to force the numbered keyword. The extra value
    // makes the two records differ.
    add(root, "function", L"x").setValueByName("extra", 7);
}

class FunctionExplorer : public ::testing::Test {
protected:
    using Part = kiv::projecttool::IFunctionExplorerPart<kiv::projecttool::Edition1>;

    void SetUp() override {
        useProjectToolBundles();
        // Drops entries left by an earlier test.
        takeOptionJournal();
        handler_ = makeOwned("kiv.tmktest.NodeHandler");
        part_ = makeOwned("kiv.tmk.FunctionExplorerPart");
        ASSERT_NE(part(), nullptr);
        ASSERT_TRUE(part()->setNodeHandler(handler_.get()));
        EXPECT_EQ(part()->nodeHandler(), handler_.get());
    }
    void TearDown() override {
        // The part goes first because it was given the handler, which so outlives it.
        part_.reset();
        handler_.reset();
    }
    Part* part() const { return Part::cast(part_.get()); }

    OwnedComponent handler_;
    OwnedComponent part_;
};

TEST_F(FunctionExplorer, NamesBecomeDistinctKeywordsAndPaths) {
    kiv::data::Record definition;
    functionDefinition(definition);
    EXPECT_EQ(part()->setFunctionData(definition), kiv::RESULT_OK);
    // Folders first, then functions, each in order; a folder is expanded to.
    EXPECT_EQ(takeOptionJournal(),
              (Journal{"addNode a%2Eb", "expandToNode a%2Eb", "addNode a%2Eb.f", "addNode a#b",
                       "addNode a%252Eb", "addNode x", "addNode x%#2"}));
    int count = -1;
    part()->childCount("", count);
    // One folder and four functions; "f" counts under its folder only.
    EXPECT_EQ(count, 5);
    part()->childCount("a%2Eb", count);
    EXPECT_EQ(count, 1);
    part()->childCount("missing", count);
    EXPECT_EQ(count, 0);
}

TEST_F(FunctionExplorer, SecondDefinitionReplacesTheFirst) {
    kiv::data::Record definition;
    functionDefinition(definition);
    part()->setFunctionData(definition);
    // Discards the entries of the first definition, so the journal below starts with the second.
    takeOptionJournal();
    part()->setFunctionData(definition);
    const Journal journal = takeOptionJournal();
    // Needs at least five entries. They must all be removals of top-level nodes, before anything
    // is added; "f" gets no removal of its own ahead of them.
    const Journal removed(journal.begin(), journal.begin() + 5);
    EXPECT_EQ(removed, (Journal{"removeNode a%2Eb", "removeNode a#b", "removeNode a%252Eb",
                                "removeNode x", "removeNode x%#2"}));
    int count = -1;
    part()->childCount("", count);
    EXPECT_EQ(count, 5);
}

TEST_F(FunctionExplorer, OnlyFunctionsOpenAnything) {
    kiv::data::Record definition;
    functionDefinition(definition);
    part()->setFunctionData(definition);
    EXPECT_EQ(part()->activateNode("a%2Eb"), kiv::RESULT_OK);  // a folder
    // A missing node is answered like a folder, with RESULT_OK and nothing opened.
    EXPECT_EQ(part()->activateNode("missing"), kiv::RESULT_OK);

    kiv::data::Record other;
    // A root that is not a folder is accepted but gives no nodes, and the tree from before is
    // gone.
    other.setKeyword("other");
    takeOptionJournal();
    EXPECT_EQ(part()->setFunctionData(other), kiv::RESULT_OK);
    int count = -1;
    part()->childCount("", count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(part()->setFunctionDefine("no.such.define"), kiv::RESULT_NONE);
}

TEST_F(FunctionExplorer, NodesRenderTheirIconThenTheirName) {
    kiv::data::Record definition;
    functionDefinition(definition);
    part()->setFunctionData(definition);
    OwnedComponent render = makeOwned("kiv.tmktest.TreeNodeRender");
    OwnedComponent stranger = makeOwned("kiv.tmktest.Stranger");
    // Clears the entries made while the tree was built, leaving only those of rendering.
    takeOptionJournal();
    kiv::data::Variant unused;
    EXPECT_EQ(part()->renderNode("a%2Eb.f", unused, render.get()), kiv::RESULT_OK);
    EXPECT_EQ(part()->renderNode("missing", unused, render.get()), kiv::RESULT_OK);
    EXPECT_EQ(part()->renderNode("x", unused, stranger.get()), kiv::RESULT_OK);
    // Three calls answer RESULT_OK but only the first draws: a missing node and a component that
    // is no renderer are passed over.
    EXPECT_EQ(takeOptionJournal(), (Journal{"addImage icon.function", "addText f"}));
}

class FunctionView : public ::testing::Test {
protected:
    using E = kiv::projecttool::Edition1;
    using View = kiv::projecttool::FunctionViewImpl<E>;

    void SetUp() override { useProjectToolBundles(); }
    // Null when the component is missing or of another class, so tests assert on it first.
    static View* view(const OwnedComponent& component) {
        return dynamic_cast<View*>(component.get());
    }
};

TEST_F(FunctionView, StartsDockedMoveableAndNotCloseable) {
    OwnedComponent made = makeOwned(E::kFunctionView);
    ASSERT_NE(view(made), nullptr);
    kiv::data::Record out;
    kiv::Order order;
    // All five properties are read into the same record, each under its own key, and are checked
    // together afterwards.
    for (const char* name : {"DockArea", "Moveable", "Closeable", "Title", "IconId"}) {
        EXPECT_EQ(made->getProperty(name, out, order), kiv::RESULT_OK) << name;
    }
    // The starting values differ from the expected ones, so an unwritten value fails.
    int area = 0;
    bool moveable = false;
    bool closeable = true;
    EXPECT_TRUE(out.getValueByName("_dockArea", area));
    EXPECT_TRUE(out.getValueByName("_moveable", moveable));
    EXPECT_TRUE(out.getValueByName("_closeable", closeable));
    EXPECT_EQ(area, 3);
    EXPECT_TRUE(moveable);
    EXPECT_FALSE(closeable);

    // One record carries both values, and the property's name decides which key is taken from it.
    kiv::data::Record in;
    in.setValueByName("_moveable", false);
    in.setValueByName("_iconId", std::string("functions"));
    EXPECT_EQ(made->setProperty("Moveable", in, kiv::Order()), kiv::RESULT_OK);
    EXPECT_EQ(made->setProperty("IconId", in, kiv::Order()), kiv::RESULT_OK);
    EXPECT_EQ(made->setProperty("Closeable", in, kiv::Order()), kiv::RESULT_NO_PROPERTY);
    std::string icon;
    // Read through the view's own getters, to show that the settings reached the object.
    view(made)->isMoveable(moveable);
    view(made)->iconId(icon);
    EXPECT_FALSE(moveable);
    EXPECT_EQ(icon, "functions");
}

TEST_F(FunctionView, PassesDefinitionsToItsPart) {
    OwnedComponent made = makeOwned(E::kFunctionView);
    ASSERT_NE(view(made), nullptr);
    kiv::data::Record definition;
    functionDefinition(definition);
    EXPECT_EQ(view(made)->setFunctionData(definition), kiv::RESULT_NONE);  // no part yet
    EXPECT_EQ(view(made)->setFunctionDefine("no.such.define"), kiv::RESULT_NONE);

    OwnedComponent stranger = makeOwned("kiv.tmktest.Stranger");
    EXPECT_FALSE(made->installPlugToSlot("FunctionExplorerPart", stranger.get()));
    OwnedComponent first = makeOwned(E::kFunctionExplorerPart);
    OwnedComponent second = makeOwned(E::kFunctionExplorerPart);
    EXPECT_TRUE(made->installPlugToSlot("FunctionExplorerPart", first.get()));
    // Setting the part directly fills the same slot as installPlugToSlot, and it succeeds while
    // the slot is occupied.
    EXPECT_TRUE(view(made)->setFunctionPart(second.get()));  // replaces the first
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(made->getPlugs("functionexplorerpart", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{second.get()});
    EXPECT_EQ(view(made)->setFunctionData(definition), kiv::RESULT_OK);
    int count = -1;
    kiv::projecttool::IFunctionExplorerPart<E>::cast(second.get())->childCount("", count);
    EXPECT_EQ(count, 5);
    // The count still holds 5 from the call before, so 0 proves that the first part answered and
    // that it received no definition.
    kiv::projecttool::IFunctionExplorerPart<E>::cast(first.get())->childCount("", count);
    EXPECT_EQ(count, 0);
}

TEST_F(FunctionView, EachViewHasAKeyOfItsOwn) {
    OwnedComponent one = makeOwned(E::kFunctionView);
    OwnedComponent two = makeOwned(E::kFunctionView);
    ASSERT_NE(view(one), nullptr);
    ASSERT_NE(view(two), nullptr);
    const std::string& key = view(one)->partKey();
    // 36 characters of UUID text with its hyphens, plus the two braces, make 38.
    EXPECT_EQ(key.size(), 38u);  // a braced UUID
    EXPECT_EQ(key.front(), '{');
    EXPECT_EQ(key.back(), '}');
    EXPECT_NE(key, view(two)->partKey());
}

}  // namespace projecttooltest
