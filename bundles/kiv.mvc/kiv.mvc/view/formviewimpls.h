#pragma once
// The form view (the current object on a grid with spacing lines between the items) and the
// grid-form view (the same with one grid cell per item unit).

#include <string>

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/datagridview.h"

namespace kiv::mvc {

// Geometry: an item at (x, y) of size (w, h) covers grid column 2x - 2, row 2y - 2, spanning
// 2w - 1 columns and 2h - 1 rows; the odd lines are spacing.
class FormViewImpl : public DataGridView<IFormView> {
public:
    FormViewImpl(MetaObject* meta, IComponent* parent);

    RESULT setUIDefine(const data::Record& define) override;
    // Content column k gets the k-th valid width, the spacing column after it `hspace`.
    RESULT setColumnWidths(const std::string& widths) override;
    void onInstallPlug(const std::string& slot, IComponent* plug) override;
    RESULT loadUI(IComponent* datasetManager) override {
        return core_.loadViewDefine(datasetManager);
    }
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }
    // Binds to the list of the view's data set and loads its definition file.
    RESULT bindDataset() override { return core_.bindDataset(true); }

    int hspace = 5;
    int vspace = 5;
    int width = 0;
    int height = 0;

private:
    // Step 2 of the definition: the data set's list plugged in, or the view left unbound.
    RESULT bindDefinedDataset(const std::string& dataset);
};

// Geometry: an item at (x, y) of size (w, h) covers grid column x - 1, row y - 1.
class GridFormViewImpl : public DataGridView<IGridFormView> {
public:
    GridFormViewImpl(MetaObject* meta, IComponent* parent);

    RESULT setUIDefine(const data::Record& define) override;
    // A plugged list binds the view as it does the form view: it joins the list's views.
    void onInstallPlug(const std::string& slot, IComponent* plug) override;
    RESULT loadUI(IComponent* datasetManager) override {
        return core_.loadViewDefine(datasetManager);
    }
    RESULT onObjectSelect(const std::string&, const std::string&, data::RecordRef) override {
        return RESULT_OK;
    }
    RESULT bindDataset() override { return core_.bindDataset(false); }

    int width = 0;
    int height = 0;
};

// One grid cell per item unit: column x - 1, row y - 1, w columns, h rows.
ItemPlace gridFormPlace(int x, int y, int width, int height);
// The id of a definition, else a new braced UUID text.
std::string definedViewName(const data::Record& define);
// With a plugged data-set manager: its list of the data set plugged into the view; 0 and the
// not-found message when it has none. `bound` tells whether a manager was plugged.
RESULT plugListOfManager(DataGridCore& core, IComponent* view, const std::string& dataset,
                         bool& bound);
// "alternatecolor" with "color1" and "color2"; false, with the missing ones logged, unless
// both are given.
bool readAlternateColors(const data::Record& define, const char* viewClass, unsigned int& first,
                         unsigned int& second);
void applyScales(DataGridCore& core, IDBGridView& view, const data::Record& define);
void applySelectPolicy(grid::IGrid& grid, const data::Record& define);
// The grid of the repeat and tree views as their definitions say: header sizes, width and
// height (-1 when absent), scales, the alternate colours when "alternatecolor" is true, the
// scale lines and the selection policy.
void applyRowGridSettings(DataGridCore& core, IDBGridView& view, const data::Record& define,
                          int& width, int& height);

}  // namespace kiv::mvc
