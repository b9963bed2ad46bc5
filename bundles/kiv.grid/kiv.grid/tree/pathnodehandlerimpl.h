#pragma once
// PathNodeHandlerImpl ("kiv.grid.PathNodeHandler"): fills a tree node render with the label and
// icon kept for the node's path; every other question keeps the caller's presets.

#include <map>
#include <string>
#include <utility>

#include "kiv.grid/ipathnodehandler.h"
#include "kiv.grid/nodehandlerdefaults.h"

namespace kiv::grid {

class PathNodeHandlerImpl : public NodeHandlerDefaults<IPathNodeHandler> {
public:
    // kiv::grid::INodeHandler where the handler answers
    RESULT fillRender(IComponent* view, const std::string& path, const std::string& field,
                      IComponent* render) override;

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
