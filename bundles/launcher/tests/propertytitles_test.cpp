// The designers' shipped language files give every property row of the property dock its
// Chinese title, the own properties of the shipped symbols included.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/runtime/language.h"
#include "kivtest/tempdir.h"
#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/edit/propertyeditor.h"
#include "kx/entity/dbinsert.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"
#include "kx/value/parametertable.h"
#include "launcher/graphicsstart.h"

namespace {

using kx::ClassDefine;
using kx::ParameterTable;

const char* const kDesigners[] = {"pxl", "pxlt"};

std::wstring shippedLanguageFile(const std::string& designer) {
    return kiv::toWString(std::string(KIV_RUN_DIR) + "/share/kivlib/" + designer +
                          "/language/chinese.rec");
}

// The rows the view adds itself, and composite sub-rows, by their context and text.
const std::pair<const char*, const wchar_t*> kViewRows[] = {
    {"t_view", L"pageenable"},
    {"t_view", L"pagesize"},
    {"t_view", L"objecttype"},
    // The one sub-row label in Latin letters that is no coordinate.
    {"properties", L"cosmetic"},
};

// Every (context, property) the dock asks a title for: each shown property of a registered
// class under the class that declares it, and the view's rows.
std::vector<std::pair<std::string, std::wstring>> askedTitles() {
    std::vector<std::pair<std::string, std::wstring>> titles;
    for (const auto& [name, define] : ClassDefine::classDefineMap()) {
        for (const auto& [property, definition] : define->propertyDefine()) {
            if (!definition->hasAccess(ParameterTable::Property::AccessEditor)) continue;
            if (definition->isMapped()) continue;
            const ClassDefine* owner = definition->owner();
            titles.emplace_back("t_" + (owner ? owner->name() : std::string()),
                                kx::toWString(property));
        }
    }
    for (const auto& [context, text] : kViewRows) titles.emplace_back(context, text);
    return titles;
}

// The library started as a designer starts it, with the runtime's translation installed.
class PropertyTitles : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(kiv::initLanguage(shippedLanguageFile(GetParam())));
        kiv::launcher::startGraphicsLibrary(kiv::toWString(dir_.path()),
                                            kiv::toWString(dir_.path()), L"launcher_test",
                                            {GetParam(), false});
        kiv::launcher::installRuntimeTranslation();
    }
    void TearDown() override {
        kx::setTranslateFunc(nullptr);
        kiv::launcher::stopGraphicsLibrary();
        kiv::clearLanguage();
    }

    kivtest::TempDir dir_;
};

TEST_P(PropertyTitles, EveryRowTheDockCanShowHasAChineseTitle) {
    const auto titles = askedTitles();
    // The drawing library's entities are among the classes walked.
    std::set<std::string> contexts;
    for (const auto& title : titles) contexts.insert(title.first);
    for (const char* context : {"t_object", "t_entity", "t_ecs", "t_rectangle", "t_line", "t_pline",
                                "t_text", "t_image", "t_pipe", "t_set"}) {
        EXPECT_TRUE(contexts.count(context)) << context;
    }
    for (const auto& [context, text] : titles) {
        const std::wstring title = kx::tr(context, text);
        EXPECT_NE(title, text) << context << " " << kx::toString(text) << " has no title";
        EXPECT_FALSE(title.empty()) << context << " " << kx::toString(text);
    }
}

// The main window titles a tool bar with its name's translation; the designers' one tool bar
// is listed by that title in the window's menu of bars and docks.
TEST_P(PropertyTitles, TheDesignersToolBarHasAChineseTitle) {
    EXPECT_EQ(kiv::tr(std::string("kiv.toolbar.project"), L"kiv.toolbar.project"), L"工具栏");
}

TEST_P(PropertyTitles, TheEditorTitlesTheRowsOfASelectedEntity) {
    struct Case {
        const char* className;
        const char* property;
        const wchar_t* title;
    };
    const Case cases[] = {
        {"rectangle", "id", L"标识"},      {"rectangle", "opacity", L"不透明度"},
        {"rectangle", "visible", L"可见"}, {"rectangle", "brush", L"填充"},
        {"rectangle", "pen", L"线条"},     {"rectangle", "angle", L"旋转角度"},
        {"text", "text", L"文本"},         {"text", "font", L"字体"},
        {"line", "pen", L"线条"},          {"pipe", "facewidth", L"管面宽度"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.property);
        std::unique_ptr<kx::DbObject> object(kx::createObject(c.className, nullptr));
        ASSERT_TRUE(object);
        kx::PropertyEditor editor;
        ASSERT_TRUE(editor.setSelection(nullptr, {kx::DbObjectReader(object.get())}));
        const kx::PropertyEditor::Field* found = nullptr;
        for (int i = 0; i < editor.count(); ++i) {
            if (editor.at(i).name() == c.property) found = &editor.at(i);
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->label(), c.title);
        editor.reset();
    }
    EXPECT_EQ(kx::tr("t_view", L"pageenable"), L"页面启用");
    EXPECT_EQ(kx::tr("t_view", L"pagesize"), L"页面大小");
}

INSTANTIATE_TEST_SUITE_P(Designers, PropertyTitles, ::testing::ValuesIn(kDesigners));

// The shipped starter library, the folder the alias "lib" names once a first start copied it.
std::string shippedSymbolLibrary() {
    return std::string(KIV_RUN_DIR) + "/share/kivlib/pxlt/图元库/lib";
}

// Every shipped symbol by its address, as the library browser names it (":lib/" + page + file).
std::vector<std::string> shippedSymbols() {
    namespace fs = std::filesystem;
    std::vector<std::string> symbols;
    for (const fs::directory_entry& page :
         fs::directory_iterator(fs::u8path(shippedSymbolLibrary()))) {
        if (!page.is_directory()) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(page.path())) {
            if (file.path().extension() != ".pxl") continue;
            symbols.push_back(":lib/" + page.path().filename().u8string() + "/" +
                              file.path().filename().u8string());
        }
    }
    return symbols;
}

// The designers with the shipped library under "lib", as a first start leaves them.
class SymbolPropertyTitles : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(kiv::initLanguage(shippedLanguageFile(GetParam())));
        kiv::launcher::startGraphicsLibrary(kiv::toWString(shippedSymbolLibrary()),
                                            kiv::toWString(dir_.path()), L"launcher_test",
                                            {GetParam(), false});
        kiv::launcher::installRuntimeTranslation();
    }
    void TearDown() override {
        kx::setTranslateFunc(nullptr);
        kiv::launcher::stopGraphicsLibrary();
        kiv::clearLanguage();
    }

    kivtest::TempDir dir_;
};

TEST_P(SymbolPropertyTitles, EveryOwnPropertyOfAShippedSymbolHasAChineseTitle) {
    const std::vector<std::string> symbols = shippedSymbols();
    ASSERT_GE(symbols.size(), 12u);
    int own = 0;
    for (const std::string& symbol : symbols) {
        SCOPED_TRACE(symbol);
        ClassDefine* define = kx::loadClassDefine(symbol);
        ASSERT_NE(define, nullptr);
        for (const auto& [property, definition] : define->propertyDefine()) {
            if (definition->owner() != define || definition->isMapped()) continue;
            if (!definition->hasAccess(ParameterTable::Property::AccessEditor)) continue;
            ++own;
            const std::wstring title = kx::tr("t_" + define->name(), kx::toWString(property));
            EXPECT_NE(title, kx::toWString(property)) << property << " has no title";
            EXPECT_FALSE(title.empty()) << property;
        }
    }
    EXPECT_GE(own, static_cast<int>(symbols.size()));
}

TEST_P(SymbolPropertyTitles, TheEditorTitlesTheOwnRowOfAPlacedSymbol) {
    const struct {
        const char* symbol;
        const char* property;
        const wchar_t* title;
    } cases[] = {
        {":lib/基础设备/泵.pxl", "running", L"运行"},
        {":lib/基础设备/储罐.pxl", "level", L"液位"},
        {":lib/基础设备/阀门.pxl", "state", L"状态"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Placed as a drop from the library places it: an insert of the symbol's drawing.
        auto erase = [](kx::DbObject* object) { object->erase(); };
        std::unique_ptr<kx::DbObject, decltype(erase)> placed(kx::createObject("insert", nullptr),
                                                              erase);
        auto* insert = dynamic_cast<kx::DbInsert*>(placed.get());
        ASSERT_NE(insert, nullptr);
        ASSERT_TRUE(insert->setBlock(c.symbol));
        kx::PropertyEditor editor;
        ASSERT_TRUE(editor.setSelection(nullptr, {kx::DbObjectReader(placed.get())}));
        const kx::PropertyEditor::Field* found = nullptr;
        for (int i = 0; i < editor.count(); ++i) {
            if (editor.at(i).name() == c.property) found = &editor.at(i);
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->label(), c.title);
        editor.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Designers, SymbolPropertyTitles, ::testing::ValuesIn(kDesigners));

// Both designers show the same title for the same property.
TEST(PropertyTitleFiles, BothDesignersShareTheirPropertyTitles) {
    kiv::data::Record pxl;
    kiv::data::Record pxlt;
    ASSERT_TRUE(pxl.loadFromRecordFile(shippedLanguageFile("pxl")));
    ASSERT_TRUE(pxlt.loadFromRecordFile(shippedLanguageFile("pxlt")));
    auto sections = [](const kiv::data::Record& language) {
        std::set<std::string> names;
        for (unsigned i = 0; i < language.count(); ++i) {
            const std::string& keyword = language.const_at(i).keyword();
            if (keyword.rfind("t_", 0) == 0) names.insert(keyword);
        }
        return names;
    };
    ASSERT_EQ(sections(pxl), sections(pxlt));
    for (const std::string& section : sections(pxl)) {
        SCOPED_TRACE(section);
        const kiv::data::Record& a = pxl.const_at(section);
        const kiv::data::Record& b = pxlt.const_at(section);
        for (auto it = a.const_property_begin(); !it.atEnd(); ++it) {
            std::wstring other;
            EXPECT_TRUE(b.getValueByName(it.name(), other)) << it.name();
            EXPECT_EQ(it.value().toWString(), other) << it.name();
        }
        int countA = 0;
        int countB = 0;
        for (auto it = a.const_property_begin(); !it.atEnd(); ++it) ++countA;
        for (auto it = b.const_property_begin(); !it.atEnd(); ++it) ++countB;
        EXPECT_EQ(countA, countB);
    }
}

}  // namespace
