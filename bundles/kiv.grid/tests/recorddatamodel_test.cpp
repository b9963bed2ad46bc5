// The record data model: cell types kept once, a build from the definition's "layout", the
// render and editor values by the cell type's maps, and a commit that writes only what every
// read gave back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coredoubles.h"
#include "gridtesting.h"
#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/irecorddatamodel.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/model/recorddatamodelimpl.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kivtest/callrecorder.h"

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::grid::IRecordDataModel;
using kiv::grid::IViewModel;
using kiv::grid::RecordDataModelImpl;

namespace {

const kiv::EventId kChanged("kiv.grid.signal.datamodel.dataChanged", "@ZEkiv.grid.IDataModel");

class RecordDataModel : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        component = make("kiv.grid.RecordDataModel");
        model = IRecordDataModel::cast(component);
        ASSERT_NE(model, nullptr);
        viewModel = IViewModel::cast(model->viewModel());
        ASSERT_NE(viewModel, nullptr);
        kiv::data::RecordRef handle;
        ASSERT_EQ(model->definition(handle), RESULT_OK);
        definition = &handle.record();
        ASSERT_TRUE(listener.addSignalSlot("onChanged", kChanged));
        ASSERT_TRUE(kiv::connectSignal(component, kChanged, &listener, "onChanged", false));
    }
    void TearDown() override {
        kiv::disconnectSignal(component, kChanged, &listener, nullptr);
        GridTest::TearDown();
    }

    kiv::grid::ViewModelCore& core() {
        return *reinterpret_cast<kiv::grid::ViewModelCore*>(viewModel->owner());
    }
    kiv::RESULT addType(const std::string& id, const std::wstring& render = L"text") {
        return model->addCellType(id, "string", render, L"", Record(), L"edit", L"", Record());
    }
    // Template "t" with field "name" of cell type "c"; the row "r0" of grid "g" shows it.
    Record& prepareRow() {
        EXPECT_EQ(addType("c"), RESULT_OK);
        kiv::IComponent* t = nullptr;
        EXPECT_EQ(viewModel->recordTemplate("t", t), RESULT_OK);
        EXPECT_EQ(gridtest::callWith(t, "setField", std::string("name"), 0, 0, 1, 1,
                                     std::string("c"), std::string(""), 0),
                  RESULT_OK);
        Record& row = definition->push("grids").push("g").push("r0");
        row.setValueByName("t_id", std::string("t"));
        row.push("name").setValueByName("text", std::string("old")).setValueByName("n", 1);
        Record& layout = definition->push("layout");
        layout.push("g")
            .setValueByName("grid", true)
            .setValueByName("x", 0)
            .setValueByName("y", 0)
            .setValueByName("width", 200)
            .setValueByName("height", 100);
        EXPECT_EQ(model->build(), RESULT_OK);
        return row;
    }
    size_t signals() {
        kiv_runlater_run();
        return listener.callsOf("onChanged").size();
    }

    kiv::IComponent* component = nullptr;
    IRecordDataModel* model = nullptr;
    IViewModel* viewModel = nullptr;
    Record* definition = nullptr;
    kivtest::CallRecorder listener;
};

TEST_F(RecordDataModel, ACellTypeIsKeptOnceHereAndInTheViewModel) {
    EXPECT_EQ(addType("c", L"first"), RESULT_OK);
    EXPECT_EQ(addType("c", L"second"), RESULT_OK);
    const kiv::grid::CellType* type = core().templates().cellType("c");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->renderName, L"first");
}

TEST_F(RecordDataModel, SettersOfAnUnknownCellTypeAnswerZero) {
    EXPECT_EQ(model->setRenderValueMap("x", "a", "b"), RESULT_NONE);
    EXPECT_EQ(model->setRenderAttribute("x", Variant(1), "a"), RESULT_NONE);
    EXPECT_EQ(model->setEditorValueMap("x", "a", "b"), RESULT_NONE);
    EXPECT_EQ(model->setEditorInitValue("x", Variant(1), "a"), RESULT_NONE);
    EXPECT_EQ(model->setCellTypeOption("x", "a", "b"), RESULT_NONE);
    ASSERT_EQ(addType("x"), RESULT_OK);
    EXPECT_EQ(model->setRenderValueMap("x", "a", "b"), RESULT_OK);
    EXPECT_EQ(model->setCellTypeOption("x", "a", "b"), RESULT_OK);
}

TEST_F(RecordDataModel, ABuildWithoutLayoutLeavesTheModelNotReady) {
    EXPECT_EQ(model->build(), RESULT_NONE);
    EXPECT_EQ(model->isModelReady(), RESULT_NONE);
    EXPECT_EQ(viewModel->layout(), nullptr);
}

TEST_F(RecordDataModel, ALayoutWithoutEntriesIsReadyWithoutGrids) {
    definition->push("layout");
    EXPECT_EQ(model->build(), RESULT_NONE);
    EXPECT_EQ(model->isModelReady(), RESULT_OK);
    EXPECT_NE(viewModel->layout(), nullptr);
}

TEST_F(RecordDataModel, ALayoutClassOutsideTheBundleIsRefused) {
    Record& layout = definition->push("layout");
    layout.setValueByName("ly_class", std::string("kiv.gui.Label"));
    layout.push("g")
        .setValueByName("grid", true)
        .setValueByName("x", 0)
        .setValueByName("y", 0)
        .setValueByName("width", 10)
        .setValueByName("height", 10);
    EXPECT_EQ(model->build(), RESULT_NONE);
    EXPECT_EQ(viewModel->layout(), nullptr);
    kiv::IComponent* grid = nullptr;
    EXPECT_EQ(viewModel->findGrid("g", grid), RESULT_NONE);
}

// The seven look keys go together; a minimum needs both of its keys.
TEST_F(RecordDataModel, TheLookIsSetOnlyWithAllItsKeys) {
    Record& layout = definition->push("layout");
    layout.setValueByName("ly_class", std::string("kiv.grid.FixedLayout"));
    auto entry = [&](const std::string& id, bool look, bool minimumWidth) {
        Record& e = layout.push(id);
        e.setValueByName("grid", true)
            .setValueByName("x", 5)
            .setValueByName("y", 6)
            .setValueByName("width", 120)
            .setValueByName("height", 80);
        if (look) {
            e.setValueByName("horiheader", 10)
                .setValueByName("vertheader", 12)
                .setValueByName("horilock", 0)
                .setValueByName("vertlock", 0)
                .setValueByName("horigridline", true)
                .setValueByName("vertgridline", true)
                .setValueByName("bkcolor", 0xFF0000FFu);
        }
        if (minimumWidth) e.setValueByName("minwidth", 50);
    };
    entry("plain", false, false);
    entry("styled", true, true);
    definition->push("grids");
    ASSERT_EQ(model->build(), RESULT_OK);
    kiv::IComponent* plain = nullptr;
    kiv::IComponent* styled = nullptr;
    ASSERT_EQ(viewModel->findGrid("plain", plain), RESULT_OK);
    ASSERT_EQ(viewModel->findGrid("styled", styled), RESULT_OK);
    unsigned int color = 0;
    kiv::grid::IGrid::cast(plain)->backgroundColor(color);
    EXPECT_EQ(color, 0xFFFFFFFFu);
    kiv::grid::IGrid::cast(styled)->backgroundColor(color);
    EXPECT_EQ(color, 0xFF0000FFu);
    int x = -1, y = -1, w = -1, h = -1;
    kiv::grid::IGrid::cast(plain)->position(x, y);
    EXPECT_EQ(x, 0);
    kiv::grid::IGrid::cast(styled)->position(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    kiv::grid::IGrid::cast(styled)->minimumSize(w, h);
    EXPECT_EQ(w, 0);
}

// Render attributes and editor init values go only to a render or editor not yet ready.
TEST_F(RecordDataModel, AttributesAndInitValuesGoOnlyToComponentsNotYetReady) {
    Record& row = prepareRow();
    ASSERT_EQ(model->setRenderAttribute("c", Variant(5), "width"), RESULT_OK);
    ASSERT_EQ(model->setEditorInitValue("c", Variant(5), "size"), RESULT_OK);
    kiv::IComponent* root = nullptr;
    ASSERT_EQ(model->gridRecord("g", 0, root), RESULT_OK);
    kiv::IComponent* render = make("kiv.gridtest.AttributeRender");
    kiv::IComponent* editor = make("kiv.gridtest.Editor");
    ASSERT_NE(render, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(model->fillRender(root, row, "name", render), RESULT_OK);
        EXPECT_EQ(model->loadEditor(root, row, "name", editor), RESULT_OK);
    }
    std::vector<std::string> journal;
    ASSERT_EQ(kivtest::call(render, "journal", journal), RESULT_OK);
    EXPECT_EQ(journal, std::vector<std::string>{"attribute width"});
    ASSERT_EQ(kivtest::call(editor, "journal", journal), RESULT_OK);
    EXPECT_EQ(journal, std::vector<std::string>{"init size"});
}

TEST_F(RecordDataModel, ARowWithoutTemplateIdFillsNothing) {
    Record& row = prepareRow();
    kiv::IComponent* render = make("kiv.grid.TextRender");
    kiv::IComponent* root = nullptr;
    ASSERT_EQ(model->gridRecord("g", 0, root), RESULT_OK);
    ASSERT_EQ(model->setRenderValueMap("c", "text", "value"), RESULT_OK);
    EXPECT_EQ(model->fillRender(root, row, "name", render), RESULT_OK);
    row.removeProperty("t_id");
    EXPECT_EQ(model->fillRender(root, row, "name", render), RESULT_NONE);
    EXPECT_EQ(model->fillRender(root, row, "other", render), RESULT_NONE);
}

TEST_F(RecordDataModel, ACommitWritesChangedValuesWithOneSignal) {
    Record& row = prepareRow();
    ASSERT_EQ(model->setEditorValueMap("c", "text", "value"), RESULT_OK);
    ASSERT_EQ(model->setEditorValueMap("c", "n", "number"), RESULT_OK);
    kiv::IComponent* root = nullptr;
    ASSERT_EQ(model->gridRecord("g", 0, root), RESULT_OK);
    kiv::IComponent* editor = make("kiv.gridtest.Editor");
    ASSERT_EQ(model->loadEditor(root, row, "name", editor), RESULT_OK);
    bool ok = false;
    EXPECT_EQ(model->commitEditor(root, row, "name", editor, ok), RESULT_OK);
    EXPECT_TRUE(ok);
    EXPECT_EQ(signals(), 0u);
    ASSERT_EQ(gridtest::callWith(editor, "edit", std::string("value"), Variant(std::string("new"))),
              RESULT_OK);
    ASSERT_EQ(gridtest::callWith(editor, "edit", std::string("number"), Variant(2)), RESULT_OK);
    EXPECT_EQ(model->commitEditor(root, row, "name", editor, ok), RESULT_OK);
    EXPECT_EQ(signals(), 1u);
    std::string text;
    int n = 0;
    row.at("name").getValueByName("text", text);
    row.at("name").getValueByName("n", n);
    EXPECT_EQ(text, "new");
    EXPECT_EQ(n, 2);
}

TEST_F(RecordDataModel, AFailedReadWritesNothingAndKeepsTheEditorOpen) {
    Record& row = prepareRow();
    ASSERT_EQ(model->setEditorValueMap("c", "text", "value"), RESULT_OK);
    kiv::IComponent* root = nullptr;
    ASSERT_EQ(model->gridRecord("g", 0, root), RESULT_OK);
    kiv::IComponent* editor = make("kiv.gridtest.Editor");
    ASSERT_EQ(model->loadEditor(root, row, "name", editor), RESULT_OK);
    ASSERT_EQ(gridtest::callWith(editor, "edit", std::string("value"), Variant(std::string("new"))),
              RESULT_OK);
    ASSERT_EQ(gridtest::callWith(editor, "setBehaviour", std::string("failRead"), true), RESULT_OK);
    bool ok = true;
    EXPECT_EQ(model->commitEditor(root, row, "name", editor, ok), RESULT_NONE);
    EXPECT_FALSE(ok);
    std::string text;
    row.at("name").getValueByName("text", text);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(signals(), 0u);
}

TEST_F(RecordDataModel, ALongActivationLineIsBoundedAtACharacterBoundary) {
    const std::string wide(5000, 'f');
    EXPECT_EQ(RecordDataModelImpl::activationLine("g", "grids.g.r0", wide).size(),
              RecordDataModelImpl::kLogLineLimit);
    std::string chinese;
    for (int i = 0; i < 600; ++i) chinese += "字";
    const std::string line = RecordDataModelImpl::activationLine("g", "p", chinese);
    EXPECT_LE(line.size(), RecordDataModelImpl::kLogLineLimit);
    EXPECT_EQ(
        (line.size() - std::string("Grid ID : g | Record Index : p | Field ID : ").size()) % 3, 0u);
    EXPECT_EQ(RecordDataModelImpl::activationLine("%s%n", "%d", "%x"),
              "Grid ID : %s%n | Record Index : %d | Field ID : %x");
    Record& row = prepareRow();
    row.push(wide);
    kiv::IComponent* root = nullptr;
    ASSERT_EQ(model->gridRecord("g", 0, root), RESULT_OK);
    EXPECT_EQ(model->activateCell(root, row, wide), RESULT_OK);
    EXPECT_EQ(model->activateCell(root, row, "absent"), RESULT_NONE);
}

TEST_F(RecordDataModel, RowsAndChildrenComeFromTheDefinition) {
    Record& row = prepareRow();
    row.push("children").push("c0").setValueByName("t_id", std::string("t"));
    kiv::IComponent* root = nullptr;
    ASSERT_EQ(model->gridRecord("g", 0, root), RESULT_OK);
    EXPECT_EQ(model->gridRecord("none", 0, root), RESULT_NONE);
    ASSERT_EQ(model->gridRecord("g", 0, root), RESULT_OK);
    int count = -1;
    EXPECT_EQ(model->rowCount(root, count), RESULT_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(model->childCount(root, row, count), RESULT_OK);
    EXPECT_EQ(count, 1);
    kiv::data::RecordRef child;
    EXPECT_EQ(model->childObject(root, row, 0, child), RESULT_OK);
    EXPECT_EQ(child->keyword(), "c0");
    EXPECT_EQ(model->childObject(root, row, 1, child), RESULT_NONE);
    EXPECT_EQ(model->childCount(root, child.record(), count), RESULT_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(model->rowCount(nullptr, count), RESULT_NONE);
}

}  // namespace
