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
#include "projecttool/functionexplorerpart.h"
#include "projecttool_optionsuite.h"

namespace projecttooltest {

// folder "root" { folder "a.b" { function "f" }, function "a#b", function "a%2Eb",
// function "x", function "x" }
inline void functionDefinition(kiv::data::Record& root) {
    root.setKeyword("folder");
    root.setValueByName("name", std::wstring(L"root"));
    auto add = [](kiv::data::Record& parent, const char* kind, const wchar_t* name) -> kiv::data::Record& {
        kiv::data::Record& child = parent.push(kind);
        child.setValueByName("name", std::wstring(name));
        child.setValueByName("icon", std::string("icon.") + kind);
        if (std::string(kind) == "function") {
            child.setValueByName("module", std::wstring(L":lib/") + name + L".jm");
        }
        return child;
    };
    add(root, "function", L"a#b");
    add(root, "function", L"a%2Eb");
    kiv::data::Record& folder = add(root, "folder", L"a.b");
    add(folder, "function", L"f");
    add(root, "function", L"x");
    add(root, "function", L"x").setValueByName("extra", 7);
}

class FunctionExplorer : public ::testing::Test {
protected:
    using Part = kiv::projecttool::IFunctionExplorerPart<kiv::projecttool::Edition1>;

    void SetUp() override {
        useProjectToolBundles();
        takeOptionJournal();
        handler_ = makeOwned("kiv.tmktest.NodeHandler");
        part_ = makeOwned("kiv.tmk.FunctionExplorerPart");
        ASSERT_NE(part(), nullptr);
        ASSERT_TRUE(part()->setNodeHandler(handler_.get()));
        EXPECT_EQ(part()->nodeHandler(), handler_.get());
    }
    void TearDown() override {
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
    takeOptionJournal();
    part()->setFunctionData(definition);
    const Journal journal = takeOptionJournal();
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
    EXPECT_EQ(part()->activateNode("missing"), kiv::RESULT_OK);

    kiv::data::Record other;
    other.setKeyword("other");
    takeOptionJournal();
    EXPECT_EQ(part()->setFunctionData(other), kiv::RESULT_OK);
    int count = -1;
    part()->childCount("", count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(part()->setFunctionDefine("no.such.define"), kiv::RESULT_NONE);
}

}  // namespace projecttooltest
