#pragma once
// What the tests of the UI editor and the views following it share: a folder with module files,
// UI editors of this binary opened on them in the workbench's order, the journal of the test
// bundle's doubles and a run-later turn.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "designertoolstesting.h"
#include "kiv.designer/views/uieditorimpl.h"
#include "kiv.designer/views/uitreeviewimpl.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/feature.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace designertest {

// A module without guid: a scene holding a label and a frame with one button.
inline const char* const kFormModule =
    "v0001t\n"
    "form{\n"
    "  content{\n"
    "    components{\n"
    "      scene{\n"
    "        properties{ SceneSize{ int32 _width=320; int32 _height=200; } }\n"
    "        title{ string component=\"kiv.gui.Label\";\n"
    "               properties{ Label{ wstring _label=\"标题\"; } } }\n"
    "        ok{ string component=\"kiv.gui.Button\";\n"
    "            properties{ Label{ wstring _label=\"确定\"; } } }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// The same module with its guid.
inline std::string formWithGuid() {
    std::string text = kFormModule;
    text.insert(text.find("form{\n") + 6, "  string guid=\"fixture.form\";\n");
    return text;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ViewsTest : public ToolsTest {
protected:
    // The component property view feeds the test bundle's recording grid.
    static void useRecordingPropertyGrid() {
        kiv::data::Record settings;
        settings.setValueByName("propertyViewClass", std::string("kiv.designertest.PropertyGrid"));
        kiv::writeConfig("kiv.designer.ComponentPropertyView", settings);
    }
    // The paths the object tree's nodes selected.
    static std::vector<std::string> selectedNodes(const kiv::designer::UITreeViewImpl& tree) {
        std::vector<std::string> paths;
        if (auto* nodes = kiv::grid::ITreeNodeView::cast(tree.treeNodeView())) {
            nodes->selectedPaths(paths);
        }
        return paths;
    }

    void SetUp() override {
        ToolsTest::SetUp();
        host = std::make_unique<kivtest::RunLaterHost>();
        journal = make("kiv.designertest.Journal");
        clearJournal();
    }
    void TearDown() override {
        runTurn();
        own.clear();
        host.reset();
        ToolsTest::TearDown();
    }

    std::string writeModule(const std::string& name, const std::string& text = kFormModule) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // An editor opened as the workbench opens one: url, createEditor, onOpen.
    kiv::designer::UIEditorImpl* openEditor(const std::string& path,
                                            kiv::RESULT* opened = nullptr) {
        auto* editor = local<kiv::designer::UIEditorImpl>("kiv.designer.UIEditor");
        if (editor == nullptr) return nullptr;
        editor->setDocumentUrl(kiv::toWString(path), kiv::data::Record());
        editor->createEditor();
        const kiv::RESULT result = editor->onOpen();
        if (opened != nullptr) *opened = result;
        return editor;
    }
    // An editor opened on the form module with its guid, its design showing the UI page (the
    // scene's objects); the design, null when the editor or its design is missing.
    kiv::gui::IDesignWidget* openFormPage(kiv::designer::UIEditorImpl*& editor) {
        editor = openEditor(writeModule("main.jm", formWithGuid()));
        auto* design =
            editor != nullptr ? kiv::gui::IDesignWidget::cast(editor->designWidget()) : nullptr;
        if (design != nullptr) design->setDesignViewType(kiv::gui::IDesignWidget::kUiPage);
        return design;
    }
    static kiv::Feature editorFeature(kiv::IComponent* editor) {
        return kiv::Feature("kiv.workbench.feature.Editor", editor);
    }
    static void runTurn() { kiv_runlater_run(); }

    std::vector<std::string> entries() {
        std::vector<std::string> out;
        kiv::callProcedure(journal, "entries", out);
        return out;
    }
    void clearJournal() { kiv::callProcedure(journal, "clear"); }

    kivtest::TempDir dir;
    std::unique_ptr<kivtest::RunLaterHost> host;
    kiv::IComponent* journal = nullptr;
};

}  // namespace designertest
