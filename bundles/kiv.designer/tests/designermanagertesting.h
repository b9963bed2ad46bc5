/*
 * Drives the manager through procedures called by name, so a misspelt name or wrong argument shows
 * up only when a test runs. The configured class names are written in prepareBundles, and SetUp
 * then makes the journal, manager and view and plugs the view in. The doubles append their calls
 * to one shared list, which entries() copies out. SetUp empties that list last, so a test reads
 * only what its own steps caused.
 */
#pragma once
// The solution manager made by id against the test bundle's project, record view, workbench
// and dialog doubles, with one journal of what they were asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "designertesting.h"
#include "kiv/base/textutils.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/tempdir.h"

namespace designertest {

using Journal = std::vector<std::string>;

// The solution manager's configured classes: `projectClass` with the test bundle's workbench
// and dialogs.
inline void writeManagerClasses(const std::string& projectClass) {
    kiv::data::Record classes;
    classes.setValueByName("projectClass", projectClass);
    classes.setValueByName("workbenchClass", std::string("kiv.designertest.Workbench"));
    classes.setValueByName("dialogClass", std::string("kiv.designertest.DialogUtil"));
    kiv::writeConfig("kiv.designer.ProjectManager", classes);
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, the same as an empty file.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ManagerTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        qtApplication();
        useBundles();
        writeManagerClasses("kiv.designertest.Project");
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        journal = make("kiv.designertest.Journal");
        manager = make("kiv.designer.ProjectManager");
        view = make("kiv.designertest.RecordView");
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->installPlugToSlot("RecordView", view));
        // Drops what setting up and plugging made the doubles note.
        clearJournal();
    }

    Journal entries() {
        Journal out;
        kiv::callProcedure(journal, "entries", out);
        return out;
    }
    void clearJournal() { kiv::callProcedure(journal, "clear"); }
    // The entries that begin with the prefix.
    Journal entriesOf(const std::string& prefix) {
        Journal out;
        for (const std::string& entry : entries()) {
            // rfind from position 0 can match only at the start: "open(" takes "open(x)" but not
            // "openDocument(x)", while "open" takes both.
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
        }
        return out;
    }

    kiv::RESULT newSolution(const std::string& folder, const std::wstring& name) {
        std::wstring f = kiv::toWString(folder);
        std::wstring n = name;
        std::wstring message;
        return kiv::callProcedure(manager, "newSolution", f, n, message);
    }
    kiv::RESULT openSolution(const std::string& path, std::wstring* message = nullptr) {
        std::wstring p = kiv::toWString(path);
        std::wstring text;
        const kiv::RESULT result = kiv::callProcedure(manager, "openSolution", p, text);
        // Written on failure too, so the caller's old text is replaced, by an empty one if the
        // manager gave none.
        if (message != nullptr) *message = text;
        return result;
    }
    kiv::RESULT closeSolution() { return kiv::callProcedure(manager, "closeSolution"); }
    kiv::RESULT projectCall(const char* procedure, const std::wstring& argument,
                            std::wstring* message = nullptr) {
        std::wstring a = argument;
        std::wstring text;
        const kiv::RESULT result = kiv::callProcedure(manager, procedure, a, text);
        if (message != nullptr) *message = text;
        return result;
    }
    std::vector<std::wstring> resourceUrls(const std::wstring& type) {
        std::vector<std::wstring> urls;
        std::wstring t = type;
        kiv::callProcedure(manager, "getResourceUrls", t, urls);
        return urls;
    }
    kiv::IComponent* action(const std::string& id) {
        std::string name = id;
        // Stays null when the manager fills in no action for the id.
        kiv::IComponent* out = nullptr;
        kiv::callProcedure(manager, "getAction", name, out);
        return out;
    }
    // Runs a node command on the node at the index path.
    void runOn(const std::string& id, const std::string& oid) {
        kiv::IComponent* command = action(id);
        // Ends only this helper; the calling test goes on after the failure.
        ASSERT_NE(command, nullptr) << id;
        kiv::data::Record record;
        // The path goes in before runAction, which gets no argument of its own. "0.1" is the
        // second child of the first top node.
        record.setValueByName("oid", oid);
        kiv::callProcedure(command, "setRecord", record);
        kiv::callProcedure(command, "runAction");
    }
    bool enabled(const std::string& id) {
        // A call that fails reads as disabled.
        bool out = false;
        kiv::callProcedure(action(id), "getEnabled", out);
        return out;
    }
    bool expanded(const std::string& id) {
        std::string node = id;
        bool out = false;
        // The view double answers RESULT_NONE for a node it does not show, which the check keeps
        // apart from a folded one. Asking also makes the children of folded nodes above: "0.1.2"
        // opens up "0" and "0.1" for lookup, though they stay folded.
        EXPECT_EQ(kiv::callProcedure(view, "isExpanded", node, out), kiv::RESULT_OK) << id;
        return out;
    }

    kiv::IComponent* journal = nullptr;
    kiv::IComponent* manager = nullptr;
    kiv::IComponent* view = nullptr;
    kivtest::TempDir dir;
};

}  // namespace designertest
