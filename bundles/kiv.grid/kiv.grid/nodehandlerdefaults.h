/*
 * Splits its answers in two groups: the two menu questions return RESULT_NONE, the other ten
 * RESULT_OK. No method reads an argument or keeps state, so a derived handler can override one
 * without calling the base version.
 */
#pragma once
// NodeHandlerDefaults<I>: the answers of a node handler that leaves every question at the
// caller's presets: 3 without touching an output, no context menu of its own. A handler
// overrides what it serves.

#include <string>
#include <vector>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/inodehandler.h"

namespace kiv::grid {

template <class I>
class NodeHandlerDefaults : public GridDefaults<I> {
public:
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT fillRender(IComponent*, const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    // The bool keeps the caller's value, so it must be initialised before the call.
    RESULT canEdit(IComponent*, const std::string&, const std::string&, bool&) override {
        return RESULT_OK;
    }
    RESULT commitEditor(IComponent*, const std::string&, const std::string&, IComponent*,
                        bool&) override {
        return RESULT_OK;
    }
    RESULT loadEditor(IComponent*, const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(IComponent*, const std::string&, bool&) override { return RESULT_OK; }
    // A caller that presets the count to 0 gets RESULT_OK and still 0, which reads as a node
    // without children.
    RESULT childCount(IComponent*, const std::string&, int&) override { return RESULT_OK; }
    RESULT editorChanged(IComponent*, const std::string&, const std::string&,
                         IComponent*) override {
        return RESULT_OK;
    }
    RESULT activateCell(IComponent*, const std::string&, const std::string&, int) override {
        return RESULT_OK;
    }
    RESULT nodeSelected(IComponent*, const std::string&, const std::vector<std::string>&) override {
        return RESULT_OK;
    }
    RESULT cellText(IComponent*, const std::string&, const std::string&, int,
                    std::wstring&) override {
        return RESULT_OK;
    }
    RESULT assembleMenu(IComponent*, const std::string&, IComponent*) override {
        return RESULT_NONE;
    }
};

}  // namespace kiv::grid
