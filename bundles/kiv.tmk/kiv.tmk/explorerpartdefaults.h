#pragma once
// ExplorerPartDefaults<I>: what both project explorer parts leave unused of the view grid's
// explorer part and of the project part's interface: 3 without touching an output.

#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "projecttool/plugtableshell.h"

namespace kiv::tmk {

template <class I>
class ExplorerPartDefaults : public projecttool::PlugTableShell<I> {
public:
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT canEdit(const std::string&, const std::string&, bool&) override { return RESULT_OK; }
    RESULT commitEditor(const std::string&, const std::string&, IComponent*, bool&) override {
        return RESULT_OK;
    }
    RESULT loadEditor(const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(const std::string&, bool&) override { return RESULT_OK; }
    RESULT editorChanged(const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT nodeSelected(const std::string&, const std::vector<std::string>&) override {
        return RESULT_OK;
    }
    RESULT cellText(const std::string&, const std::string&, int, std::wstring&) override {
        return RESULT_OK;
    }
    RESULT notifyProject(const data::Variant&) override { return RESULT_OK; }
};

}  // namespace kiv::tmk
