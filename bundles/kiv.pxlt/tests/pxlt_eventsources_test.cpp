// Event sources of the component document over a temporary library folder: the roots per host
// mode, a folder's entries with whole names, a drawing's signals and notifications, the
// component's own events with the built-in classes, and paths that list nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kiv.pxlt/ipxlutil.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/object/classdefine.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

// A drawing with two signals, one notification and no content. The int argument of s2 does not
// show in the listings, which carry event names only.
const char* const kEventDrawing =
    R"(r{ define{ singleton=false; signals{ s1{ } s2{ v{ type="int"; } } } notifies{ n1{ } } }
  content{ } })";

// Fixture with a document component and a small library tree. It redirects the process-wide "lib"
// alias, so SetUp and TearDown have to stay paired for later tests to see the alias they expect.
class EventSourcesTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        ASSERT_TRUE(library_.isValid());
        util = make("kiv.pxlt.PxlUtil");
        doc = make("kiv.pxlt.PXLFile");
        ASSERT_NE(doc, nullptr);
        // The library alias points into the temporary tree while the test runs.
        auto& aliases = kx::appInfo().resourceAliases;
        // The flag tells an alias that was absent from one that was present but empty, because
        // TearDown has to erase the first and restore the second.
        const auto kept = aliases.find(L"lib");
        hadLibrary_ = kept != aliases.end();
        if (hadLibrary_) keptLibrary_ = kept->second;
        // The alias names a subfolder of the temporary folder, not the folder itself. That leaves
        // "outside" as a real sibling which a path with ".." could reach.
        aliases[L"lib"] = library_.path().toStdWString() + L"/root";
        QDir root(library_.path());
        ASSERT_TRUE(root.mkpath("root/f"));
        // The dot in the folder name would be cut off by code that treats the name as a file name
        // with an extension.
        ASSERT_TRUE(root.mkpath("root/a.b"));
        ASSERT_TRUE(root.mkpath("outside"));
        writeDrawing("root/x.pxl", kEventDrawing);
        // It holds the same events as x.pxl, so a path that wrongly got out of the library would
        // list s1 and s2 instead of failing quietly.
        writeDrawing("outside/y.pxl", kEventDrawing);
        // A file that is no drawing, which the folder listing has to leave out. The QFile closes
        // when SetUp returns, so the text is on disk before a test runs.
        QFile readme(library_.path() + "/root/readme.txt");
        ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
        readme.write("text");
    }

    // The alias is put back before the temporary folder is removed, which happens later, when the
    // fixture's members are destroyed.
    void TearDown() override {
        auto& aliases = kx::appInfo().resourceAliases;
        if (hadLibrary_) {
            aliases[L"lib"] = keptLibrary_;
        } else {
            aliases.erase(L"lib");
        }
        PxltComponentTest::TearDown();
    }

    void writeDrawing(const QString& name, const char* text) {
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(text));
        ASSERT_TRUE(tree.save((library_.path() + "/" + name).toStdWString()));
    }

    // Calls listEventSources by name and returns the keywords of the answer in the order given.
    // Each call fills a fresh record, so nothing carries over. The optional result separates an
    // empty list that succeeded from a path that was not accepted.
    std::vector<std::string> list(const std::string& path, int kind, int* result = nullptr) {
        Record out("out");
        std::string asked = path;
        int askedKind = kind;
        const int answer = kivtest::call(doc, "listEventSources", asked, askedKind, out);
        if (result != nullptr) *result = answer;
        std::vector<std::string> keys;
        for (unsigned int i = 0; i < out.count(); ++i) keys.push_back(out.const_at(i).keyword());
        return keys;
    }

    // Used for folder listings only, whose order comes from the file system. Events are compared
    // unsorted because their order is part of the result.
    static std::vector<std::string> sorted(std::vector<std::string> keys) {
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    QTemporaryDir library_;
    bool hadLibrary_ = false;
    std::wstring keptLibrary_;
    IComponent* util = nullptr;
    IComponent* doc = nullptr;
};

TEST_F(EventSourcesTest, RootsFollowTheHostMode) {
    // Only mode 1 adds the project root. The map runs in ascending order, so mode 2 comes right
    // after it and shows that ":prj" disappears again, while 255 behaves like 0.
    const std::map<int, std::vector<std::string>> roots = {
        {0, {":lib"}}, {1, {":lib", ":prj"}}, {2, {":lib"}}, {255, {":lib"}}};
    for (const auto& [mode, expected] : roots) {
        kiv::pxlt::IPxlUtil::cast(util)->setAppType(mode);
        EXPECT_EQ(list(":", 6), expected) << "host mode " << mode;
    }
}

TEST_F(EventSourcesTest, AFolderListsSubFoldersByTheirWholeNameAndDrawings) {
    // Sub-folders appear without a trailing slash and drawings with their extension, all under the
    // full alias path. readme.txt is left out.
    EXPECT_EQ(sorted(list(":lib/", 6)),
              (std::vector<std::string>{":lib/a.b", ":lib/f", ":lib/x.pxl"}));
    int answer = 0;
    // A missing folder is an empty answer and not a failure.
    EXPECT_EQ(list(":lib/missing/", 6, &answer), std::vector<std::string>{});
    EXPECT_EQ(answer, RESULT_OK);
}

TEST_F(EventSourcesTest, PathsThatLeaveTheAliasFolderListNothing) {
    // The paths leave directly, leave through the existing folder f, name a drawing outside, and
    // use an unknown alias. For example, root/f/../../outside resolves to the real folder beside
    // root, so only a check on the resolved path stops it.
    for (const char* path :
         {":lib/../", ":lib/f/../../outside/", ":lib/../outside/y.pxl@", ":nowhere/"}) {
        int answer = 0;
        EXPECT_EQ(list(path, 6, &answer), std::vector<std::string>{}) << path;
        EXPECT_EQ(answer, RESULT_OK) << path;
    }
}

TEST_F(EventSourcesTest, ADrawingListsItsEventsOfTheAskedKind) {
    // The number chooses the group of events: 6 lists the signals and 7 the notifications, each as
    // the drawing's path, "@" and the name. Kind 5 matches nothing in this drawing.
    EXPECT_EQ(list(":lib/x.pxl@", 6), (std::vector<std::string>{":lib/x.pxl@s1", ":lib/x.pxl@s2"}));
    EXPECT_EQ(list(":lib/x.pxl@", 7), std::vector<std::string>{":lib/x.pxl@n1"});
    EXPECT_EQ(list(":lib/x.pxl@", 5), std::vector<std::string>{});
    EXPECT_EQ(list(":lib/nothing.pxl@", 6), std::vector<std::string>{});
}

TEST_F(EventSourcesTest, TheComponentListsItsOwnEventsThenTheBuiltInClasses) {
    // The expected classes come from kx itself, so the test follows the built-in table when
    // classes are added to it.
    kx::Data builtins;
    kx::getAllEventTypeOfBuildInObject(builtins);
    ASSERT_GT(builtins.count(), 0);
    std::vector<std::string> classes;
    std::string withSignals;
    for (int i = 0; i < builtins.count(); ++i) {
        classes.push_back("." + builtins.const_at(i).keyword());
        // Takes the first class with at least one signal, since a class without any would make the
        // later listing of its events trivially empty.
        if (withSignals.empty() && builtins.const_at(i).const_at("signal").count() > 0) {
            withSignals = builtins.const_at(i).keyword();
        }
    }
    // Without a file even the built-in classes are held back, although they do not depend on the
    // drawing.
    EXPECT_EQ(list(".", 7), std::vector<std::string>{}) << "no file yet: nothing";
    std::wstring own = (library_.path() + "/root/x.pxl").toStdWString();
    ASSERT_EQ(kivtest::call(doc, "setFileUrl", own), RESULT_OK);
    // The component's own events come first and the classes follow in table order. Both start with
    // "." because they are relative to the component and need no library path.
    std::vector<std::string> notifies = {".n1"};
    notifies.insert(notifies.end(), classes.begin(), classes.end());
    EXPECT_EQ(list(".", 7), notifies);
    std::vector<std::string> signals = {".s1", ".s2"};
    signals.insert(signals.end(), classes.begin(), classes.end());
    EXPECT_EQ(list(".", 6), signals);
    // The drawing has no events of kind 3, yet all classes are still listed, so the kind filters
    // the component's own events but not the classes.
    EXPECT_EQ(list(".", 3), classes);

    ASSERT_FALSE(withSignals.empty());
    const kx::Data& names = builtins.const_at(withSignals).const_at("signal");
    std::vector<std::string> expected;
    for (int i = 0; i < names.count(); ++i) {
        // A built-in event is written as ".", the class, "@" and the signal name, in the order of
        // the class's own table.
        expected.push_back("." + withSignals + "@" + names.const_at(i).keyword());
    }
    EXPECT_EQ(list("." + withSignals + "@", 6), expected);
    EXPECT_EQ(list(".nosuchclass@", 6), std::vector<std::string>{});
    // Malformed or incomplete paths give an empty list with RESULT_OK. Only the empty path below
    // is answered with RESULT_NONE.
    for (const char* nothing : {"..", ".abc", "abc", ".@"}) {
        int answer = 0;
        EXPECT_EQ(list(nothing, 6, &answer), std::vector<std::string>{}) << nothing;
        EXPECT_EQ(answer, RESULT_OK);
    }
    // Starts at the opposite of the expected value, so the check passes only if the call really
    // answered.
    int empty = RESULT_OK;
    list("", 6, &empty);
    EXPECT_EQ(empty, RESULT_NONE);
}

TEST_F(EventSourcesTest, AnswersAppendToTheRecordGiven) {
    Record out("out");
    std::string path = ":lib/x.pxl@";
    int kind = 7;
    kivtest::call(doc, "listEventSources", path, kind, out);
    kivtest::call(doc, "listEventSources", path, kind, out);
    // Each call adds the single notification n1, so two calls give 1 + 1 = 2 entries with the same
    // keyword. The record is neither cleared nor searched for duplicates, and a caller that reuses
    // one has to clear it.
    EXPECT_EQ(out.count(), 2u);
}

}  // namespace
