#pragma once
// The designer application made in the test binary with scripted dialogs: option answers,
// chosen files and dialog module answers the test queues, and a record of what was shown.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "designertesting.h"
#include "kiv.designer/application/designerapplicationimpl.h"
#include "kiv.designer/application/designerdialogs.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/tempdir.h"

namespace designertest {

class ScriptedDialogs : public kiv::designer::DesignerDialogs {
public:
    std::vector<std::string> shown;                     // "caption:text", messages and boxes
    std::deque<std::wstring> files;                     // empty: the file dialog is cancelled
    std::map<std::wstring, kiv::data::Record> answers;  // by module url; absent: cancelled
    std::vector<std::string> dialogs;                   // "title" of each dialog module run
    std::vector<std::string> folders;                   // folders handed to the desktop
    bool foldersOpen = true;                            // false: no opener took them
    std::vector<std::string> previews;
    int optionDialogs = 0;
    // Written as the option record by the option dialog when answerOptions is set.
    kiv::data::Record optionAnswer;
    bool answerOptions = false;

    void message(const std::wstring& caption, const std::wstring& text) override {
        shown.push_back(kiv::toString(caption) + ":" + kiv::toString(text));
    }
    void information(const std::wstring& caption, const std::wstring& text) override {
        shown.push_back("box " + kiv::toString(caption) + ":" + kiv::toString(text));
    }
    bool openFile(const std::wstring&, const std::wstring&, const std::wstring&,
                  std::wstring& path) override {
        if (files.empty()) return false;
        path = files.front();
        files.pop_front();
        return true;
    }
    bool runDialog(kiv::IComponent*, kiv::Component&, const std::wstring& url,
                   const std::wstring& title, bool, const kiv::data::Record&,
                   kiv::data::Record& out) override {
        dialogs.push_back(kiv::toString(title));
        const auto found = answers.find(url);
        if (found == answers.end()) return false;
        out.copyFrom(found->second, true);
        return true;
    }
    void showOptions(const std::wstring&) override {
        ++optionDialogs;
        if (answerOptions) kiv::writeConfig("kiv.designer.option", optionAnswer);
    }
    bool openFolder(const std::wstring& path) override {
        folders.push_back(kiv::toString(path));
        return foldersOpen;
    }
    void previewDocument(const std::wstring& url) override {
        previews.push_back(kiv::toString(url));
    }
};

// Writes the option record with the three locations below the folder.
inline void writeOptions(const kivtest::TempDir& dir) {
    kiv::data::Record option;
    option.setValueByName("ksln", dir.wfile("ksln"));
    option.setValueByName("kprj", dir.wfile("kprj"));
    option.setValueByName("cprj", dir.wfile("cprj"));
    kiv::writeConfig("kiv.designer.option", option);
}

// The debugger class the application's debug launch uses (config "debuggerClass"); a class no
// bundle provides leaves the launch to the program launcher alone.
inline void useDebuggerClass(const char* name) {
    kiv::data::Record classes;
    classes.setValueByName("debuggerClass", std::string(name));
    kiv::writeConfig("kiv.designer.DesignerApplication", classes);
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApplication();
        useBundles();
        kiv::designer::setDesignerDialogs(&dialogs);
        kiv::data::Record noRecent;
        kiv::writeConfig("atelix.recent", noRecent);
        // The solution manager makes its projects from the test bundle's double.
        kiv::data::Record classes;
        classes.setValueByName("projectClass", std::string("kiv.designertest.Project"));
        kiv::writeConfig("kiv.designer.ProjectManager", classes);
    }
    void TearDown() override {
        app.reset();
        kiv::designer::setDesignerDialogs(nullptr);
    }
    // The application, made here with the scripted dialogs.
    kiv::designer::DesignerApplicationImpl* start() {
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.designer.DesignerApplication");
        EXPECT_NE(meta, nullptr);
        if (meta == nullptr) return nullptr;
        app.reset(new kiv::designer::DesignerApplicationImpl(meta, nullptr));
        return app.get();
    }
    // Starts the application and makes the solution of the name below the folder's "ksln"
    // through the new-solution command; the command's result.
    kiv::RESULT startWithNewSolution(const std::wstring& name) {
        writeOptions(dir);
        if (start() == nullptr) return kiv::RESULT_NONE;
        kiv::data::Record answer;
        answer.setValueByName("name", name);
        answer.setValueByName("path", dir.wfile("ksln"));
        dialogs.answers[L":lib/atelix/工程管理视图/新建解决方案.jm"].copyFrom(answer, true);
        return run(kiv::designer::AppAction::NewSolution);
    }
    kiv::IComponent* own(kiv::designer::AppAction which) { return app->action(which); }
    bool enabled(kiv::designer::AppAction which) {
        bool out = false;
        kiv::callProcedure(own(which), "getEnabled", out);
        return out;
    }
    kiv::RESULT run(kiv::designer::AppAction which) {
        kiv::Feature feature("kiv.common.feature.Action", own(which));
        return app->onActionExec(feature);
    }

    struct Releaser {
        void operator()(kiv::IComponent* component) const {
            if (component != nullptr) component->release();
        }
    };
    ScriptedDialogs dialogs;
    kivtest::TempDir dir;
    std::unique_ptr<kiv::designer::DesignerApplicationImpl, Releaser> app;
};

}  // namespace designertest
