/*
 * Tests the translation tables: language files are written as records, loaded, and then queried by
 * section and source text. A text without an entry comes back unchanged, which the tests use to
 * tell a miss from a hit. Loading replaces the current tables while adding merges into them, and
 * the handler counts the announcements. One test reads from several threads during repeated loads,
 * and the last goes through the process-wide functions.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/runtime/language.h"
#include "kiv/runtime/logcomponent.h"
#include "log_testkit.h"
#include "tempdir.h"

namespace {

using kiv::data::Record;

// Counts the languages announced to it.
class CountingHandler : public kiv::ILanguageEventHandler {
public:
    void onLanguageChanged(const Record&) override { ++calls; }
    int calls = 0;
};

class LanguageTableTest : public ::testing::Test {
protected:
    LanguageTableTest() : language_(&handler_) {}

    // Writes the record as a language file and answers its path.
    std::wstring file(const std::string& name, const Record& record) {
        // A failed write is reported here, but the path is still returned, so the load that
        // follows fails as well.
        EXPECT_TRUE(record.writeToRecordFile(dir_.wfile(name)));
        return dir_.wfile(name);
    }

    // "English": main {保存 Save, 打开 Open, 关闭 (narrow) Close}, menu {保存 Save As}.
    static void fillEnglish(Record& root) {
        root.setValueByName("name", std::string("English"));
        Record& main = root.push("main");
        main.setValueByName("保存", std::wstring(L"Save"));
        main.setValueByName("打开", std::wstring(L"Open"));
        // This narrow text, the number and the nested record are decoys: a lookup in main must
        // find none of them.
        main.setValueByName("关闭", std::string("Close"));
        main.setValueByName("数量", 3);
        main.push("nested").setValueByName("退出", std::wstring(L"Exit"));
        root.push("menu").setValueByName("保存", std::wstring(L"Save As"));
    }

    kivtest::TempDir dir_;
    // Declared before language_, which is given its address, so that it is built first and
    // destroyed last.
    CountingHandler handler_;
    kiv::Language language_;
};

TEST_F(LanguageTableTest, LooksTextsUpBySection) {
    Record english;
    fillEnglish(english);
    ASSERT_TRUE(language_.initLanguage(file("en.rec", english)));
    EXPECT_EQ(language_.name(), "English");
    EXPECT_EQ(handler_.calls, 1);

    struct Case {
        const char* section;
        const wchar_t* text;
        // Equal to text where no translation is expected.
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"main", L"保存", L"Save"},  {"menu", L"保存", L"Save As"}, {"main", L"打开", L"Open"},
        {"other", L"保存", L"保存"}, {"main", L"关闭", L"关闭"},  // a narrow text is no entry
        {"main", L"数量", L"数量"},                               // nor is a number
        {"main", L"退出", L"退出"},                               // nor an entry of a child record
        {"main", L"", L""},          {"", L"保存", L"保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(language_.tr(std::string(c.section), c.text), c.expected);
        // Widens the name character by character, which is enough for these plain ASCII section
        // names, so that both overloads are tried with the same section.
        std::wstring wideSection(c.section, c.section + std::char_traits<char>::length(c.section));
        EXPECT_EQ(language_.tr(wideSection, c.text), c.expected);
    }
}

TEST_F(LanguageTableTest, AddedFilesMergeIntoTheCurrentLanguage) {
    Record english;
    fillEnglish(english);
    ASSERT_TRUE(language_.initLanguage(file("en.rec", english)));

    Record more;
    more.setValueByName("name", std::string("Other"));
    more.push("main").setValueByName("打开", std::wstring(L"Open file"));
    // A further push of "main" makes another record of that name, and the loader has to merge them
    // in order: 退出 becomes Quit, then Exit.
    more.push("main").setValueByName("退出", std::wstring(L"Quit"));  // same section again
    more.push("main").setValueByName("退出", std::wstring(L"Exit"));  // the later one wins
    more.push("tool").setValueByName("画笔", std::wstring(L"Pen"));
    ASSERT_TRUE(language_.addLanguage(file("more.rec", more)));

    EXPECT_EQ(language_.name(), "English");  // an added file names nothing
    // Adding is announced too: one call from the first load and one from this.
    EXPECT_EQ(handler_.calls, 2);
    // The added file has no entry for this text, so the earlier one must survive the merge.
    EXPECT_EQ(language_.tr("main", L"保存"), L"Save");
    EXPECT_EQ(language_.tr("main", L"打开"), L"Open file");
    EXPECT_EQ(language_.tr("main", L"退出"), L"Exit");
    EXPECT_EQ(language_.tr("tool", L"画笔"), L"Pen");

    EXPECT_FALSE(language_.addLanguage(dir_.wfile("missing.rec")));
    EXPECT_FALSE(language_.addLanguage(L""));
    // Neither failed call may have disturbed the merged tables.
    EXPECT_EQ(language_.tr("main", L"打开"), L"Open file");
}

TEST_F(LanguageTableTest, MissingFileIsLoggedAndKeepsTheLanguage) {
    Record english;
    fillEnglish(english);
    ASSERT_TRUE(language_.initLanguage(file("en.rec", english)));

    // Connected after the good load, so what it hears comes from the failing calls. The log is the
    // process's own, hence the filter by channel below.
    kivtest::LogListener listener(kiv::Log::instance());
    ASSERT_TRUE(listener.connectAll());
    const std::wstring missing = dir_.wfile("missing.rec");
    EXPECT_FALSE(language_.initLanguage(missing));
    EXPECT_FALSE(language_.initLanguage(L""));

    std::vector<kivtest::LogListener::Event> logged;
    for (const auto& event : listener.events) {
        if (event.channel == L"language") logged.push_back(event);
    }
    // Two loads failed but one record is expected: the empty path is refused without a log entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text,
              L"[bundles/kiv.runtime/language , 103] can not open file: " + missing);
    EXPECT_EQ(logged[0].level, 3.0f);
    // 0 means that the channel exists without records; an unknown channel would answer -1.
    EXPECT_EQ(kiv::Log::instance().recordCountOfChannel(L"language"), 0);  // not kept

    EXPECT_EQ(language_.name(), "English");
    EXPECT_EQ(language_.tr("main", L"保存"), L"Save");
    EXPECT_EQ(handler_.calls, 1);
}

TEST_F(LanguageTableTest, FileWithoutNameFillsTablesButIsNotAnnounced) {
    Record english;
    fillEnglish(english);
    ASSERT_TRUE(language_.initLanguage(file("en.rec", english)));

    Record unnamed;
    unnamed.push("main").setValueByName("新建", std::wstring(L"New"));
    // A false answer does not mean that nothing happened: the tables and the name have been
    // replaced by those of the file, and just the announcement is left out.
    EXPECT_FALSE(language_.initLanguage(file("unnamed.rec", unnamed)));
    EXPECT_EQ(language_.name(), "");
    EXPECT_EQ(language_.tr("main", L"新建"), L"New");
    EXPECT_EQ(language_.tr("main", L"保存"), L"保存");  // the old tables went
    EXPECT_EQ(handler_.calls, 1);
    // Adding a file without a name also answers false, although the name of an added file is not
    // taken over.
    EXPECT_FALSE(language_.addLanguage(file("unnamed.rec", unnamed)));
}

TEST_F(LanguageTableTest, ClearingDropsTablesAndKeepsTheName) {
    Record english;
    fillEnglish(english);
    ASSERT_TRUE(language_.initLanguage(file("en.rec", english)));
    // Just the tables go, so lookups fall back to the source text while the name still reads
    // English.
    language_.clearSections();
    EXPECT_EQ(language_.tr("main", L"保存"), L"保存");
    EXPECT_EQ(language_.name(), "English");
}

TEST_F(LanguageTableTest, TranslationsStayWholeWhileAnotherThreadLoads) {
    Record first;
    first.setValueByName("name", std::string("A"));
    first.push("main").setValueByName("保存", std::wstring(L"Save (first language)"));
    Record second;
    second.setValueByName("name", std::string("B"));
    second.push("main").setValueByName("保存", std::wstring(L"Sichern (second language)"));
    const std::wstring firstPath = file("a.rec", first);
    const std::wstring secondPath = file("b.rec", second);
    // Loaded before the readers start, or their first lookups would rightly find no translation
    // and be counted as bad.
    ASSERT_TRUE(language_.initLanguage(firstPath));

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                // Never torn, never untranslated halfway through a switch.
                const std::wstring text = language_.tr("main", L"保存");
                // The two texts differ in length and wording, so a mixture of them matches
                // neither.
                if (text != L"Save (first language)" && text != L"Sichern (second language)") {
                    ++bad;
                }
            }
        });
    }
    // Even rounds load the second file and odd ones the first. As the first is already loaded,
    // round 0 and each one after it is a real switch.
    for (int i = 0; i < 50; ++i) language_.initLanguage(i % 2 ? firstPath : secondPath);
    // The readers loop until they see this, so it must come before the joins.
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(bad, 0);
}

// The process-wide entries, as the programs use them at start-up.
TEST(LanguageEntries, ProcessLanguageTranslates) {
    kivtest::TempDir dir;
    Record root;
    root.setValueByName("name", std::string("English"));
    root.push("language_test").setValueByName("保存", std::wstring(L"Save"));
    ASSERT_TRUE(root.writeToRecordFile(dir.wfile("en.rec")));

    ASSERT_TRUE(kiv::initLanguage(dir.wfile("en.rec")));
    EXPECT_EQ(kiv::language(), "English");
    EXPECT_EQ(kiv::tr(L"language_test", L"保存"), L"Save");
    EXPECT_EQ(kiv::tr(std::string("language_test"), L"打开"), L"打开");
    // This language is shared by the whole process, so its tables are dropped again at the end.
    kiv::clearLanguage();
    EXPECT_EQ(kiv::tr(L"language_test", L"保存"), L"保存");
}

}  // namespace
