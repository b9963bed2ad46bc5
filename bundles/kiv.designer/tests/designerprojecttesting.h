/*
 * Runs a project the test makes itself, with the user's part played by queued answers. SetUp
 * installs the scripted interaction, gives the manager a work folder that also joins the lib
 * alias, then makes the project and plugs the manager into it. addFolder and addModule queue a
 * name, let the project take it through its new-item dialog, and look the new node up in the
 * project's document. Nodes are addressed by index path, and the helpers read the document anew on
 * each call.
 */
#pragma once
// An application project made in the test binary against the real solution manager, with a
// scripted interaction: the new-item dialog's answers, the confirmations, the choosers and the
// editors that refuse to close.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "designermanagertesting.h"
#include "kiv.designer/project/jaskoprojectimpl.h"
#include "kiv.designer/project/projectinteraction.h"
#include "kiv/component/componentfactory.h"
#include "kiv/resources/resourcepath.h"

namespace designertest {

namespace fs = std::filesystem;

// A test sets the answers before it drives the project; the other fields collect what was asked,
// in order.
class ScriptedInteraction : public kiv::designer::ProjectInteraction {
public:
    bool runNewItemDialog(kiv::IComponent*, kiv::Component&, const std::wstring& title,
                          const kiv::data::Record& in, kiv::data::Record& out) override {
        journal.push_back("dialog(" + kiv::toString(title) + ")");
        // Kept before the cancel check, so a cancelled dialog still leaves its input here; each
        // run replaces the last.
        lastInput.copyFrom(in, true);
        if (names.empty()) return false;  // cancelled
        // One name serves one dialog: with "a" and "b" queued, the first gets "a", the second "b"
        // and a third is cancelled.
        out.setValueByName("name", names.front());
        names.pop_front();
        return true;
    }
    bool confirm(const std::wstring& title, const std::wstring& text) override {
        questions.push_back(title + L"|" + text);
        return confirmAnswer;
    }
    void warn(const std::wstring& title, const std::wstring& text) override {
        warnings.push_back(title + L"|" + text);
    }
    void information(const std::wstring& title, const std::wstring& text) override {
        informations.push_back(title + L"|" + text);
    }
    std::vector<std::wstring> chooseFiles(const std::wstring&, const std::wstring&,
                                          const std::wstring&) override {
        // Not used up, unlike the names: each call gets the same list.
        return files;
    }
    std::wstring chooseFolder(const std::wstring&, const std::wstring&) override { return folder; }
    bool closeEditor(kiv::IComponent*, kiv::IComponent*, const std::wstring&,
                     const std::wstring& url) override {
        // A refused url is not recorded, so closed lists just the editors that gave way.
        if (refusing.count(url) != 0) return false;
        closed.push_back(url);
        return true;
    }

    std::deque<std::wstring> names;
    bool confirmAnswer = true;
    std::vector<std::wstring> files;
    std::wstring folder;
    std::set<std::wstring> refusing;
    std::vector<std::wstring> closed;
    std::vector<std::wstring> questions;
    std::vector<std::wstring> warnings;
    std::vector<std::wstring> informations;
    // Separate from the manager fixture's journal: dialog entries do not appear in entries().
    std::vector<std::string> journal;
    kiv::data::Record lastInput;
};

class ProjectTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        kiv::designer::setProjectInteraction(&ui);
        work = dir.file("work");
        // The folder exists before the manager and the alias are given its path.
        fs::create_directories(work);
        std::wstring location = kiv::toWString(work);
        ASSERT_EQ(kiv::callProcedure(manager, "setWorkingLocation", location), kiv::RESULT_OK);
        kiv::appendResourceAlias(L"lib", location);
        project = makeProject();
        ASSERT_NE(project, nullptr);
    }
    void TearDown() override {
        // Released while the interaction and the manager they are plugged to are still there; left
        // to the fixture's destructor, they would outlive the base teardown. The project pointer
        // is not valid after this.
        projects.clear();
        kiv::designer::setProjectInteraction(nullptr);
        ManagerTest::TearDown();
    }

    kiv::designer::JaskoProjectImpl* makeProject() {
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.designer.JaskoProject");
        // EXPECT with a return, since the ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_NE(meta, nullptr);
        if (meta == nullptr) return nullptr;
        auto* made = new kiv::designer::JaskoProjectImpl(meta, nullptr);
        made->installPlugToSlot("ProjectManager", manager);
        // The list takes ownership; the returned pointer only borrows. Further calls add projects
        // on the same manager and leave the project field alone.
        projects.emplace_back(made);
        return made;
    }

    // Path "<work>/<relative>".
    std::string at(const std::string& relative) const { return work + "/" + relative; }
    // The reference is into the live document and the path is a position: a node inserted ahead of
    // "0.1" makes it "0.2", so take paths again after a change.
    const kiv::data::Record& node(const std::string& indexPath) const {
        return project->document().const_atIndexPath(indexPath);
    }
    std::wstring text(const std::string& indexPath, const char* key) const {
        // Stays empty when the node lacks the key.
        std::wstring value;
        node(indexPath).getValueByName(key, value);
        return value;
    }
    // The names of the children of the node, in order.
    std::vector<std::wstring> childNames(const std::string& indexPath) const {
        std::vector<std::wstring> names;
        const kiv::data::Record& parent = node(indexPath);
        for (unsigned int i = 0; i < parent.count(); ++i) {
            // Fresh for each child, so one without a name gives an empty entry and list positions
            // still match child positions.
            std::wstring name;
            parent.const_at(i).getValueByName("name", name);
            names.push_back(name);
        }
        return names;
    }
    // A folder created through the scripted dialog below the node; its index path.
    std::string addFolder(const std::string& parent, const std::wstring& name) {
        ui.names.push_back(name);
        kiv::data::Record out;
        EXPECT_EQ(project->createFolder(parent, out), kiv::RESULT_OK);
        // Searched by name because the new node need not be the last child.
        return findChild(parent, name);
    }
    std::string addModule(const std::string& parent, const std::wstring& name) {
        ui.names.push_back(name);
        kiv::data::Record out;
        EXPECT_EQ(project->createFile(L"jm", parent, out), kiv::RESULT_OK);
        // Compares the whole name: a child called "main.jm" is not found as "main", and the result
        // is then empty.
        return findChild(parent, name);
    }
    std::string findChild(const std::string& parent, const std::wstring& name) const {
        const std::vector<std::wstring> names = childNames(parent);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The first match wins: under "0" with children "src" and "main.jm", the latter gives
            // "0.1".
            if (names[i] == name) return parent + "." + std::to_string(i);
        }
        return std::string();
    }

    struct Releaser {
        // Needs no null check, as unique_ptr calls its deleter only for a pointer that is not
        // null.
        void operator()(kiv::IComponent* component) const { component->release(); }
    };
    ScriptedInteraction ui;
    std::string work;
    kiv::designer::JaskoProjectImpl* project = nullptr;
    std::vector<std::unique_ptr<kiv::IComponent, Releaser>> projects;
};

}  // namespace designertest
