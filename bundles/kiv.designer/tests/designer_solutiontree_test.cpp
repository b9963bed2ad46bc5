// The solution tree's rules on their own: the node order, entered names, index paths inside
// projects, the fold state across moved projects, the debug action matrix and the companion
// files of a solution, and the nodes' icons.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "kiv.designer/designerpaths.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/solution/debugactionstates.h"
#include "kiv.designer/solution/dircompare.h"
#include "kiv.designer/solution/solutionfiles.h"
#include "kiv.designer/solution/solutiontree.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace {

using kiv::data::Record;
using namespace kiv::designer;

// Builds one child per pair in the given order, sorts them with DirCompare and returns the names
// in their new order. The expectations therefore check the order alone, not how the nodes are
// stored.
std::vector<std::string> sortedNames(const std::vector<std::pair<std::wstring, int>>& nodes) {
    Record parent("root");
    for (const auto& [name, type] : nodes) {
        setNodeFields(parent.push("n"), "n", name, L"", type, L"", L"");
    }
    DirCompare order;
    parent.sort(&order, true);
    std::vector<std::string> names;
    for (unsigned int i = 0; i < parent.count(); ++i) {
        std::wstring name;
        parent.const_at(i).getValueByName("name", name);
        // Narrows each wide character to one char, which keeps the text only for ASCII names. The
        // tests that call this helper use nothing else.
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}

// "z" comes first although its name is the greatest, because it is the only folder. Among the
// files "A" (0x41) precedes "ab" (0x61), so case is not folded, and "ab" precedes "abc" as its
// prefix.
TEST(DirCompare, FoldersFirstThenNamesByCodeUnitWithPrefixesFirst) {
    EXPECT_EQ(sortedNames({{L"b", FileNode},
                           {L"A", FileNode},
                           {L"z", FolderNode},
                           {L"ab", FileNode},
                           {L"abc", FileNode}}),
              (std::vector<std::string>{"z", "A", "ab", "abc", "b"}));
}

// The folder "zz" goes ahead of the solution node "a" and the project node "b", so the node type
// decides before the name does.
TEST(DirCompare, AFolderSortsBeforeASolutionNodeWhateverTheNames) {
    EXPECT_EQ(sortedNames({{L"a", SolutionNode}, {L"zz", FolderNode}, {L"b", ProjectNode}}),
              (std::vector<std::string>{"zz", "a", "b"}));
    DirCompare order;
    Record same("n");
    setNodeFields(same, "n", L"x", L"", FileNode, L"", L"");
    // A sort needs a strict order: a node must not come before itself, or equal nodes would each
    // claim to precede the other and the sort's result would be undefined.
    EXPECT_FALSE(order.compare(same, same));
}

// sortNodes changes the tree into what a recursive stable sort of a copy gives.
void expectSortedAsStableSortSorts(Record& tree) {
    // The expected tree is a deep copy taken before sortNodes touches the original, because both
    // sorts work in place.
    Record expected;
    expected.copyFrom(tree);
    DirCompare order;
    expected.sort(&order, true);
    // Refuses a tree that is already in order, since sortNodes could then do nothing and still
    // pass. As an ASSERT in a helper it leaves only the helper; the calling test goes on with its
    // unsorted tree.
    ASSERT_FALSE(Record::compare(tree, expected, true));
    sortNodes(tree);
    EXPECT_TRUE(Record::compare(tree, expected, true));
}

// Uses the same six entries on both levels, with "b" once as a folder and twice as a file, so the
// type has to separate equal names and the sort has to reach the children too.
TEST(DirCompare, SortingNodesGivesWhatARecursiveStableSortGives) {
    Record tree("root");
    const std::vector<std::pair<std::wstring, int>> level = {{L"b", FileNode},   {L"a", FolderNode},
                                                             {L"b", FolderNode}, {L"A", FileNode},
                                                             {L"b", FileNode},   {L"ab", FileNode}};
    for (const auto& [name, type] : level) {
        Record& node = tree.push("n");
        setNodeFields(node, "n", name, L"", type, L"", name);
        // Children in order already under some nodes, out of order under the others.
        for (const auto& [childName, childType] : level) {
            setNodeFields(node.push("c"), "c", childName + name, L"", childType, L"", childName);
        }
        // Only the two folders get their children sorted beforehand; the four files keep theirs in
        // push order. sortNodes thus meets both lists it can leave alone and lists it must change.
        if (type == FolderNode) {
            DirCompare order;
            node.sort(&order, false);
        }
    }
    expectSortedAsStableSortSorts(tree);
    // Not a mere match of contents: the order was changed.
    std::wstring firstName;
    // The first node pushed was the file "b". After the sort the folder "a" must lead, ahead of
    // the folder "b" and all files.
    tree.const_at(0).getValueByName("name", firstName);
    EXPECT_EQ(firstName, L"a");
}

// A long child list (merged, not only inserted) whose names are partly narrow texts.
TEST(DirCompare, SortingALongListReadsNamesOfEveryKind) {
    Record tree("root");
    // Counts down from 40, so that the list starts out of order. The name begins with i % 7, which
    // scatters neighbours: 40 gives "n5_40" and 39 gives "n4_39".
    for (int i = 40; i > 0; --i) {
        Record& node = tree.push("n");
        const std::wstring name = L"n" + std::to_wstring(i % 7) + L"_" + std::to_wstring(i);
        setNodeFields(node, "n", name, L"", i % 3 == 0 ? FolderNode : FileNode, L"", name);
        // Every second node has its name replaced by a narrow string, so comparisons run between
        // wide and narrow names. The text stays the same, and with it the expected order.
        if (i % 2 == 0) node.setValueByName("name", kiv::toString(name));
    }
    expectSortedAsStableSortSorts(tree);
    // Folders are the multiples of 3 and names starting with "n0" the multiples of 7, so 21 is the
    // only folder with that start up to 40 and must come first. Its name was not rewritten as
    // narrow, as 21 is odd; it is read into a narrow string here.
    std::string first;
    tree.const_at(0).getValueByName("name", first);
    EXPECT_EQ(first, "n0_21");
}

// Names that differ early, late, in surrogate pairs, above U+E000, beyond U+10FFFF, in a
// zero character, or not at all: the sort's ranks of their first characters keep DirCompare's
// order.
TEST(DirCompare, SortingNamesOfEveryLengthAndRangeKeepsTheOrder) {
    // Names with an embedded zero are built with an explicit length, because a plain literal would
    // end at the zero and turn into "ab". The values from 0x110000 up are no Unicode characters
    // and need a wchar_t of 32 bits to be kept as written.
    const std::wstring names[] = {L"",
                                  L"a",
                                  L"ab",
                                  L"abc",
                                  L"abcd",
                                  L"abce",
                                  L"abd",
                                  std::wstring(L"ab\0", 3),
                                  std::wstring(L"ab\0x", 4),
                                  L"\U0001F600",
                                  L"\U0001F601a",
                                  L"\uE000",
                                  L"\uFFFF",
                                  L"\uD7FF",
                                  std::wstring(1, static_cast<wchar_t>(0x110000)),
                                  std::wstring{static_cast<wchar_t>(0x11E000), L'b'},
                                  L"\uE000a",
                                  std::wstring(1, static_cast<wchar_t>(0x7FFFFFFF)),
                                  L"f1.jm",
                                  L"f10.jm",
                                  L"f2.jm"};
    Record tree("root");
    // Each name is added twice, in reverse order of the table. The round shifts the type: index 0
    // is a folder in round 0 and a file in round 1, index 3 the other way round, while index 1 is
    // a file both times. Equal names thus meet with equal and with different types.
    for (int round = 0; round < 2; ++round) {
        for (int i = static_cast<int>(std::size(names)) - 1; i >= 0; --i) {
            const int type = (i + round) % 4 == 0 ? FolderNode : FileNode;
            setNodeFields(tree.push("n"), "n", names[i], L"", type, L"", names[i]);
        }
    }
    expectSortedAsStableSortSorts(tree);
}

// Nodes whose keys are missing, held as other kinds, or have values named around them: the
// sort reads each child's keys as DirCompare reads them.
TEST(DirCompare, SortingReadsKeysAsTheOrderReadsThem) {
    Record tree("root");
    // Each entry makes one kind of node, and its label becomes the node's keyword. The lambdas
    // capture nothing, so they convert to the plain function pointer; a new kind has to take what
    // it needs from its arguments.
    const struct {
        const char* label;
        void (*make)(Record& node, int i);
    } kinds[] = {
        {"plain",
         [](Record& n, int i) {
             setNodeFields(n, "n", L"p" + std::to_wstring(i), L"", i % 2, L"", L"");
         }},
        {"noName", [](Record& n, int) { n.setValueByName("nodetype", 1); }},
        {"noNodeType",
         [](Record& n, int i) { n.setValueByName("name", L"t" + std::to_wstring(i)); }},
        {"typeAsText",
         [](Record& n, int i) {
             n.setValueByName("name", L"s" + std::to_wstring(i));
             // Holds the type as the text "0" or "1" instead of a number. The sort must treat it
             // just as DirCompare does when it reads the same value.
             n.setValueByName("nodetype", std::string(i % 2 == 0 ? "0" : "1"));
         }},
        {"valuesAroundTheKeys",
         [](Record& n, int i) {
             // The extra names lie close to the real keys: "n" is a prefix of "name", and
             // "nodetypes" is "nodetype" with one more letter. A lookup that matched only part of
             // a name would pick up one of these zeros.
             n.setValueByName("a", 0);
             n.setValueByName("n", 0);
             n.setValueByName("nodetypes", 0);
             n.setValueByName("nodetype", i % 3 == 0 ? 0 : 1);
             n.setValueByName("name", L"v" + std::to_wstring(i));
         }},
        {"folderWithValuesAfter",
         [](Record& n, int i) {
             // Has a type but no name, and its other values must not be taken for one. The thirty
             // nodes of this kind differ only in "z", so they show whether nodes with equal keys
             // keep their push order.
             n.setValueByName("nodetype", 0);
             n.setValueByName("nodetypez", L"zz");
             n.setValueByName("z", L"b" + std::to_wstring(i));
         }},
    };
    // Pushes one node of every kind per step, 180 in all, so that the kinds are mixed throughout
    // the list and get compared with each other rather than only with their own.
    for (int i = 30; i > 0; --i) {
        for (const auto& kind : kinds) kind.make(tree.push(kind.label), i);
    }
    expectSortedAsStableSortSorts(tree);
}

// Checks sortedPlace against a full sort. The siblings are already in order, as the search for a
// place requires, and the node's place must be where a stable sort moves it from the end of the
// list.
TEST(DirCompare, ANodeIsPlacedWhereSortingItAppendedPutsIt) {
    Record siblings("root");
    for (const auto& [name, type] : std::vector<std::pair<std::wstring, int>>{
             {L"b", FolderNode}, {L"d", FolderNode}, {L"b", FileNode}, {L"c", FileNode}}) {
        setNodeFields(siblings.push("n"), "n", name, L"", type, L"", name);
    }
    DirCompare order;
    for (const auto& [name, type] : std::vector<std::pair<std::wstring, int>>{{L"a", FolderNode},
                                                                              {L"b", FolderNode},
                                                                              {L"c", FolderNode},
                                                                              {L"z", FolderNode},
                                                                              {L"a", FileNode},
                                                                              {L"b", FileNode},
                                                                              {L"bb", FileNode},
                                                                              {L"z", FileNode}}) {
        Record node("new");
        setNodeFields(node, "new", name, L"", type, L"", L"new");
        Record sorted;
        sorted.copyFrom(siblings);
        // Appending matters for ties: a stable sort leaves the new node behind siblings that rank
        // equal. A second folder "b" therefore lands at 1, after the existing one at 0, and a
        // second file "b" at 3.
        sorted.push(node);
        sortNodes(sorted);
        int expected = -1;
        for (unsigned int i = 0; i < sorted.count(); ++i) {
            // The siblings have the keyword "n", so the keyword "new" finds the node again even
            // when its name and type equal those of a sibling.
            if (sorted.const_at(i).keyword() == "new") expected = static_cast<int>(i);
        }
        EXPECT_EQ(static_cast<int>(sortedPlace(siblings, node, order)), expected)
            << kiv::toString(name) << " " << type;
    }
}

// placeOfEqual has to find the one sibling that equals the node, not merely one that ranks the
// same. It gives the index, or -1 when there is none.
TEST(DirCompare, ANodeMadeInOrderIsFoundAmongTheSiblingsRankedWithIt) {
    Record siblings("root");
    // Two files named "b" rank alike; only the url tells them apart.
    for (const auto& [name, type, url] :
         std::vector<std::tuple<std::wstring, int, std::wstring>>{{L"a", FolderNode, L"a"},
                                                                  {L"a", FileNode, L"a1"},
                                                                  {L"b", FileNode, L"b1"},
                                                                  {L"b", FileNode, L"b2"},
                                                                  {L"c", FileNode, L"c1"}}) {
        setNodeFields(siblings.push("n"), "n", name, L"", type, L"", url);
    }
    struct Case {
        std::wstring name;
        int type;
        std::wstring url;
        int expected;
    };
    // The first five cases are the siblings themselves. Then "b3" ranks with both files "b" but
    // has neither url, the folder "a" carries the url of the file "a", and "z" carries the url of
    // "c"; a match in url alone, or in name and type alone, is not enough.
    const Case cases[] = {
        {L"a", FolderNode, L"a", 0},   {L"a", FileNode, L"a1", 1},  {L"b", FileNode, L"b1", 2},
        {L"b", FileNode, L"b2", 3},    {L"c", FileNode, L"c1", 4},  {L"b", FileNode, L"b3", -1},
        {L"a", FolderNode, L"a1", -1}, {L"z", FileNode, L"c1", -1},
    };
    DirCompare order;
    for (const Case& c : cases) {
        Record node("n");
        setNodeFields(node, "n", c.name, L"", c.type, L"", c.url);
        EXPECT_EQ(placeOfEqual(siblings, node, order), c.expected) << kiv::toString(c.url);
    }
    // With no siblings to search the answer is -1 as well, not index 0.
    EXPECT_EQ(placeOfEqual(Record("empty"), siblings.const_at(0u), order), -1);
}

TEST(DesignerPaths, OnlyOneNonEmptyPathSegmentIsAName) {
    // A dot inside a name is fine, as "a.b" shows, but ".", ".." and "x.." are refused. Both
    // slashes count as separators whatever the platform, and the control characters newline, tab
    // and 0x7f are refused too.
    const std::vector<std::pair<std::wstring, bool>> cases = {
        {L"demo", true}, {L"工程一", true}, {L"a.b", true},   {L"", false},
        {L".", false},   {L"..", false},    {L"a/b", false},  {L"a\\b", false},
        {L"x..", false}, {L"a\nb", false},  {L"a\tb", false}, {std::wstring(1, 0x7f), false},
    };
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(isSinglePathSegment(name), valid) << std::string(name.begin(), name.end());
    }
}

TEST(SolutionTree, IndexPathsMapIntoTheProjectsOwnTree) {
    struct Case {
        const char* path;
        bool valid;
        const char* project;
        const char* inside;
    };
    const Case cases[] = {
        {"0.2.1.4", true, "0.2", "0.1.4"},
        {"0.2", true, "0.2", "0"},
        {"0", false, "", ""},
        {"x.y", false, "", ""},
        {"0.1.a", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string project;
        std::string inside;
        ASSERT_EQ(splitNodePath(c.path, project, inside), c.valid) << c.path;
        // For a refused path only the return value counts; nothing is expected of the two output
        // strings.
        if (!c.valid) continue;
        EXPECT_EQ(project, c.project) << c.path;
        EXPECT_EQ(inside, c.inside) << c.path;
    }
}

// Fold entries are index paths, so they go stale when projects move. remapFoldStatus uses the two
// maps from project to index to find each entry's project and give it that project's new index,
// keeping the part below it.
TEST(SolutionTree, FoldEntriesFollowTheirProjectsAndDropWithThem) {
    const std::set<std::string> folded = {"0", "0.0", "0.0.1", "0.1.0", "0.2"};
    struct Case {
        const char* what;
        std::map<std::string, int> after;
        std::set<std::string> expected;
    };
    const std::map<std::string, int> before = {{"a", 0}, {"c", 1}, {"d", 2}};
    // With "b" inserted, "c" moves from 1 to 2, so "0.1.0" becomes "0.2.0" and "0.2" becomes
    // "0.3". With "a" removed its entries "0.0" and "0.0.1" go, and "0.1.0" becomes "0.0.0". The
    // solution's own entry "0" is in none of the results.
    const Case cases[] = {
        {"inserted before c",
         {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}},
         {"0.0", "0.0.1", "0.2.0", "0.3"}},
        {"inserted after d",
         {{"a", 0}, {"c", 1}, {"d", 2}, {"e", 3}},
         {"0.0", "0.0.1", "0.1.0", "0.2"}},
        {"a removed", {{"c", 0}, {"d", 1}}, {"0.0.0", "0.1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remapFoldStatus(folded, before, c.after), c.expected) << c.what;
    }
}

// Only file nodes count: the project and the folder also have the type "jm" but are left out. The
// type is matched with its case, so "JM" is not taken, and "a.jm" comes before "b.jm" because the
// folder holding it stands first in the tree.
TEST(SolutionTree, ResourceUrlsOfOneTypeInTreeOrderAreAppended) {
    Record tree("root");
    Record& solution = tree.push("klsn");
    setNodeFields(solution, "klsn", L"s", L"", SolutionNode, L"", L"/s.ksln");
    Record& project = solution.push("p");
    setNodeFields(project, "p", L"p", L"", ProjectNode, L"jm", L":lib/p/p.kprj");
    Record& folder = project.push("f");
    setNodeFields(folder, "f", L"f", L"", FolderNode, L"jm", L":lib/p/f");
    setNodeFields(folder.push("a"), "a", L"a", L"", FileNode, L"jm", L":lib/p/f/a.jm");
    setNodeFields(project.push("m"), "m", L"m", L"", FileNode, L"mdf", L":lib/p/m.mdf");
    setNodeFields(project.push("b"), "b", L"b", L"", FileNode, L"jm", L":lib/p/b.jm");
    setNodeFields(project.push("c"), "c", L"c", L"", FileNode, L"JM", L":lib/p/c.jm");
    // Starts with an entry in the list to show that the urls are added behind what the caller
    // already has, and that the list is not cleared.
    std::vector<std::wstring> urls = {L"kept"};
    collectResourceUrls(tree, L"jm", urls);
    EXPECT_EQ(urls, (std::vector<std::wstring>{L"kept", L":lib/p/f/a.jm", L":lib/p/b.jm"}));
}

TEST(DebugActions, EnabledStatesFollowTheSolutionAndTheDebugState) {
    struct Case {
        bool open;
        DebugState state;
        bool option, start, stop, stepping;
    };
    // Without an open solution everything is off, even in the Connected state. With one, start and
    // stop exclude each other: start is offered only while idle, stop from the request on, and
    // stepping only once connected.
    const Case cases[] = {
        {false, DebugState::Idle, false, false, false, false},
        {false, DebugState::Connected, false, false, false, false},
        {true, DebugState::Idle, true, true, false, false},
        {true, DebugState::Requested, true, false, true, false},
        {true, DebugState::Connected, true, false, true, true},
    };
    for (const Case& c : cases) {
        const DebugActionStates states = debugActionStates(c.open, c.state);
        // Names the failing case as the open flag and the number of the state, since the EXPECT
        // lines are the same for all cases.
        const std::string what =
            std::to_string(c.open) + "/" + std::to_string(static_cast<int>(c.state));
        EXPECT_EQ(states.option, c.option) << what;
        EXPECT_EQ(states.start, c.start) << what;
        EXPECT_EQ(states.stop, c.stop) << what;
        EXPECT_EQ(states.stepping, c.stepping) << what;
    }
}

// Only the last extension is cut off an opened solution's path, so "a.b.ksln" gives "a.b.kdbg" and
// not "a.kdbg". A new solution and the same one opened later must agree on all three paths, or its
// debug and options files would not be found again.
TEST(SolutionFiles, CompanionsShareTheCompleteBaseName) {
    const SolutionFiles made = newSolutionFiles(L"/w/s", L"a.b");
    EXPECT_EQ(made.solution, L"/w/s/a.b.ksln");
    EXPECT_EQ(made.debug, L"/w/s/a.b.kdbg");
    EXPECT_EQ(made.options, L"/w/s/a.b.ksuo");
    const SolutionFiles opened = openedSolutionFiles(L"/w/s/a.b.ksln");
    EXPECT_EQ(opened.solution, L"/w/s/a.b.ksln");
    EXPECT_EQ(opened.debug, L"/w/s/a.b.kdbg");
    EXPECT_EQ(opened.options, L"/w/s/a.b.ksuo");
}

// Starts from the record that resetSolutionRecord fills in and then builds one by hand. The
// keyword "Solution" with its exact case, a name and a "kslnurl" are all needed, and together they
// suffice.
TEST(SolutionFiles, OnlyAnExactSolutionKeywordWithNameAndUrlIsASolution) {
    Record good;
    resetSolutionRecord(good, L"s", L"/w/s.ksln");
    EXPECT_TRUE(isSolutionRecord(good));
    Record lower;
    lower.copyFrom(good);
    lower.setKeyword("solution");
    EXPECT_FALSE(isSolutionRecord(lower));
    Record bare("Solution");
    bare.setValueByName("name", std::wstring(L"s"));
    EXPECT_FALSE(isSolutionRecord(bare));
    bare.setValueByName("kslnurl", std::wstring(L"/w/s.ksln"));
    EXPECT_TRUE(isSolutionRecord(bare));
}

// The solution, project, folder and file nodes each show a 16 by 16 picture of the run tree.
TEST(SolutionTreeIcons, EveryNodeIconIsAPictureOfTheRunTree) {
    const std::wstring library = L":lib/";
    for (const std::wstring icon : {kSolutionIcon, kProjectIcon, kFolderIcon, kFileIcon}) {
        // The prefix is checked first because the next step cuts off that many characters; with
        // another prefix the rest would name some unrelated file.
        ASSERT_EQ(icon.compare(0, library.size(), library), 0) << kiv::toString(icon);
        const std::string file = std::string(KIV_RUN_DIR) + "/share/kivlib/" +
                                 kiv::toString(icon.substr(library.size()));
        const QImage picture(QString::fromStdString(file));
        // QImage reports no error by itself: a missing or unreadable file gives a null image of
        // size 0 by 0. The size check therefore covers both the presence and the format of the
        // picture.
        EXPECT_EQ(picture.size(), QSize(16, 16)) << file;
    }
}

}  // namespace

namespace {

// A project's own document: its root "p<n>" with a folder holding one file, after a sibling
// that stays in the document.
Record& addProjectDocument(Record& document, const std::string& id) {
    // The sibling takes index 0, so the root sits at index 1. The tests look for it there
    // afterwards, which shows that a root goes back to its old place and not just to the right
    // document. The returned reference points into the document, which has to outlive it.
    setNodeFields(document.push("before"), "before", L"before", L"", FileNode, L"", L"");
    Record& root = document.push(id);
    setNodeFields(root, id, kiv::toWString(id), L"", ProjectNode, L"",
                  L":lib/" + kiv::toWString(id));
    Record& folder = root.push("f");
    setNodeFields(folder, "f", L"f", L"", FolderNode, L"", L"");
    setNodeFields(folder.push("m"), "m", L"m.jm", L"", FileNode, L"jm", L":lib/m.jm");
    return root;
}

}  // namespace

// showWithProjectRoots lends the real project roots to the shown tree for the length of the
// callback. The test checks identity with "is" and content with "compare", since a copy would pass
// the second check but not the first.
TEST(SolutionTree, TheShownTreeHoldsTheProjectsOwnTreesAndGivesThemBack) {
    Record documentA("doc");
    Record documentB("doc");
    Record& rootA = addProjectDocument(documentA, "pa");
    Record& rootB = addProjectDocument(documentB, "pb");
    Record outline("root");
    Record& solution = outline.push("klsn");
    setNodeFields(solution, "klsn", L"s", L"", SolutionNode, L"", L"/s.ksln");
    // The outline has only bare nodes for the projects. Their keywords are the ids that rootOf is
    // asked for, and their order is the order in the shown tree.
    for (const char* id : {"pa", "gone", "pb"}) {
        setNodeFields(solution.push(id), id, kiv::toWString(id), L"", ProjectNode, L"", L"");
    }
    Record loose("pl");  // a root no tree holds, shown from a copy of its whole tree
    setNodeFields(loose, "pl", L"pl", L"", ProjectNode, L"", L":lib/pl");
    setNodeFields(loose.push("f"), "f", L"f", L"", FolderNode, L"", L"");
    auto rootOf = [&](const std::string& id) -> Record* {
        if (id == "pa") return &rootA;
        if (id == "pb") return &rootB;
        if (id == "gone") return &loose;
        return nullptr;
    };
    // Keeps a copy of the outline, to prove later that showing the projects did not change it.
    Record before;
    before.copyFrom(outline);
    int calls = 0;
    Record kept;
    kiv::data::RecordRef shownSolution;
    showWithProjectRoots(outline, rootOf, kept, [&](Record& shown) {
        ++calls;
        // Holds on to the shown solution node beyond the callback, as a view would that reads the
        // tree in place; it is looked at again after the roots have gone back.
        shownSolution = shown.const_at(0u);
        const Record& projects = shown.const_at(0u);
        // Inside the lambda an ASSERT ends only the lambda, so the test still checks afterwards
        // that everything was given back.
        ASSERT_EQ(projects.count(), 3u);
        EXPECT_TRUE(projects.const_at(0u).is(rootA));
        EXPECT_FALSE(projects.const_at(1u).is(loose));
        EXPECT_TRUE(Record::compare(projects.const_at(1u), loose));
        EXPECT_EQ(projects.const_at(1u).count(), 1u);
        EXPECT_TRUE(projects.const_at(2u).is(rootB));
        std::wstring name;
        // The path runs from the solution (0) through the third project "pb" (2) and its folder
        // (0) to the file (0), so the project's own subtree can be reached from the top of the
        // shown tree.
        shown.const_atIndexPath("0.2.0.0").getValueByName("name", name);
        EXPECT_EQ(name, L"m.jm");
        std::wstring url;
        projects.getValueByName("resourceurl", url);
        EXPECT_EQ(url, L"/s.ksln");
        // While shown, the root is really taken out of its document, where only the sibling
        // "before" remains. Code that reads the document during the callback does not find the
        // project there.
        EXPECT_EQ(documentA.count(), 1u);
    });
    EXPECT_EQ(calls, 1);
    // Back at index 1, behind the sibling, and the same record as before, so references such as
    // rootA stay good.
    EXPECT_TRUE(documentA.const_at(1u).is(rootA));
    EXPECT_TRUE(documentB.const_at(1u).is(rootB));
    EXPECT_EQ(rootA.count(), 1u);
    EXPECT_TRUE(Record::compare(outline, before));
    // The loose root was shown as a copy and never got a parent itself; its folder is still its
    // own.
    EXPECT_FALSE(loose.const_parent().isValid());
    EXPECT_EQ(loose.count(), 1u);
    // The top levels stay for a view that reads them in place, without the roots given back.
    ASSERT_TRUE(shownSolution.record().isValid());
    EXPECT_TRUE(shownSolution.record().is(kept.const_at(0u)));
    // The roots of "pa" and "pb" have left the kept tree again, so the one child still there is
    // the copy of the loose project.
    EXPECT_EQ(shownSolution.record().count(), 1u);
}

// The callback fails while the project root is out of its document. The exception must reach the
// caller, and the root must be put back on the way, or the document would lose the project.
TEST(SolutionTree, AProjectTreeComesBackWhenShowingThrows) {
    Record document("doc");
    Record& root = addProjectDocument(document, "pa");
    Record outline("root");
    Record& solution = outline.push("klsn");
    setNodeFields(solution.push("pa"), "pa", L"pa", L"", ProjectNode, L"", L"");
    Record kept;
    EXPECT_THROW(showWithProjectRoots(
                     outline, [&](const std::string&) { return &root; }, kept,
                     [](Record&) { throw std::runtime_error("view failed"); }),
                 std::runtime_error);
    // Stops the test when the root is missing, because the lines below index into its place.
    ASSERT_EQ(document.count(), 2u);
    EXPECT_TRUE(document.const_at(1u).is(root));
    // The path leads through the root at 1 and its folder to the file, so the subtree came back
    // whole along with the root.
    EXPECT_EQ(document.const_atIndexPath("1.0.0").keyword(), "m");
}

namespace {

// Random child lists with many equal keys told apart by a value after them, all ranked or with
// one unranked name.
TEST(DirCompare, RandomListsSortAsAStableSortDoes) {
    // A fixed seed makes every run draw the same lists, so a failing round can be repeated. An
    // additional draw anywhere changes all the lists after it.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The unsigned arithmetic wraps at 32 bits, which is well defined. The upper 16 bits are
        // used because the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    // The fourteen entries include "a" twice, and a list has up to 41 nodes, so equal names are
    // frequent.
    const std::wstring pool[] = {L"",       L"a",         L"a",    L"ab",
                                 L"abc",    L"abcd",      L"abce", L"B",
                                 L"b",      L"b.jm",      L"z",    std::wstring(L"a\0", 2),
                                 L"\uE000", L"\U0001F600"};
    for (int round = 0; round < 400; ++round) {
        Record tree("root");
        const unsigned count = 2 + next() % 40;
        const bool oneUnranked = round % 5 == 0;
        for (unsigned i = 0; i < count; ++i) {
            Record& node = tree.push("n");
            std::wstring name = pool[next() % std::size(pool)];
            // In every fifth round the middle node gets a character far above the Unicode range,
            // after its normal name was drawn. The draw still happens, so the sequence of random
            // numbers does not depend on the replacement.
            if (oneUnranked && i == count / 2)
                name = std::wstring(1, static_cast<wchar_t>(0x7FFFFFF0));
            // One node in four or so has type 0, about half have type 1 and the rest have no type
            // at all, so a missing type is compared with both.
            const int kind = next() % 4;
            if (kind == 3) {
                node.setValueByName("name", name);  // no nodetype
            } else {
                setNodeFields(node, "n", name, L"", kind == 0 ? 0 : 1, L"", L"");
            }
            // Records the push position. Nodes with the same name and type differ in this value,
            // so the comparison fails if the sort swaps them.
            node.setValueByName("zplace", static_cast<int>(i));
        }
        // Does not use expectSortedAsStableSortSorts, which refuses a list already in order; a
        // random list, above all one of two nodes, may well be.
        Record expected;
        expected.copyFrom(tree);
        DirCompare order;
        expected.sort(&order, true);
        sortNodes(tree);
        ASSERT_TRUE(Record::compare(tree, expected, true)) << round;
    }
}

}  // namespace
