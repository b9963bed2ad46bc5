// The project's data files: the screen list and data models of "/project.data", dictionaries,
// themes, and their listings, against golden files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "file_testsupport.h"
#include "kiv.pxl/project/projectdata.h"
#include "kiv/base/textutils.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"

namespace {

using pxltest::wide;
using pxltest::writeText;

using kiv::data::Record;
namespace fs = std::filesystem;

// Each test works in its own temporary folder: it fills Record trees or writes small data files,
// calls the kiv::pxl functions that save, change or list them, and checks what is left on disk or
// in the record. Written files are compared byte for byte with the golden folder, or loaded back
// through kx::Data where only some values matter. Reading is in binary mode, so a changed line
// ending fails a comparison too. A file that cannot be opened reads as an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing golden gives "", so its comparison fails unless the tested output is empty or missing
// as well.
std::string golden(const std::string& name) {
    return readText(std::string(KIV_PXL_TEST_DIR) + "/golden/" + name);
}

// An empty `url` leaves "resourceurl" out altogether instead of storing an empty text.
Record& screen(Record& parent, const std::string& keyword, const std::wstring& url) {
    Record& node = parent.push(keyword);
    node.setValueByName("nodetype", 102);
    if (!url.empty()) node.setValueByName("resourceurl", url);
    return node;
}

// Differs from a screen by its "nodetype", 101 against 102. The returned node serves as parent for
// the next level.
Record& folder(Record& parent, const std::string& keyword) {
    Record& node = parent.push(keyword);
    node.setValueByName("nodetype", 101);
    return node;
}

// A dictionary record of three variables: an int with ranges and "array", a real without
// "array", a bool with ranges that the file leaves out.
void fillDictionary(Record& dictionary) {
    dictionary.setValueByName("name", std::wstring(L"设备"));
    Record& speed = dictionary.push("v1");
    speed.setValueByName("name", std::wstring(L"speed"));
    speed.setValueByName("label", std::wstring(L"转速"));
    // The numbers 1, 2 and 3 select int, real and bool. Limits are stored as doubles even for the
    // int.
    speed.setValueByName("type", 1LL);
    speed.setValueByName("minValue", 0.0);
    speed.setValueByName("maxValue", 100.0);
    speed.setValueByName("minScale", 0.5);
    speed.setValueByName("maxScale", 99.5);
    speed.setValueByName("array", 2LL);
    Record& level = dictionary.push("v2");
    level.setValueByName("name", std::wstring(L"level"));
    level.setValueByName("type", 2LL);
    level.setValueByName("format", std::wstring(L"%.2f"));
    // An upper limit without a lower one: the goldens also cover a range given in part.
    level.setValueByName("maxValue", 10.25);
    Record& on = dictionary.push("v3");
    on.setValueByName("name", std::wstring(L"on"));
    on.setValueByName("type", 3LL);
    on.setValueByName("minValue", 1.0);
    on.setValueByName("array", 0LL);
}

TEST(ProjectData, ScreenListHoldsEveryScreenDepthFirstAndKeepsTheModels) {
    kivtest::TempDir dir;
    // Present before the call, so the golden shows whether "dict" survives when the screen list is
    // added.
    writeText(dir.file("project.data"), "root{ dict{ m{ file='数据模型/m.dic' } } }\n");
    Record tree;
    Record& screens = tree.get("文件").get("画面");
    Record& a = folder(screens, "a");
    screen(a, "s", L"文件/画面/a/s.pxl");
    // a and a/b both hold a screen with the keyword "s"; only folder and url tell the two apart.
    Record& b = folder(a, "b");
    screen(b, "s", L"文件/画面/a/b/s.pxl");
    screen(screens, "nourl", L"");
    screen(screens, "top", L"文件/画面/top.pxl");
    Record& odd = screens.push("untyped");  // no "nodetype": walked like a folder
    screen(odd, "deep", L"文件/画面/untyped/deep.pxl");
    ASSERT_TRUE(kiv::pxl::writeScreenList(wide(dir.path()), tree));
    EXPECT_EQ(readText(dir.file("project.data")), golden("project.data"));
}

TEST(ProjectData, AnUnreadableDataListIsNotRewritten) {
    kivtest::TempDir dir;
    // Three braces open and one closes, so the text ends inside "files" and cannot be parsed.
    const std::string broken = "root{ files{ a{ file='x' } ";
    writeText(dir.file("project.data"), broken);
    Record tree;
    screen(tree.get("文件").get("画面"), "s", L"文件/画面/s.pxl");
    EXPECT_FALSE(kiv::pxl::writeScreenList(wide(dir.path()), tree));
    EXPECT_FALSE(kiv::pxl::addDataModel(wide(dir.path()), L"m", L"dic", wide(dir.file("m.dic"))));
    // False means the list could not be read; a name that is merely absent from a readable list
    // gives true, as the next test shows.
    EXPECT_FALSE(kiv::pxl::removeDataModel(wide(dir.path()), L"m"));
    EXPECT_EQ(readText(dir.file("project.data")), broken);
}

TEST(ProjectData, DataModelsAreListedInOrderAndRemovedOnceByName) {
    kivtest::TempDir dir;
    const std::wstring folder = wide(dir.path());
    // No project.data exists yet, so the first call has to create it. Two models may share a name,
    // here with different types.
    ASSERT_TRUE(kiv::pxl::addDataModel(folder, L"设备", L"tdic", wide(dir.file("one.tdic"))));
    ASSERT_TRUE(kiv::pxl::addDataModel(folder, L"设备", L"dic", wide(dir.file("two.dic"))));
    ASSERT_TRUE(kiv::pxl::addDataModel(folder, L"b", L"dic", wide(dir.file("b.dic"))));
    // Takes out the first match only: 设备 (tdic), 设备 (dic), b becomes 设备 (dic), b, hence the count
    // of 2 below.
    ASSERT_TRUE(kiv::pxl::removeDataModel(folder, L"设备"));
    ASSERT_TRUE(kiv::pxl::removeDataModel(folder, L"absent"));
    kx::Data data;
    ASSERT_TRUE(data.load(wide(dir.file("project.data"))));
    const kx::Data& models = data.const_at("dict");
    ASSERT_EQ(models.count(), 2);
    EXPECT_EQ(models.const_at(0).keyword(), "设备");
    // The listed path is built from the model's name and type, not from the file path passed in,
    // which ended in two.dic.
    EXPECT_EQ(models.const_at(0).getString("file", ""), "数据模型/设备.dic");
    EXPECT_EQ(models.const_at(1).keyword(), "b");
    kx::Data model;
    // addDataModel wrote this file itself, and removing the entry from the list left it on disk.
    // Its "name" is the model's, not "one".
    ASSERT_TRUE(model.load(wide(dir.file("one.tdic"))));
    EXPECT_EQ(model.getString("name", ""), "设备");
}

TEST(ProjectData, AFailedWriteIsReported) {
    kivtest::TempDir dir;
    Record dictionary;
    fillDictionary(dictionary);
    // The parent folders do not exist, and saving is expected to fail rather than create them.
    const std::wstring missing = wide(dir.file("no/such/folder/x.dic"));
    EXPECT_FALSE(kiv::pxl::saveDictionary(missing, dictionary));
    EXPECT_FALSE(kiv::pxl::saveTheme(wide(dir.file("no/such/t.them")), Record()));
    EXPECT_FALSE(
        kiv::pxl::addDataModel(wide(dir.path()), L"m", L"dic", wide(dir.file("no/such/m.dic"))));
}

TEST(ProjectData, DictionariesInBothFormsMatchTheirGoldens) {
    kivtest::TempDir dir;
    Record dictionary;
    fillDictionary(dictionary);
    // The same record goes to both calls, so the file's extension alone selects the form written.
    ASSERT_TRUE(kiv::pxl::saveDictionary(wide(dir.file("设备.dic")), dictionary));
    ASSERT_TRUE(kiv::pxl::saveDictionary(wide(dir.file("设备.tdic")), dictionary));
    EXPECT_EQ(readText(dir.file("设备.dic")), golden("dictionary.dic"));
    EXPECT_EQ(readText(dir.file("设备.tdic")), golden("dictionary.tdic"));
}

TEST(ProjectData, ThemesFromARecordAndFromTheDefaultMatchTheirGoldens) {
    kivtest::TempDir dir;
    Record theme;
    theme.setValueByName("name", std::wstring(L"蓝色"));
    theme.get("system").get("back").setValueByName("color", std::string("#0000ff"));
    theme.get("system").get("fore").setValueByName("color", 12);  // not text: empty
    theme.get("user").get("mine").setValueByName("color", std::string("#102030"));
    ASSERT_TRUE(kiv::pxl::saveTheme(wide(dir.file("蓝色.them")), theme));
    EXPECT_EQ(readText(dir.file("蓝色.them")), golden("theme.them"));

    writeText(dir.file("default.them"), "theme{ back{ color='#ffffff' } }\n");
    // The default theme is readable here, so the empty name alone causes the refusal. The second
    // call turns this round: a good name, but no default file. Neither may leave a target file
    // behind.
    EXPECT_FALSE(kiv::pxl::createTheme(L"", wide(dir.file("default.them")), wide(dir.file("e"))));
    EXPECT_FALSE(fs::exists(dir.file("e")));
    EXPECT_FALSE(kiv::pxl::createTheme(L"t", wide(dir.file("none.them")), wide(dir.file("e"))));
    EXPECT_FALSE(fs::exists(dir.file("e")));
    ASSERT_TRUE(
        kiv::pxl::createTheme(L"新", wide(dir.file("default.them")), wide(dir.file("新.them"))));
    EXPECT_EQ(readText(dir.file("新.them")), golden("created.them"));
}

TEST(ProjectData, ListingsNameDictionariesAndThemesByTheirFiles) {
    kivtest::TempDir dir;
    for (const char* name :
         {"a.dic", "a.tdic", "B.DIC", "c.them", "d.THEM", "e.txt", "f.v2.tdic"}) {
        // All files get the same content, so the listings can only go by name and kind of entry.
        writeText(dir.file(name), "x{}\n");
    }
    fs::create_directory(dir.file("g.dic"));
    fs::create_symlink(dir.file("a.dic"), dir.file("link.dic"));
    Record dictionaries;
    // The listing adds to the record it is given; entries already there stay.
    dictionaries.push("kept");
    kiv::pxl::listDictionaries(wide(dir.path()), dictionaries);
    EXPECT_TRUE(dictionaries.const_at("kept").isValid());
    EXPECT_TRUE(dictionaries.const_at("a").isValid());
    EXPECT_FALSE(dictionaries.const_at("g").isValid());
    EXPECT_FALSE(dictionaries.const_at("link").isValid());
    // a.dic and a.tdic share one entry, B.DIC counts despite its capitals, and f.v2.tdic loses
    // only its last extension. The folder g.dic and the symbolic link are skipped.
    EXPECT_EQ(dictionaries.count(), 4u);  // kept, a, B, f.v2
    std::wstring icon;
    EXPECT_FALSE(dictionaries.const_at("B").getValueByName("icon", icon));
    std::wstring type;
    ASSERT_TRUE(dictionaries.const_at("f.v2").getValueByName("type", type));
    EXPECT_EQ(type, L"tdic");
    ASSERT_TRUE(dictionaries.const_at("f.v2").getValueByName("icon", icon));
    EXPECT_EQ(icon, L":lib/pxl/icon/tdic.png");

    Record themes;
    kiv::pxl::listThemes(wide(dir.path()), themes);
    // Only c.them counts: unlike the dictionary extensions, ".them" is matched with its case,
    // which leaves out d.THEM.
    ASSERT_EQ(themes.count(), 1u);
    std::wstring kind;
    themes.const_at("c").getValueByName("*", kind);
    EXPECT_EQ(kind, L"主题管理");
    Record none;
    // A folder that does not exist gives an empty listing, not an error.
    kiv::pxl::listThemes(wide(dir.file("missing")), none);
    EXPECT_EQ(none.count(), 0u);
}

}  // namespace
