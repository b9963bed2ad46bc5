/*
 * Declares a grid view whose rows are the objects of one list, drawn with a single template and
 * without heading rows. Row questions and clicks are answered in the class itself, while editing,
 * refreshing and loading are passed to the shared core_.
 */
#pragma once
// The repeat view: one block of the row template "body" per object of the bound list.

#include <string>

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/datagridview.h"

namespace kiv::mvc {

class RepeatViewImpl : public DataGridView<IRepeatView> {
public:
    RepeatViewImpl(MetaObject* meta, IComponent* parent);

    IComponent* viewModel() override { return core_.viewModel(); }
    RESULT rowCount(IComponent*, int& count) override;
    RESULT rowObject(IComponent*, int index, data::RecordRef& row) override;
    RESULT objectInfo(IComponent*, data::Record&, std::string& name, int& count) override;
    // The answer is the same for any row, so the record is not looked at.
    RESULT isRowEnabled(IComponent*, data::Record&, bool& rowBased) override {
        rowBased = true;
        return RESULT_OK;
    }
    RESULT commitEditor(IComponent*, data::Record& row, const std::string& cell, IComponent* editor,
                        bool& accepted) override {
        return core_.commitEdit(row, cell, editor, accepted, false);
    }
    RESULT currentChanged(IComponent* root, data::Record& row, const std::string& cell) override;

    RESULT setDataset(const std::string& name) override;
    RESULT setUIDefine(const data::Record& define) override;
    // The row is found by its index; the record passed along is ignored.
    RESULT refreshRow(const data::Record&, int index) override { return core_.refreshRow(index); }
    // Leaves the caller's flag untouched, so the caller must have set it beforehand.
    RESULT validateCurrent(bool&) override { return RESULT_OK; }
    RESULT loadUI(IComponent* datasetManager) override {
        return core_.loadViewDefine(datasetManager);
    }
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }
    RESULT bindDataset() { return core_.bindDataset(false); }

    // Both are filled from the definition in setUIDefine, where a height of -1 stands for none
    // given.
    int width = 0;
    int height = 0;
};

}  // namespace kiv::mvc
