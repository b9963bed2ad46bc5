// The preview widget's previewers by extension: the extension rule, reuse (never for ".pdf"),
// the two kinds of previewer, and auto delete only of a file it issued, opened and saw loaded.

#include <gtest/gtest.h>

#include <QFile>
#include <QLayout>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/signals.h"

namespace {

namespace gui = kiv::gui;
using guitest::Made;

// Drives a preview widget with two registered kinds of previewer, a module for ".ui" and a widget
// for ".pdf". The previewers write their calls to log_, which also hands out the latest previewer
// and lets a test report a load in its place. In these tests 3 is the answer of a call that worked
// and 0 of one that did not.
class GuiPreviewers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(preview()->registerPreviewer(L".ui", "kiv.guitest.ModulePreviewer"), 3);
        ASSERT_EQ(preview()->registerPreviewer(L".pdf", "kiv.guitest.WidgetPreviewer"), 3);
        // Drains the log, so the first look in a test body starts from no calls and a count of 0.
        take();
    }
    gui::IPreviewWidget* preview() { return gui::IPreviewWidget::cast(preview_.get()); }
    // Null as long as no previewer has been made, which is how a test sees that a refused open
    // created none.
    kiv::IComponent* previewer() {
        kiv::IComponent* latest = nullptr;
        guitest::call(log_.get(), "latest", {&latest});
        return latest;
    }
    // The previewers' calls and how many were made since the last look.
    std::vector<std::string> take(int* made = nullptr) {
        // Taking empties the log: a caller that polls must add up what it gets, or earlier calls
        // and counts are lost.
        std::vector<std::string> calls;
        int count = 0;
        guitest::call(log_.get(), "take", {&calls, &count});
        if (made != nullptr) *made = count;
        return calls;
    }
    void report(const std::wstring& path, bool flag) {
        std::wstring loaded = path;
        guitest::call(log_.get(), "report", {&loaded, &flag});
    }
    // A file the widget issued, written.
    std::wstring issuedFile(const wchar_t* suffix) {
        // Opening for writing creates the file, left empty, and the QFile closes it when it goes
        // out of scope. An empty path means that issuing or creating failed, so callers check for
        // it first.
        std::wstring path;
        if (preview()->issueTemporaryFile(suffix, path) != 3) return std::wstring();
        QFile file(QString::fromStdWString(path));
        if (!file.open(QIODevice::WriteOnly)) return std::wstring();
        return path;
    }

    // Declared first because members are built in order: the application has to exist before the
    // widget below is made.
    kiv::IComponent* application_ = guitest::application();
    Made preview_{"kiv.gui.PreviewWidget"};
    Made log_{"kiv.guitest.PreviewLog"};
};

// The extension runs from the last "." after the last "/" and is looked up in lower case; a
// leading dot or one in a folder name gives none.
TEST_F(GuiPreviewers, TheExtensionIsTheLastDotAfterTheLastSlashInLowerCase) {
    // In "a.b/c" the last dot comes before the slash, so there is no extension. ".x" has its dot
    // at the very start of the path and gives none either, but in "dir/.hidden" the dot stands
    // further in and ".hidden" is found.
    const struct {
        const wchar_t* path;
        const wchar_t* registered;
        int result;
    } cases[] = {
        {L"a.b/c", L".b/c", 0},       {L".x", L".x", 0},
        {L"X.PDF", L".pdf", 3},       {L"/d/e.f/g.Ui", L".ui", 3},
        {L"noext", L"noext", 0},      {L"a.tar.gz", L".gz", 3},
        {L"a.tar.gz", L".tar.gz", 0}, {L"dir/.hidden", L".hidden", 3},
    };
    for (const auto& c : cases) {
        // A fresh widget per row keeps registrations apart: with ".gz" left over from the row
        // before, "a.tar.gz" would open in the ".tar.gz" row too.
        Made fresh("kiv.gui.PreviewWidget");
        auto* widget = gui::IPreviewWidget::cast(fresh.get());
        ASSERT_EQ(widget->registerPreviewer(c.registered, "kiv.guitest.WidgetPreviewer"), 3);
        EXPECT_EQ(widget->open(c.path), c.result) << c.path;
    }
}

TEST_F(GuiPreviewers, RegistrationKeysAreExact) {
    EXPECT_EQ(preview()->registerPreviewer(L"", "kiv.guitest.ModulePreviewer"), 0);
    EXPECT_EQ(preview()->isRegistered(L".ui"), 3);
    EXPECT_EQ(preview()->isRegistered(L".UI"), 0);
    // The key is stored as written, and since open lowers the extension to ".txt", this
    // registration can be queried but never reached by opening a file.
    ASSERT_EQ(preview()->registerPreviewer(L".TXT", "kiv.guitest.ModulePreviewer"), 3);
    EXPECT_EQ(preview()->isRegistered(L".TXT"), 3);
    EXPECT_EQ(preview()->open(L"a.TXT"), 0) << "open looks for \".txt\"";
    EXPECT_EQ(preview()->open(L"a.b/c"), 0);
    EXPECT_EQ(previewer(), nullptr);
}

TEST_F(GuiPreviewers, ADocumentOfTheSameExtensionReusesThePreviewer) {
    ASSERT_EQ(preview()->open(L"/f/one.ui"), 3);
    ASSERT_NE(previewer(), nullptr);
    std::vector<std::string> first;
    // The first document reaches a new previewer at a later turn of the event loop, so the test
    // has to wait. The guard keeps the first non-empty result, since another take would return an
    // empty list.
    EXPECT_TRUE(guitest::waitUntil([&] {
        if (first.empty()) first = take();
        return !first.empty();
    }));
    EXPECT_EQ(first, std::vector<std::string>{"openDocument /f/one.ui"});
    // The existing previewer is called within open itself, hence no wait here. The extension is
    // lowered for the lookup only; the path arrives as "/f/two.UI".
    ASSERT_EQ(preview()->open(L"/f/two.UI"), 3);
    int made = 0;
    EXPECT_EQ(take(&made), std::vector<std::string>{"openDocument /f/two.UI"});
    EXPECT_EQ(made, 0) << "no second previewer";

    // The module's UI view shows in run mode inside the preview widget.
    kiv::IComponent* scene = previewer()->getPlug("scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(guitest::readOne(scene, "Mode", "_mode").toInt32(), 0);
    QWidget* frame = guitest::qtWidget(preview_.get());
    EXPECT_EQ(guitest::qtWidget(scene)->parentWidget(), frame);
}

TEST_F(GuiPreviewers, EveryPdfGetsANewPreviewerOpenedAtTheNextTurn) {
    ASSERT_EQ(preview()->open(L"a.pdf"), 3);
    ASSERT_EQ(preview()->open(L"b.pdf"), 3);
    int made = 0;
    std::vector<std::string> calls;
    // Each take resets the log, so calls and counts are summed over the rounds. The wait ends at
    // the first call heard, when both previewers have been made but b.pdf has not been opened.
    EXPECT_TRUE(guitest::waitUntil([&] {
        int more = 0;
        for (const std::string& call : take(&more)) calls.push_back(call);
        made += more;
        return !calls.empty();
    }));
    EXPECT_EQ(made, 2);
    // One turn opens only the first path queued, with the previewer shown then.
    EXPECT_EQ(calls, std::vector<std::string>{"openDocument a.pdf"});
}

TEST_F(GuiPreviewers, AutoDeleteKeepsTheFileOfAFailedLoadAndPassesTheReportOn) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(preview_.get(), spy.get(), {gui::kPreviewLoadedSignal}));
    ASSERT_EQ(preview()->setAutoDelect(true), 3);
    const std::wstring file = issuedFile(L".pdf");
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(preview()->open(file), 3);
    // A failed load sends the signal and keeps the file. The widget doesn't forget the file
    // either: the successful report that follows still deletes it, this time without a second
    // record.
    report(file, false);
    EXPECT_TRUE(QFile::exists(QString::fromStdWString(file)));
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
    report(file, true);
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(file)));
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u) << "a deletion sends nothing";
}

TEST_F(GuiPreviewers, AutoDeleteLeavesAFileItDidNotOpen) {
    ASSERT_EQ(preview()->setAutoDelect(true), 3);
    // Two ways to miss the conditions: other was issued but not opened, and mine.pdf below is
    // opened but was not issued. Both are reported as loaded and both must survive.
    const std::wstring opened = issuedFile(L".pdf");
    const std::wstring other = issuedFile(L".pdf");
    ASSERT_EQ(preview()->open(opened), 3);
    report(other, true);
    EXPECT_TRUE(QFile::exists(QString::fromStdWString(other)));
    QTemporaryDir dir;
    const QString foreign = dir.filePath("mine.pdf");
    {
        // The inner scope closes the file before the widget opens it. The temporary directory
        // removes it when the test ends.
        QFile out(foreign);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(preview()->open(foreign.toStdWString()), 3);
    report(foreign.toStdWString(), true);
    EXPECT_TRUE(QFile::exists(foreign));
}

}  // namespace
