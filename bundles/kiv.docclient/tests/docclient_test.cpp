// The preview dialog: a library document goes to the desktop's opener as a local file url; a
// missing document or one no viewer takes is said, an executable or a url climbing out of its
// folder is refused.

#include <gtest/gtest.h>

#include <QUrl>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kiv.docclient/previewdialogimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/programfile.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::docclient::PreviewDialogImpl;

class PreviewDialogTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        // The static runs the lambda once per process, so the path is not appended again for each
        // test.
        static const bool added = [] {
            const std::string run = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
            return true;
        }();
        (void)added;
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        std::filesystem::create_directories(dir.file("docs/help"));
        std::ofstream(dir.file("docs/help/guide.pdf")) << "%PDF-1.4\n";
        // Written with a helper of its own because openDocument() refuses by the executable flag,
        // not by the extension.
        ASSERT_TRUE(kivtest::writeProgramFile(dir.file("docs/help/tool.sh"), "#!/bin/sh\n"));
        // Lies next to docs, so ":docs/../outside.pdf" would name an existing file. Its refusal
        // therefore shows that climbing out is stopped, not that the file is absent.
        std::ofstream(dir.file("outside.pdf")) << "%PDF-1.4\n";
        kiv::appendResourceAlias(L"docs", dir.wfile("docs"));
        // Both functions capture the fixture and are stored in a static that outlives it, so
        // TearDown has to take them out again.
        PreviewDialogImpl::setDesktop(
            [this](const QUrl& file) {
                opened.push_back(file.toString().toStdString());
                return viewerFound;
            },
            [this](const std::wstring& caption, const std::wstring& text) {
                shown.push_back(kiv::toString(caption) + ":" + kiv::toString(text));
            });
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.docclient.PreviewDialog");
        ASSERT_NE(meta, nullptr);
        preview.reset(new PreviewDialogImpl(meta, nullptr));
    }
    void TearDown() override {
        preview.reset();
        PreviewDialogImpl::setDesktop(nullptr, nullptr);
        BundleComponentTest::TearDown();
    }

    // Components are given back through release(), so the unique_ptr must not delete them
    // directly.
    struct Releaser {
        void operator()(PreviewDialogImpl* component) const { component->release(); }
    };
    kivtest::TempDir dir;
    std::unique_ptr<PreviewDialogImpl, Releaser> preview;
    std::vector<std::string> opened;
    std::vector<std::string> shown;
    // What the replaced opener answers; false plays a desktop where nothing opens the document.
    bool viewerFound = true;
};

TEST_F(PreviewDialogTest, HandsALibraryDocumentToTheDesktopAsALocalFile) {
    EXPECT_EQ(preview->openDocument(L":docs/help/guide.pdf"), RESULT_OK);
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + dir.file("docs/help/guide.pdf")});
    EXPECT_TRUE(shown.empty());
}

// A desktop without a viewer for the document: the user is told where the document is.
TEST_F(PreviewDialogTest, ADocumentNoViewerOpensIsNamedInABox) {
    viewerFound = false;
    EXPECT_EQ(preview->openDocument(L":docs/help/guide.pdf"), RESULT_NONE);
    // The opener was asked before the message appeared, and the message names the resolved path,
    // not the url.
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + dir.file("docs/help/guide.pdf")});
    EXPECT_EQ(shown,
              std::vector<std::string>{"信息:未能打开文档：" + dir.file("docs/help/guide.pdf")});
}

TEST_F(PreviewDialogTest, RefusesWhatIsMissingExecutableOrOutsideItsFolder) {
    EXPECT_EQ(preview->openDocument(L":docs/help/none.pdf"), RESULT_NONE);
    EXPECT_EQ(preview->openDocument(L":docs/help/tool.sh"), RESULT_NONE);
    EXPECT_EQ(preview->openDocument(L":docs/../outside.pdf"), RESULT_NONE);
    // Three refusals give only two messages, because the executable is refused silently. Both
    // texts repeat the url as it was given.
    EXPECT_EQ(shown, (std::vector<std::string>{"错误:未找到文档:docs/help/none.pdf",
                                               "错误:未找到文档:docs/../outside.pdf"}));
    EXPECT_TRUE(opened.empty());
}

// No viewer took the document (no launcher installed): the user is told which one.

}  // namespace
