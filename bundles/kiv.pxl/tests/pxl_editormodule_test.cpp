// An editor created by the workbench gets the open project and its document url only when it is
// an editor module of the designer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "file_testsupport.h"
#include "kiv.pxl/app/applicationimpl.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using pxltest::writeTextCreatingFolders;

using kiv::IComponent;
using kiv::data::Record;
using kiv::pxl::ApplicationImpl;
using kiv::pxl::callProcedure;
using pxltest::Owned;

// An editor whose features are `features`; it notes each url it is given.
std::string editorModule(const std::string& features, const std::string& slots) {
    // The text of a script module with the given features and slots filled in. Its setData keeps
    // the last url and a running count in one record, which the service "seen" hands out; the
    // other services only answer 3, so they leave no trace in that record.
    return R"(v0001t
editor{
  bool valid=true;
  string guid="pxltest.editor";
  moduledefine{
    features{ )" +
           features + R"( }
    plugslots{ )" +
           slots + R"( }
    services{ data{ string name="setData"; string key="#C"; }
              seen{ string name="seen"; string key=")x"; }
              url{ string name="setDocumentUrl"; string key="#C #x"; }
              create{ string name="createEditor"; string key=""; }
              save{ string name="save"; string key=""; } }
  }
  extend{ script{ string type="lua";
                  se{ setData{ string key="#C"; } seen{ string key=")x"; }
                      setDocumentUrl{ string key="#C #x"; } createEditor{ string key=""; }
                      save{ string key=""; } }
                  pl{ application{ string component="kiv.workbench.IApplication"; } } } }
  content{ components{ scene{ properties{ SceneSize{ int32 _width=200; int32 _height=100; } }
                              text{ string component="kiv.gui.Label"; } } } }
}
local kept = record.new('')
local calls = 0
function setData(m, url)
  calls = calls + 1
  kept.setWString('url', url)
  kept.setInt32('calls', calls)
  return 3
end
function seen(m, out) return 3, kept end
function setDocumentUrl(m, url, parameters) return 3 end
function createEditor(m) return 3 end
function save(m) return 3 end
)";
}

// Marks an editor for the workbench; both modules written by the fixture carry it, so it alone
// must not be enough to receive the project.
const char* const kEditorFeature = R"(e{ string name="kiv.workbench.feature.Editor"; })";
// The feature that sets a designer module apart from other editors; only the first module has it.
const char* const kModuleFeature = R"(m{ string name="kiv.pxl.feature.EditorModule"; })";
const char* const kProjectSlot = R"(p{ string name="Project"; })";

// Writes two script editors into a temporary library and makes an application with a test project.
// The tests create one of the editors and pass it to onEditorCreated by hand, as the workbench
// would.
class EditorModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::useBundles();
        pxltest::qtApplication();
        writeTextCreatingFolders(
            library.file("pxl/编辑器/模块/模块.jm"),
            editorModule(std::string(kEditorFeature) + " " + kModuleFeature, kProjectSlot));
        // Has the editor feature but neither the module feature nor a "Project" slot. It still has
        // setData, so a url passed to it by mistake would be counted.
        writeTextCreatingFolders(library.file("pxl/编辑器/其他/其他.jm"),
                                 editorModule(kEditorFeature, ""));
        // Needed before a test creates an editor, since the editors are named by ":lib/..." urls.
        kiv::appendResourceAlias(L"lib", kiv::toWString(library.path()));
        app = pxltest::makeApplication("kiv.pxltest.Project");
        ASSERT_NE(app, nullptr);
        // The owner takes over the application; app stays as a plain pointer for the calls and
        // must not be released separately.
        owned.reset(app);
    }

    static Owned editor(const wchar_t* url) {
        return Owned(kiv::createComponent(std::wstring(url), nullptr));
    }

    // How often the editor was given a url, 0 when never; the last url in `url`.
    static int seen(IComponent* editor, std::wstring& url) {
        // The record stays without keys until setData has run, and the lookups then leave calls at
        // 0 and url as it was.
        Record out;
        int calls = 0;
        callProcedure(editor, "seen", out);
        out.getValueByName("url", url);
        out.getValueByName("calls", calls);
        return calls;
    }

    // Returns the whole list, so the comparisons also catch a project plugged in twice.
    static std::vector<IComponent*> projectOf(IComponent* editor) {
        std::vector<IComponent*> plugs;
        editor->getPlugs("Project", plugs);
        return plugs;
    }

    // Declared before the application's owner and therefore destroyed after it, so the library
    // folder is still there while the application goes away.
    kivtest::TempDir library;
    ApplicationImpl* app = nullptr;
    Owned owned;
};

TEST_F(EditorModuleTest, AnEditorModuleGetsTheProjectAndItsUrlOnce) {
    // Without this check two null pointers could compare equal further down.
    ASSERT_NE(app->getProject(), nullptr);
    Owned module = editor(L":lib/pxl/编辑器/模块/模块.jm");
    ASSERT_NE(module, nullptr);
    // The workbench hands over a feature handle, not the component, so the application has to find
    // the module behind it.
    const kiv::Feature handle("kiv.workbench.feature.Editor", module.get());
    ASSERT_TRUE(handle.isValid());

    EXPECT_EQ(app->onEditorCreated(handle, L"/w/一号线/数据词典.tdic", Record("p")),
              kiv::RESULT_OK);
    EXPECT_EQ(projectOf(module.get()), std::vector<IComponent*>{app->getProject()});
    std::wstring url;
    // One call exactly: the url must reach the editor, and not a second time through another path.
    EXPECT_EQ(seen(module.get(), url), 1);
    EXPECT_EQ(url, L"/w/一号线/数据词典.tdic");
}

// A new editor without a document still needs its project, but calling setData with an empty url
// would count as a document given, so the count has to stay 0.
TEST_F(EditorModuleTest, AnEmptyUrlPlugsTheProjectWithoutSetData) {
    Owned module = editor(L":lib/pxl/编辑器/模块/模块.jm");
    ASSERT_NE(module, nullptr);
    const kiv::Feature handle("kiv.workbench.feature.Editor", module.get());

    EXPECT_EQ(app->onEditorCreated(handle, L"", Record("p")), kiv::RESULT_OK);
    EXPECT_EQ(projectOf(module.get()), std::vector<IComponent*>{app->getProject()});
    std::wstring url;
    EXPECT_EQ(seen(module.get(), url), 0);
}

// A foreign editor is no error: the answer is still RESULT_OK, but nothing is plugged and setData
// is not called.
TEST_F(EditorModuleTest, AnotherEditorGetsNeitherTheProjectNorTheUrl) {
    Owned other = editor(L":lib/pxl/编辑器/其他/其他.jm");
    ASSERT_NE(other, nullptr);
    const kiv::Feature handle("kiv.workbench.feature.Editor", other.get());
    ASSERT_TRUE(handle.isValid());

    EXPECT_EQ(app->onEditorCreated(handle, L"/w/a.txt", Record("p")), kiv::RESULT_OK);
    EXPECT_TRUE(projectOf(other.get()).empty());
    std::wstring url;
    EXPECT_EQ(seen(other.get(), url), 0);
}

}  // namespace
