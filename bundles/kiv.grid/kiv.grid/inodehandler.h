/*
 * Lets one component supply a node's child count, cell content, editing and menu through abstract
 * callbacks. Apart from hasContextMenu, which gets the node's record, calls name the node by view
 * and path, so one handler can serve many nodes. Answers come back through reference parameters,
 * beside the RESULT.
 */
#pragma once
// What a tree node view asks of the component serving a node: the view passes itself and the
// node's dotted path. The operation order is fixed.

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::grid {

// The operations declared here are pure, so a concrete handler must define them all.
// IPathNodeHandler and IRecordTreeViewNodeHandler add theirs after these, so an insertion here
// shifts their order too.
class INodeHandler : public BasicComponent {
public:
    KIV_INTERFACE(INodeHandler, "kiv.grid.INodeHandler")

    virtual RESULT hasContextMenu(IComponent* root, data::Record& node,
                                  const std::string& field) = 0;
    virtual RESULT fillRender(IComponent* view, const std::string& path, const std::string& field,
                              IComponent* render) = 0;
    virtual RESULT canEdit(IComponent* view, const std::string& path, const std::string& field,
                           bool& editable) = 0;
    // The outcome has two channels, the RESULT and ok, so an implementation must set ok as well as
    // return.
    virtual RESULT commitEditor(IComponent* view, const std::string& path, const std::string& field,
                                IComponent* editor, bool& ok) = 0;
    virtual RESULT loadEditor(IComponent* view, const std::string& path, const std::string& field,
                              IComponent* editor) = 0;
    virtual RESULT isRowEnabled(IComponent* view, const std::string& path, bool& enabled) = 0;
    virtual RESULT childCount(IComponent* view, const std::string& path, int& count) = 0;
    virtual RESULT editorChanged(IComponent* view, const std::string& path,
                                 const std::string& field, IComponent* editor) = 0;
    virtual RESULT activateCell(IComponent* view, const std::string& path, const std::string& field,
                                int index) = 0;
    virtual RESULT nodeSelected(IComponent* view, const std::string& path,
                                const std::vector<std::string>& selected) = 0;
    virtual RESULT cellText(IComponent* view, const std::string& path, const std::string& field,
                            int reserved, std::wstring& text) = 0;
    virtual RESULT assembleMenu(IComponent* view, const std::string& path, IComponent* define) = 0;
};

}  // namespace kiv::grid
