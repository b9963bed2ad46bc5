#pragma once
// PathNodeHandlerImpl ("kiv.grid.PathNodeHandler"): fills a tree node render with the label and
// icon kept for the node's path; every other question keeps the caller's presets.

#include <map>
#include <string>
#include <utility>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/ipathnodehandler.h"

namespace kiv::grid {

class PathNodeHandlerImpl : public GridDefaults<IPathNodeHandler> {
public:
    // kiv::grid::INodeHandler
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT fillRender(IComponent* view, const std::string& path, const std::string& field,
                      IComponent* render) override;
    RESULT canEdit(IComponent*, const std::string&, const std::string&, bool&) override {
        return RESULT_OK;
    }
    RESULT commitEditor(IComponent*, const std::string&, const std::string&, IComponent*,
                        bool&) override {
        return RESULT_OK;
    }
    RESULT loadEditor(IComponent*, const std::string&, const std::string&,
                      IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(IComponent*, const std::string&, bool&) override { return RESULT_OK; }
    RESULT childCount(IComponent*, const std::string&, int&) override { return RESULT_OK; }
    RESULT editorChanged(IComponent*, const std::string&, const std::string&,
                         IComponent*) override {
        return RESULT_OK;
    }
    RESULT activateCell(IComponent*, const std::string&, const std::string&, int) override {
        return RESULT_OK;
    }
    RESULT nodeSelected(IComponent*, const std::string&,
                        const std::vector<std::string>&) override {
        return RESULT_OK;
    }
    RESULT cellText(IComponent*, const std::string&, const std::string&, int,
                    std::wstring&) override {
        return RESULT_OK;
    }
    RESULT assembleMenu(IComponent*, const std::string&, IComponent*) override {
        return RESULT_NONE;
    }

    // kiv::grid::IPathNodeHandler
    RESULT setView(IComponent* view) override {
        view_ = view;
        return RESULT_OK;
    }
    RESULT addPath(const std::string& path, const std::wstring& label,
                   const std::string& iconId) override;
    RESULT addPathAt(int, const std::string& path, const std::wstring& label,
                     const std::string& iconId) override {
        return addPath(path, label, iconId);
    }
    RESULT removePath(const std::string& path) override;
    RESULT reservedPathOperation1() override { return RESULT_OK; }
    RESULT reservedPathOperation2() override { return RESULT_OK; }
    RESULT reservedPathOperation3() override { return RESULT_OK; }
    RESULT clearPaths() override {
        paths_.clear();
        return RESULT_OK;
    }
    RESULT reservedPathOperation4() override { return RESULT_OK; }

    IComponent* view() const { return view_; }

private:
    IComponent* view_ = nullptr;
    // Path -> (label, icon id).
    std::map<std::string, std::pair<std::wstring, std::string>> paths_;
};

}  // namespace kiv::grid
