/*
 * Tests a catalogue that answers auto-complete questions from bundle descriptions, feature files
 * and module templates on disk. A question is a dotted prefix plus the wanted kinds; the part
 * before the last '.' selects a node, whose children are appended to the caller's Record. Folder
 * names alone build the upper nodes, and a bundle's description is read once a question reaches
 * that bundle. The last tests cover the item tree on its own and a process-wide store of named
 * descriptions, where a name can be set once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/autocomplete.h"
#include "kiv/runtime/autocompletecatalogue.h"
#include "kivtest/runname.h"
#include "kivtest/tempdir.h"

using kiv::AutoCompleteCatalogue;
using kiv::AutoCompleteItem;
using kiv::data::Record;

namespace {

// Besides the entries that are expected back, this holds two that must be left out:
// kiv.gui.deep.Label lies a level too deep for a component, and kiv.gui.Short lacks the feature
// segment. The wide signal has its key as a wide string, which itemInfo reports as an empty key.
const char* const kGuiBundle =
    "<bundle>\n"
    " <componentdefines>\n"
    "  <c class..kiv_string=\"kiv.gui.Label\"/>\n"
    "  <c class..kiv_string=\"kiv.gui.deep.Label\"/>\n"
    " </componentdefines>\n"
    " <signals><Button>"
    "<clicked key..kiv_string=\"#l\" ps..kiv_string=\"pressed\"/>"
    "<wide key..kiv_wstring=\"#l\"/></Button></signals>\n"
    " <notifies><Value><changed key..kiv_string=\"#C\"/></Value></notifies>\n"
    " <features>\n"
    "  <f name..kiv_string=\"kiv.gui.feature.AutoComplete\"/>\n"
    "  <f name..kiv_string=\"kiv.gui.Short\"/>\n"
    " </features>\n"
    "</bundle>\n";

// Adds Extra beside the bundle's own AutoComplete under kiv.gui.feature, and a signal group below
// that same node.
const char* const kGuiFeatureFile =
    "<features>\n"
    " <features><f name..kiv_string=\"kiv.gui.feature.Extra\"/></features>\n"
    " <signals><Input><edited key..kiv_string=\"#C\"/></Input></signals>\n"
    "</features>\n";

// A program folder with one bundle, its feature file and module templates, and a search folder
// with a second bundle and more templates; the catalogue reads them through its own search set.
class AutoCompleteCatalogueTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the catalogue exists while its folders
    // are still empty. The tests work because scanning waits for the first question instead of
    // happening at construction.
    AutoCompleteCatalogueTest() {
        write("base/kiv.gui/bundle.xml", kGuiBundle);
        // Neither folder may become a bundle: kiv.gui.old has two dots and plain has none. A
        // bundle name has exactly one.
        makeFolder("base/kiv.gui.old");
        makeFolder("base/plain");
        write("base/featuredefines/kiv.gui.feature.xml", kGuiFeatureFile);
        // The name has no dotted bundle part, so it must not appear as a node.
        write("base/featuredefines/readme.xml", "<x/>");
        // The template scan ignores the case of the extension, so Pump.JM becomes m.valves.Pump.
        // Dots inside a name split it further: a.b.jm becomes m.a.b. The .txt file is skipped.
        write("base/templates/valves/Pump.JM", "");
        write("base/templates/a.b.jm", "");
        write("base/templates/notes.txt", "");
        write("search/kiv.net/bundle.xml",
              "<bundle><componentdefines><c class..kiv_string=\"kiv.net.TCPServer\"/>"
              "</componentdefines></bundle>");
        write("search/templates/valves/Gate.jm", "");
        paths.setBaseFolder(dir.wfile("base"));
        paths.appendPath(dir.wfile("search"), L"");
    }

    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = dir.file(relative);
        // An output stream does not create folders, so the parents have to exist first. The
        // temporary stream is closed at the end of its statement, which makes the text readable
        // straight away.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void makeFolder(const std::string& relative) const {
        std::filesystem::create_directories(dir.file(relative));
    }

    // Uses a new Record for each question. The previous condition lives in the caller's Record, so
    // a reused one could be answered with "same" and no entries.
    std::vector<std::string> complete(const std::string& prefix, const std::string& kinds) {
        Record out;
        catalogue.complete(prefix, kinds, out);
        return keywords(out);
    }
    static std::vector<std::string> keywords(const Record& out) {
        std::vector<std::string> list;
        for (unsigned int i = 0; i < out.count(); ++i) list.push_back(out.const_at(i).keyword());
        return list;
    }
    using Ids = std::vector<std::string>;

    kivtest::TempDir dir;
    kiv::ResourcePathSet paths;
    // Must stay declared after paths, which it is built from; members are initialised in
    // declaration order and destroyed in reverse.
    AutoCompleteCatalogue catalogue{paths};
};

}  // namespace

TEST_F(AutoCompleteCatalogueTest, APrefixWithoutDotListsTheRootWhateverTheKinds) {
    Record out;
    // An entry already present shows that answers are appended. The typed "k" does not filter: m
    // is listed as well, and narrowing the list is left to the caller.
    out.push("kept");
    ASSERT_TRUE(catalogue.complete("k", "signal", out));
    EXPECT_EQ(keywords(out), (Ids{"kept", "kiv", "m"}));
    EXPECT_EQ(out.getValueByName("condition").toString(), "");
    EXPECT_FALSE(out.getValueByName("same").toBool());
    // Two '.' make no bundle; three make a feature file node.
    const AutoCompleteItem& kiv = const_cast<AutoCompleteItem&>(catalogue.root()).child("kiv");
    EXPECT_EQ(const_cast<AutoCompleteItem&>(kiv).child("gui").flags(), AutoCompleteItem::Bundle);
    EXPECT_EQ(const_cast<AutoCompleteItem&>(kiv).findPath("gui.feature").flags(),
              AutoCompleteItem::FeatureFile);
    EXPECT_TRUE(const_cast<AutoCompleteItem&>(catalogue.root()).child("readme").isNil());
}

TEST_F(AutoCompleteCatalogueTest, OnePartListsNodesWithoutReadingDescriptions) {
    EXPECT_EQ(complete("kiv.", "signal"), (Ids{"kiv.gui", "kiv.net"}));
    AutoCompleteItem& root = const_cast<AutoCompleteItem&>(catalogue.root());
    // Listing kiv. needs just the folder names. Label is known from the description alone, so its
    // absence shows that the file was not read.
    EXPECT_TRUE(root.findPath("kiv.gui.Label").isNil());
}

TEST_F(AutoCompleteCatalogueTest, ABundlesDescriptionIsReadWhenAQuestionReachesIt) {
    // The condition is kiv.gui, and the "L" behind the last '.' does not filter. The feature node
    // is listed here and in the next question, although neither asks for features, while Label and
    // the signal and notify nodes depend on the kinds.
    EXPECT_EQ(complete("kiv.gui.L", "component"), (Ids{"kiv.gui.Label", "kiv.gui.feature"}));
    EXPECT_EQ(complete("kiv.gui.", "signal notify"),
              (Ids{"kiv.gui.feature", "kiv.gui.notify", "kiv.gui.signal"}));
    EXPECT_EQ(complete("kiv.gui.signal.Button.c", "signal"),
              (Ids{"kiv.gui.signal.Button.clicked", "kiv.gui.signal.Button.wide"}));
    // The path exists from the question before, but its entries are signals, so asking for
    // notifies gives nothing.
    EXPECT_EQ(complete("kiv.gui.signal.Button.c", "notify"), Ids{});
    // A feature question reads the feature file too.
    EXPECT_EQ(complete("kiv.gui.feature.", "feature"),
              (Ids{"kiv.gui.feature.AutoComplete", "kiv.gui.feature.Extra"}));
    EXPECT_EQ(complete("kiv.gui.feature.signal.Input.", "signal"),
              (Ids{"kiv.gui.feature.signal.Input.edited"}));
}

TEST_F(AutoCompleteCatalogueTest, TheSameConditionKeepsTheCallersList) {
    Record out;
    catalogue.complete("kiv.gui.L", "component", out);
    const unsigned int listed = out.count();
    ASSERT_GT(listed, 0u);
    // Both prefixes have the condition kiv.gui, since the text after the last '.' is not part of
    // it. The second call therefore adds nothing and sets "same", telling the caller that the list
    // it holds still applies.
    catalogue.complete("kiv.gui.Xyz", "component", out);
    EXPECT_EQ(out.count(), listed);
    EXPECT_TRUE(out.getValueByName("same").toBool());
    EXPECT_EQ(out.getValueByName("condition").toString(), "kiv.gui");

    catalogue.complete("kiv.gui.signal.", "signal", out);
    EXPECT_GT(out.count(), listed);  // appended, never cleared
    EXPECT_FALSE(out.getValueByName("same").toBool());
    EXPECT_EQ(out.getValueByName("condition").toString(), "kiv.gui.signal");
}

TEST_F(AutoCompleteCatalogueTest, ModuleTemplatesComeFromTheTemplateFolders) {
    EXPECT_EQ(complete("m.", "module"), (Ids{"m.a", "m.valves"}));
    // The base folder supplies Pump and the search folder Gate; folders of the same name merge
    // into one node. "P" does not hide Gate.
    EXPECT_EQ(complete("m.valves.P", "module"), (Ids{"m.valves.Gate", "m.valves.Pump"}));
    EXPECT_EQ(complete("m.a.", "module"), (Ids{"m.a.b"}));
    EXPECT_EQ(complete("m.valves.", "signal"), Ids{});
}

TEST_F(AutoCompleteCatalogueTest, SearchFoldersAddBundlesAndTemplates) {
    // This bundle exists in the search folder alone, so finding it proves that the appended path
    // is scanned along with the base folder.
    EXPECT_EQ(complete("kiv.net.", "component"), (Ids{"kiv.net.TCPServer"}));
    std::string type, key, ps;
    EXPECT_TRUE(catalogue.itemInfo("m.valves.Gate", type, key, ps));
    EXPECT_EQ(type, "module");
    EXPECT_TRUE(catalogue.itemInfo("kiv.net.TCPServer", type, key, ps));
    EXPECT_EQ(type, "component");
}

TEST_F(AutoCompleteCatalogueTest, ModulePathsAreCompletedAsFilesFirst) {
    paths.aliases().addAlias(L"tpl", dir.wfile("search/templates"), true);
    Record out;
    ASSERT_TRUE(catalogue.complete(":tpl/valves/G", "module", out));
    // The entry keeps the alias spelling the user typed, while the condition below is the real
    // folder on disk, converted to a narrow string.
    EXPECT_EQ(keywords(out), (Ids{":tpl/valves/Gate.jm"}));
    std::string folder;
    kiv::unicodeToAnsi(dir.wfile("search/templates/valves"), folder);
    EXPECT_EQ(out.getValueByName("condition").toString(), folder);
    // A prefix that names no folder falls back to the catalogue.
    EXPECT_EQ(complete("m.v", "module"), (Ids{"m.a", "m.valves"}));
}

TEST_F(AutoCompleteCatalogueTest, ItemInfoTellsTheKindKeyAndDescription) {
    struct Case {
        std::string id;
        bool found;
        std::string type;
        std::string key;
        std::string ps;
    };
    // Three outcomes are told apart by the preset values. An item with a kind sets type, key and
    // description. A plain node such as kiv.gui is found but leaves type alone, while its key and
    // description become empty. An unknown id leaves the three strings as they were.
    const std::vector<Case> cases = {
        {"kiv.gui.Label", true, "component", "", ""},
        {"kiv.gui.signal.Button.clicked", true, "signal", "#l", "pressed"},
        {"kiv.gui.signal.Button.wide", true, "signal", "", ""},
        {"kiv.gui.notify.Value.changed", true, "notify", "#C", ""},
        {"kiv.gui.feature.AutoComplete", true, "feature", "", ""},
        {"kiv.gui.feature.Extra", true, "feature", "", ""},
        {"m.valves.Pump", true, "module", "", ""},
        {"kiv.gui", true, "unchanged", "", ""},
        {"kiv.gui.signal", true, "unchanged", "", ""},
        {"kiv.gui.Short", false, "unchanged", "old", "old"},
        {"kiv.gui.deep", false, "unchanged", "old", "old"},
        {"kiv.nothing.X", false, "unchanged", "old", "old"},
    };
    for (const Case& c : cases) {
        std::string type = "unchanged";
        std::string key = "old";
        std::string ps = "old";
        EXPECT_EQ(catalogue.itemInfo(c.id, type, key, ps), c.found) << c.id;
        EXPECT_EQ(type, c.type) << c.id;
        EXPECT_EQ(key, c.key) << c.id;
        EXPECT_EQ(ps, c.ps) << c.id;
    }
}

TEST_F(AutoCompleteCatalogueTest, AResourceUrlIsAModuleWhenItNamesAnExistingJmFile) {
    paths.aliases().addAlias(L"dactemplates", dir.wfile("base/templates"), true);
    std::string type;
    std::string key = "old";
    std::string ps = "old";
    EXPECT_TRUE(catalogue.itemInfo(":dactemplates/a.b.jm", type, key, ps));
    EXPECT_EQ(type, "module");
    // For a file the type alone is set; key and description keep their old values, unlike for a
    // catalogue item.
    EXPECT_EQ(key, "old");
    type.clear();
    // The file exists, but this check is case-sensitive about the extension and refuses .JM,
    // although the template scan accepts the same file.
    EXPECT_FALSE(catalogue.itemInfo(":dactemplates/valves/Pump.JM", type, key, ps));
    EXPECT_FALSE(catalogue.itemInfo(":dactemplates/missing.jm", type, key, ps));
    EXPECT_FALSE(catalogue.itemInfo(":dactemplates/notes.txt", type, key, ps));
    EXPECT_EQ(type, "");
}

TEST_F(AutoCompleteCatalogueTest, ADescriptionIsReadAgainOnEveryQuestion) {
    EXPECT_EQ(complete("kiv.gui.L", "component"), (Ids{"kiv.gui.Label", "kiv.gui.feature"}));
    // Label is gone from the new text and Lamp is new. Reading merges into the existing nodes, so
    // the answer holds both.
    write("base/kiv.gui/bundle.xml",
          "<bundle><componentdefines><c class..kiv_string=\"kiv.gui.Lamp\"/>"
          "</componentdefines></bundle>");
    // New entries appear, removed ones stay.
    EXPECT_EQ(complete("kiv.gui.L", "component"),
              (Ids{"kiv.gui.Label", "kiv.gui.Lamp", "kiv.gui.feature"}));
}

TEST_F(AutoCompleteCatalogueTest, FolderNamesThatAreNoBundleNamesReadNothing) {
    // The single '.' is enough for a Bundle node, but the space keeps the description from being
    // read, so the node stays without children.
    write("base/bad name.x/bundle.xml", kGuiBundle);
    AutoCompleteCatalogue fresh(paths);
    Record out;
    fresh.complete("bad name.x.", "component", out);
    EXPECT_EQ(out.count(), 0u);
    AutoCompleteItem& root = const_cast<AutoCompleteItem&>(fresh.root());
    EXPECT_EQ(root.findPath("bad name.x").flags(), AutoCompleteItem::Bundle);
    EXPECT_TRUE(root.findPath("bad name.x").children().empty());
}

// The first questions arrive from several threads at once: one scan, the same answers.
TEST_F(AutoCompleteCatalogueTest, QuestionsFromSeveralThreadsSeeOneCatalogue) {
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    // Both vectors get their full size before the threads start, and a thread writes to its own
    // slot, so no lock is needed and nothing is reallocated. The slots are compared after the
    // joins.
    std::vector<Ids> lists(kThreads);
    std::vector<std::string> types(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &lists, &types] {
            for (int round = 0; round < 20; ++round) {
                Record out;
                catalogue.complete("kiv.gui.signal.Button.", "signal", out);
                lists[t] = keywords(out);
                std::string key, ps;
                catalogue.itemInfo("kiv.gui.notify.Value.changed", types[t], key, ps);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(lists[t], (Ids{"kiv.gui.signal.Button.clicked", "kiv.gui.signal.Button.wide"}));
        EXPECT_EQ(types[t], "notify");
    }
}

TEST(AutoCompleteItemTest, DottedPathsAndFullNames) {
    AutoCompleteItem root("", AutoCompleteItem::kDefaultFlags, nullptr);
    // obtainPath creates the missing nodes on its way, while findPath just looks and gives the nil
    // item when a segment is absent.
    AutoCompleteItem& leaf = root.obtainPath("a.b.c");
    EXPECT_EQ(leaf.fullName(), "a.b.c");
    EXPECT_EQ(&root.findPath("a.b.c"), &leaf);
    // A trailing '.' is dropped when creating, so this is the a.b node. findPath takes the same
    // text as a path with an empty last segment and finds nothing.
    EXPECT_EQ(&root.obtainPath("a.b."), &root.findPath("a.b"));
    EXPECT_TRUE(root.findPath("a.b.").isNil());
    EXPECT_TRUE(root.findPath("").isNil());
    EXPECT_TRUE(root.findPath("a.x.c").isNil());
    EXPECT_EQ(&root.obtainPath(""), &root);
    // A leading '.' belongs to the first segment.
    EXPECT_EQ(root.obtainPath(".hidden.x").fullName(), ".hidden.x");
    EXPECT_FALSE(root.child(".hidden").isNil());
    // The nil item never grows.
    EXPECT_TRUE(AutoCompleteItem::nil().obtainPath("a.b").isNil());
    // The nil item is shared by failed lookups, so a change to it would show up in unrelated code;
    // setFlags must have no effect.
    AutoCompleteItem::nil().setFlags(0);
    EXPECT_EQ(AutoCompleteItem::nil().flags(), AutoCompleteItem::kDefaultFlags);
    EXPECT_TRUE(AutoCompleteItem::nil().children().empty());
}

TEST(AutoCompleteStoreTest, NamedDescriptionsAreAddedOnceAndReadByPath) {
    kivtest::TempDir dir;
    std::filesystem::create_directories(dir.path());
    {
        std::ofstream(dir.file("api.xml")) << "<api><a><b Kind..kiv_string=\"table\"/></a></api>";
        std::ofstream(dir.file("other.xml")) << "<api><a><c/></a></api>";
    }
    // The catalogue keeps its names for the whole process: names of this run's own.
    const std::string api = kivtest::nameOfThisRun("dacapi");
    const std::string missing = kivtest::nameOfThisRun("dacmissing");
    ASSERT_TRUE(kiv::setScriptAutoCompleteInfo(api, dir.wfile("api.xml")));
    // The first file stays in force even though the second one is readable. Node c exists in the
    // second file alone, so the failed a.c lookup below shows that nothing was merged.
    EXPECT_FALSE(kiv::setScriptAutoCompleteInfo(api, dir.wfile("other.xml")));
    const Record& b = kiv::getScriptAutoCompleteInfo(api, "a.b");
    ASSERT_TRUE(b.isValid());
    EXPECT_EQ(b.getValueByName("kind").toString(), "table");  // property names lower-cased
    EXPECT_FALSE(kiv::getScriptAutoCompleteInfo(api, "a.c").isValid());

    // A name whose file is missing keeps its empty entry and is refused afterwards.
    EXPECT_FALSE(kiv::setScriptAutoCompleteInfo(missing, dir.wfile("none.xml")));
    // The failed attempt above has already taken the name, so even an existing file is now
    // refused. Callers must have the file in place before the first call.
    EXPECT_FALSE(kiv::setScriptAutoCompleteInfo(missing, dir.wfile("api.xml")));
}
