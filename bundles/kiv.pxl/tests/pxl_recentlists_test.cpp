// The recent lists: add, move to front, capacity, pruning of missing targets, and their place in
// the option record "kiv.pxl.option" (through the configuration and its text form).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "kiv.pxl/app/designeroptions.h"
#include "kiv.pxl/app/recentlists.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"

namespace {

using kiv::pxl::RecentLists;
using Kind = RecentLists::Kind;

// Puts entries into the recent lists and reads them back as urls in list order, newest first. Each
// kind of list is a record whose children hold a name, a url and, for files, a type. The storing
// test follows the path of saved options: lists into an option record, that record to text, the
// text into a second record, and from there into fresh lists.
std::vector<std::wstring> urls(const RecentLists& lists, Kind kind) {
    std::vector<std::wstring> out;
    const kiv::data::Record& list = lists.entries(kind);
    for (unsigned int i = 0; i < list.count(); ++i) {
        out.push_back(list.const_at(i).getValueByName("url").toWString());
    }
    return out;
}

TEST(RecentListsTest, AddPutsFirstMovesAnOldEntryAndKeepsTheCapacity) {
    RecentLists lists;
    EXPECT_TRUE(lists.isEmpty());
    lists.add(Kind::Projects, L"一", L"/p/1");
    lists.add(Kind::Projects, L"二", L"/p/2");
    lists.add(Kind::Files, L"画面", L":prj/a.pxl", L"pxl");
    EXPECT_FALSE(lists.isEmpty());
    EXPECT_EQ(urls(lists, Kind::Projects), (std::vector<std::wstring>{L"/p/2", L"/p/1"}));
    // The url identifies an entry. Adding /p/1 again moves it to the front under its new name, and
    // the list still has two entries.
    lists.add(Kind::Projects, L"一 again", L"/p/1");
    EXPECT_EQ(urls(lists, Kind::Projects), (std::vector<std::wstring>{L"/p/1", L"/p/2"}));
    EXPECT_EQ(lists.entries(Kind::Projects).const_at(0u).getValueByName("name").toWString(),
              L"一 again");
    const kiv::data::Record& file = lists.entries(Kind::Files).const_at(0u);
    EXPECT_EQ(file.getValueByName("type").toWString(), L"pxl");
    EXPECT_EQ(file.getValueByName("name").toWString(), L"画面");

    // Fifteen more adds push both /p entries out: with ten places, /q/14 down to /q/5 remain.
    for (int i = 0; i < 15; ++i) lists.add(Kind::Projects, L"n", L"/q/" + std::to_wstring(i));
    const std::vector<std::wstring> kept = urls(lists, Kind::Projects);
    ASSERT_EQ(kept.size(), RecentLists::kCapacity);
    EXPECT_EQ(kept.front(), L"/q/14");
    EXPECT_EQ(kept.back(), L"/q/5");
}

TEST(RecentListsTest, PruneDropsEntriesWhoseTargetIsGone) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.filePath("project")));
    QFile screen(root.filePath("a.pxl"));
    ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
    screen.close();
    // Lets the file entries below resolve into the temporary folder; the project entries use
    // absolute paths instead.
    kiv::appendResourceAlias(L"recenttest", root.path().toStdWString());

    RecentLists lists;
    lists.add(Kind::Projects, L"gone", root.filePath("gone").toStdWString());
    lists.add(Kind::Projects, L"kept", root.filePath("project").toStdWString());
    lists.add(Kind::Files, L"gone", L":recenttest/b.pxl", L"pxl");
    lists.add(Kind::Files, L"kept", L":recenttest/a.pxl", L"pxl");
    // The a.pxl that exists lies inside the alias folder and not above it, so this entry is
    // dropped too.
    lists.add(Kind::Files, L"outside", L":recenttest/../a.pxl", L"pxl");

    EXPECT_TRUE(lists.prune());
    EXPECT_EQ(urls(lists, Kind::Projects),
              std::vector<std::wstring>{root.filePath("project").toStdWString()});
    EXPECT_EQ(urls(lists, Kind::Files), std::vector<std::wstring>{L":recenttest/a.pxl"});
    // The result tells whether anything was dropped, so a second pass over the survivors gives
    // false.
    EXPECT_FALSE(lists.prune());
}

TEST(RecentListsTest, StoredAsTheValueResentOfTheOptionRecord) {
    RecentLists lists;
    lists.add(Kind::Projects, L"一", L"/p/1");
    lists.add(Kind::Files, L"画面", L":prj/a.pxl", L"pxl");
    kiv::data::Record option(kiv::pxl::DesignerOptions::kRecordName);
    // A value that is not the lists' own, to show at the end that storing leaves the rest of the
    // option record in place.
    option.setValueByName(kiv::pxl::DesignerOptions::kProjectRootKey, std::wstring(L"/root"));
    lists.store(option);

    // Through the text form the configuration file is written in.
    std::string text;
    ASSERT_TRUE(option.writeToString(text));
    kiv::data::Record back("x");
    ASSERT_TRUE(back.loadFromString(text)) << text;
    RecentLists loaded;
    loaded.load(back);
    EXPECT_EQ(urls(loaded, Kind::Projects), std::vector<std::wstring>{L"/p/1"});
    EXPECT_EQ(urls(loaded, Kind::Files), std::vector<std::wstring>{L":prj/a.pxl"});
    EXPECT_EQ(back.getValueByName("projectRootPath").toWString(), L"/root");

    RecentLists none;
    // Loading replaces and does not merge: an option record without lists clears the old entry.
    none.add(Kind::Projects, L"old", L"/old");
    none.load(kiv::data::Record("empty option"));
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
