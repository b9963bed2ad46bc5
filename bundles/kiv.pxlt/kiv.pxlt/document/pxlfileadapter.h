#pragma once
// PXLFileAdapter: the component document as the design-tool adapter of its drawing view. It
// follows the drawing's loading, selection and changed objects for the document and its
// observers, runs the binding editor, keeps map properties and script slots when objects are
// deleted, and hands the action states to the owning editor.

#include <map>
#include <string>
#include <vector>

#include "kx/view/ideadapter.h"

namespace kiv::pxlt {

class PXLFileImpl;

class PXLFileAdapter final : public kx::IIdeAdapter {
public:
    explicit PXLFileAdapter(PXLFileImpl& document) : document_(document) {}

    bool supportBind() override;
    void onLoaded(bool ok) override;
    void documentChanged() override;
    void selectionChanged(kx::View* view, const std::vector<kx::DbObjectReader>& objects) override;
    void objectsChanged(kx::View* view, const std::vector<kx::DbObjectReader>& objects) override;
    void objectsRefreshed(kx::View* view, const std::vector<kx::DbObjectReader>& objects) override;
    void objectsAdded(kx::View* view, const std::vector<kx::DbObjectReader>& objects) override;
    bool requestDeleteObject(kx::View*, const kx::DbObjectReader&) override { return true; }
    void objectsDeleted(kx::View* view, const std::vector<std::string>& ids) override;
    bool objectBindData(kx::View* view, const kx::DbObjectReader& object) override;
    void actionStatusChanged(kx::View* view, kx::ViewActionType type) override;
    void DbSetExploded(kx::View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<kx::DbObjectReader>&) override {}
    bool DbSetMade(kx::View*, const std::vector<std::string>&, const kx::DbObjectReader&) override {
        return false;
    }

private:
    PXLFileImpl& document_;
};

}  // namespace kiv::pxlt
