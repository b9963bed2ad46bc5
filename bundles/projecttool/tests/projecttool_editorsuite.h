/*
 * Drives the editor from a document or module URL to a built module and reads the result back
 * through its title, properties and focus unit. The suite's setup writes the module files once and
 * registers their alias; SetUp then makes a fresh editor, and tests that loop over cases call it
 * again themselves. A URL only records what to show, and createEditor or reloadModule does the
 * building. The interface cast covers most checks, while impl() reaches the hosted module.
 */
#pragma once
// The module container editor over both editions: its title from the document's record, its
// properties by name, and the module it builds from fixture module files (in a temporary
// folder under the alias "tmkeditor"). A bundle's test file instantiates the suite with a
// case naming its edition.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundletesting.h"
#include "kivtest/tempdir.h"
#include "projecttool/view/modulecontainereditor.h"
#include "projecttool_bundlesuite.h"

namespace projecttooltest {

template <class Case>
class ModuleEditor : public ::testing::Test {
protected:
    using E = typename Case::Edition;
    using Editor = kiv::projecttool::IModuleContainerEditor<E>;

    // Runs before the first test of each instantiation. The folder is static so that it outlives
    // this function: the alias refers to its path for as long as the tests load modules.
    static void SetUpTestSuite() {
        useProjectToolBundles();
        static kivtest::TempDir folder;
        write(
            folder, "scene.jm",
            "v0001t\nm{ bool valid=true; content{ components{ scene{ properties{ SceneSize{"
            " int32 _width=100; int32 _height=80; } } label{ string component=\"kiv.gui.Label\"; }"
            " } } } }");
        write(folder, "noscene.jm", "v0001t\nm{ bool valid=true; content{ components{ } } }");
        kiv::appendResourceAlias(L"tmkeditor", std::filesystem::path(folder.path()).wstring());
    }
    static void write(const kivtest::TempDir& folder, const std::string& name,
                      const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read at once.
        std::ofstream(folder.file(name)) << text;
    }

    void SetUp() override {
        // reset lets the tests call SetUp again to replace the editor, so nothing set in one case
        // reaches the next.
        editor_.reset(kiv::createComponent(std::string(E::kModuleContainerEditor), nullptr));
    }
    // Tests assert that this is not null before using it, since title() calls through it
    // unchecked.
    Editor* editor() const { return Editor::cast(editor_.get()); }
    kiv::projecttool::ModuleContainerEditorImpl<E>* impl() const {
        return dynamic_cast<kiv::projecttool::ModuleContainerEditorImpl<E>*>(editor_.get());
    }
    std::wstring title() const {
        // The starting text shows up in a failure if getTitle writes nothing, which an empty
        // string would hide.
        std::wstring out = L"unset";
        editor()->getTitle(out);
        return out;
    }

    kivtest::OwnedComponent editor_;
};

TYPED_TEST_SUITE_P(ModuleEditor);

TYPED_TEST_P(ModuleEditor, TitleComesFromTheDocumentsNameElseItsTitle) {
    struct Case {
        const wchar_t* name;
        const wchar_t* title;
        const wchar_t* expected;
    };
    // The rows give the order of choice: the name wins over the title, the title stands in for a
    // missing name, and with neither the title is empty.
    const Case cases[] = {
        {L"名称", L"标题", L"名称"}, {nullptr, L"标题", L"标题"}, {nullptr, nullptr, L""}};
    for (const Case& c : cases) {
        this->SetUp();
        ASSERT_NE(this->editor(), nullptr);
        kiv::data::Record data;
        if (c.name != nullptr) data.setValueByName("name", std::wstring(c.name));
        if (c.title != nullptr) data.setValueByName("title", std::wstring(c.title));
        EXPECT_EQ(this->editor()->setDocumentUrl(L":tmkeditor/scene.jm", data), kiv::RESULT_OK);
        EXPECT_EQ(this->title(), c.expected);
    }
}

TYPED_TEST_P(ModuleEditor, PropertiesByName) {
    IComponent* editor = this->editor_.get();
    ASSERT_NE(this->editor(), nullptr);
    kiv::data::Record onlyDoc;
    onlyDoc.setValueByName("_doc", std::wstring(L":tmkeditor/scene.jm"));
    // The URL alone is not enough: without "_data" the property is refused, and the title stays
    // empty.
    EXPECT_EQ(editor->setProperty("DocumentUrl", onlyDoc, kiv::Order()), kiv::RESULT_NONE);
    EXPECT_EQ(this->title(), L"");

    kiv::data::Record both;
    both.setValueByName("_doc", std::wstring(L":tmkeditor/scene.jm"));
    kiv::data::Record document;
    document.setValueByName("name", std::wstring(L"功能"));
    both.setValueByName("_data", document);
    // With both values the setting works, and the property's name is matched in any letter case.
    EXPECT_EQ(editor->setProperty("documenturl", both, kiv::Order()), kiv::RESULT_OK);
    EXPECT_EQ(this->title(), L"功能");

    kiv::data::Record title;
    title.setValueByName("_title", std::wstring(L"x"));
    EXPECT_EQ(editor->setProperty("Title", title, kiv::Order()), kiv::RESULT_NO_PROPERTY);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(editor->getProperty("ModuleURL", out, order), kiv::RESULT_NO_PROPERTY);
    // Both flags start as the opposite of what is expected, so the comparisons below fail if a
    // value was not written.
    bool changed = true;
    bool closeable = false;
    EXPECT_EQ(editor->getProperty("Changed", out, order), kiv::RESULT_OK);
    EXPECT_EQ(editor->getProperty("Closeable", out, order), kiv::RESULT_OK);
    EXPECT_TRUE(out.getValueByName("_changed", changed));
    EXPECT_TRUE(out.getValueByName("_closeable", closeable));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(closeable);
    std::wstring type = L"unset";
    EXPECT_EQ(editor->getProperty("DocumentType", out, order), kiv::RESULT_OK);
    EXPECT_TRUE(out.getValueByName("_type", type));
    EXPECT_EQ(type, L"");

    // Plugs are looked up by exact name, unlike properties: "focusUnit" is found and "FocusUnit"
    // is not.
    EXPECT_NE(editor->getPlug("focusUnit"), nullptr);
    EXPECT_NE(editor->getPlug("uiDefine"), nullptr);
    EXPECT_EQ(editor->getPlug("FocusUnit"), nullptr);
    EXPECT_EQ(editor->getPlug("application"), nullptr);
}

TYPED_TEST_P(ModuleEditor, BuildsTheModuleAndReleasesTheOneBefore) {
    ASSERT_NE(this->impl(), nullptr);
    kiv::data::Record data;
    data.setValueByName("name", std::wstring(L"功能"));
    this->editor()->setDocumentUrl(L":tmkeditor/scene.jm", data);
    EXPECT_EQ(this->editor()->createEditor(), kiv::RESULT_OK);
    // Held in a kiv::Component so that its validity can still be asked after the module is gone; a
    // raw pointer would dangle.
    kiv::Component first(this->impl()->hostedModule());
    ASSERT_TRUE(first.isValid());
    auto* unit = kiv::gui::IFocusUnit::cast(this->editor()->focusUnit());
    ASSERT_NE(unit, nullptr);
    // The focus unit shows the module's scene, so its widget must be the very component plugged as
    // "scene".
    EXPECT_EQ(unit->widget(), first.getPlug("scene"));

    // Called by procedure name, with no new URL: the editor builds again from the one it has and
    // keeps its title.
    EXPECT_EQ(kiv::callProcedure(this->editor_.get(), "reloadModule"), kiv::RESULT_OK);
    EXPECT_FALSE(first.isValid());  // released by the second build
    EXPECT_NE(this->impl()->hostedModule(), nullptr);
    EXPECT_EQ(this->title(), L"功能");
}

TYPED_TEST_P(ModuleEditor, ModulesThatCannotShowAnswer0) {
    for (const wchar_t* url : {L":tmkeditor/noscene.jm", L":tmkeditor/missing.jm", L""}) {
        this->SetUp();
        ASSERT_NE(this->editor(), nullptr);
        // Setting the URL succeeds even for a missing file or an empty text. The failure appears
        // only when the editor is created.
        EXPECT_EQ(this->editor()->setModuleUrl(url), kiv::RESULT_OK);
        EXPECT_EQ(this->editor()->createEditor(), kiv::RESULT_NONE);
        auto* unit = kiv::gui::IFocusUnit::cast(this->editor()->focusUnit());
        // The focus unit exists even when nothing could be built; only its widget is null.
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->widget(), nullptr);
    }
}

REGISTER_TYPED_TEST_SUITE_P(ModuleEditor, TitleComesFromTheDocumentsNameElseItsTitle,
                            PropertiesByName, BuildsTheModuleAndReleasesTheOneBefore,
                            ModulesThatCannotShowAnswer0);

}  // namespace projecttooltest
