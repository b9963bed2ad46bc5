/*
 * Checks the translation table from saved language files through to looked-up texts. The table,
 * the handlers and the translate function are shared by the whole process, so the fixture rebuilds
 * the table around each test. Loading by initLanguage replaces the table and reports whether a
 * language is named, addLanguage merges into it, and tr falls back to the source text when a
 * context has no entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivtest/tempdir.h"
#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/data/data.h"
#include "kx/data/languagefile.h"
#include "log_testsupport.h"

namespace {

using basetest::LogCatcher;

// Counting the calls lets a test tell a missing notification from a repeated one.
struct CountingHandler : kx::ILanguageEventHandler {
    void onTranslate() override { ++calls; }
    int calls = 0;
};

// A fresh translation table for each test, with language files in a temporary folder.
class BaseLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        kx::destroyLanguageTable();
        kx::createLanguageTable();
    }
    // Clearing the function here also covers a test that an ASSERT ends early, before it could
    // restore the table lookup.
    void TearDown() override {
        kx::setTranslateFunc(nullptr);
        kx::destroyLanguageTable();
    }

    // Writes a language file: the name (none when empty) and context -> {source, translation}.
    std::wstring languageFile(const std::string& fileName, const std::string& name,
                              const std::vector<std::vector<std::string>>& contexts) {
        kx::Data root;
        if (!name.empty()) root.setValue("name", name);
        for (const auto& context : contexts) {
            kx::Data& node = root.push(context[0]);
            // Index 0 is the context, so pairs start at 1: {"menu", "Open", "打开"} stores one
            // entry. A source without a translation at the end is skipped.
            for (size_t i = 1; i + 1 < context.size(); i += 2)
                node.setValue(context[i], context[i + 1]);
        }
        const std::wstring path = kx::toWString(dir_.file(fileName));
        // ASSERT macros work only in functions returning void, so this one uses EXPECT.
        EXPECT_TRUE(root.save(path));
        return path;
    }

    kivtest::TempDir dir_;
};

TEST_F(BaseLanguage, LoadedEntriesTranslateByContext) {
    kx::Data root;
    root.setValue("name", "zh_CN");
    kx::Data& menu = root.push("menu");
    menu.setValue("Open", "打开");
    // Neither the number nor the entry one level deeper becomes a translation of "menu", so both
    // texts come back unchanged below.
    menu.setValue("Count", 5);
    menu.push("nested").setValue("Deep", "深");
    root.push("dialog").setValue("Open", "开启");
    const std::wstring path = kx::toWString(dir_.file("zh.lang"));
    ASSERT_TRUE(root.save(path));

    EXPECT_EQ(kx::tr("menu", L"Open"), L"Open");
    ASSERT_TRUE(kx::initLanguage(path));
    EXPECT_EQ(kx::language(), "zh_CN");
    EXPECT_EQ(kx::tr("menu", L"Open"), L"打开");
    EXPECT_EQ(kx::tr("dialog", L"Open"), L"开启");
    EXPECT_EQ(kx::tr("menu", L"Count"), L"Count");
    EXPECT_EQ(kx::tr("menu", L"Deep"), L"Deep");
    EXPECT_EQ(kx::tr("unknown", L"Open"), L"Open");
}

TEST_F(BaseLanguage, AddOverridesAndInitReplaces) {
    kx::initLanguage(languageFile(
        "a.lang", "zh_CN", {{"menu", "Open", "打开", "Save", "保存"}, {"dialog", "Open", "开启"}}));
    // Adding overrides "Open" in one context and keeps the other entries; the name in the added
    // file does not change the language.
    ASSERT_TRUE(kx::addLanguage(languageFile("b.lang", "ignored", {{"menu", "Open", "打开文件"}})));
    EXPECT_EQ(kx::language(), "zh_CN");
    EXPECT_EQ(kx::tr("menu", L"Open"), L"打开文件");
    EXPECT_EQ(kx::tr("menu", L"Save"), L"保存");
    EXPECT_EQ(kx::tr("dialog", L"Open"), L"开启");

    // Loading anew drops the earlier entries, so "Open" falls back to its source text.
    ASSERT_TRUE(kx::initLanguage(languageFile("c.lang", "en", {{"menu", "Save", "Store"}})));
    EXPECT_EQ(kx::language(), "en");
    EXPECT_EQ(kx::tr("menu", L"Open"), L"Open");
    EXPECT_EQ(kx::tr("dialog", L"Open"), L"Open");
    EXPECT_EQ(kx::tr("menu", L"Save"), L"Store");
}

TEST_F(BaseLanguage, HandlersAreToldOnlyWhenALanguageIsNamed) {
    CountingHandler handler;
    kx::addLanguageEventHandler(&handler);
    // Registering the same handler twice still gives one call per change.
    kx::addLanguageEventHandler(&handler);
    ASSERT_TRUE(kx::initLanguage(languageFile("a.lang", "zh_CN", {{"menu", "Open", "打开"}})));
    EXPECT_EQ(handler.calls, 1);

    // A file without a name makes the call return false and no handler is told, yet its entries
    // replace the old table and the language becomes empty.
    EXPECT_FALSE(kx::initLanguage(languageFile("b.lang", "", {{"menu", "Save", "保存"}})));
    EXPECT_EQ(handler.calls, 1);
    EXPECT_EQ(kx::language(), "");
    EXPECT_EQ(kx::tr("menu", L"Open"), L"Open");
    EXPECT_EQ(kx::tr("menu", L"Save"), L"保存");

    kx::removeLanguageEventHandler(&handler);
    kx::initLanguage(languageFile("c.lang", "zh_CN", {}));
    EXPECT_EQ(handler.calls, 1);
}

TEST_F(BaseLanguage, UnreadableFileKeepsTheTableAndIsLoggedByInitOnly) {
    LogCatcher log;
    kx::initLanguage(languageFile("a.lang", "zh_CN", {{"menu", "Open", "打开"}}));
    const std::wstring missing = kx::toWString(dir_.file("missing.lang"));
    EXPECT_FALSE(kx::addLanguage(missing));
    // A failed addLanguage writes nothing to the log, so the single line expected later comes from
    // initLanguage.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(kx::initLanguage(missing));
    log.stop();

    const std::vector<LogCatcher::Line> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category, L"language");
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_TRUE(lines[0].flag);
    // The text opens with a bracketed part whose content is left unchecked; the message and the
    // path must follow it.
    EXPECT_EQ(lines[0].text.rfind(L"[", 0), 0u);
    EXPECT_NE(lines[0].text.find(L"] can not open file: " + missing), std::wstring::npos);
    EXPECT_EQ(kx::language(), "zh_CN");
    EXPECT_EQ(kx::tr("menu", L"Open"), L"打开");
}

TEST_F(BaseLanguage, TranslateFunctionOverridesAndNoTableGivesEmptyTexts) {
    // The function returns a reference, so the text must outlive the call; being static, it also
    // needs no capture in the lambda.
    static const std::wstring answer = L"host";
    kx::setTranslateFunc(
        [](const std::string&, const std::wstring&) -> const std::wstring& { return answer; });
    EXPECT_EQ(kx::tr("menu", L"Open"), L"host");
    kx::setTranslateFunc(nullptr);
    EXPECT_EQ(kx::tr("menu", L"Open"), L"Open");

    kx::destroyLanguageTable();
    // Without a table the result is an empty text, not the source text, and loading fails even for
    // a valid file.
    EXPECT_EQ(kx::tr("menu", L"Open"), L"");
    EXPECT_EQ(kx::language(), "");
    EXPECT_FALSE(kx::initLanguage(languageFile("a.lang", "zh_CN", {})));
    EXPECT_FALSE(kx::addLanguage(languageFile("b.lang", "zh_CN", {})));
}

}  // namespace
