/*
 * Apart from getResource(), which returns a null pointer, each operation returns RESULT_OK without
 * reading its arguments or writing its output parameters. A caller therefore gets back whatever it
 * put in the variable before the call and has to preset it. onEditorActivated() and
 * onEditorRemoved(), which the desktop calls as well, have no default here.
 */
#pragma once
// What a designer application answers to the workbench operations it has no use for: success,
// nothing kept, no resource. An application class derives from ApplicationDefaults<its
// interface> and overrides the operations it serves.

#include <string>

#include "kiv.workbench/iapplication.h"

namespace kiv::workbench {

// Interface has to declare each operation below as a virtual with the same signature, or the
// override does not compile.
template <class Interface>
class ApplicationDefaults : public Interface {
public:
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    RESULT getTitle(std::wstring&) override { return RESULT_OK; }
    RESULT getViewCount(int&) override { return RESULT_OK; }
    RESULT setEditorCount(int) override { return RESULT_OK; }
    RESULT getEditorCount(int&) override { return RESULT_OK; }
    RESULT setOptionDefine(const std::string&) override { return RESULT_OK; }
    RESULT getOptionDefine(std::string&) override { return RESULT_OK; }
    IComponent* getResource() override { return nullptr; }
    RESULT load() override { return RESULT_OK; }
    RESULT unload() override { return RESULT_OK; }
    RESULT canOpenDocument(const std::wstring&, const std::wstring&, bool&) override {
        return RESULT_OK;
    }
    RESULT canShare(const std::string&, const std::string&) override { return RESULT_OK; }
    RESULT canShareEditor(const std::string&, const std::wstring&, const std::wstring&) override {
        return RESULT_OK;
    }
    RESULT canShareMenu(const std::string&) override { return RESULT_OK; }
    RESULT canShareToolBar(const std::string&) override { return RESULT_OK; }
    RESULT reserved19(int) override { return RESULT_OK; }
    RESULT reserved20(int) override { return RESULT_OK; }
    RESULT reserved21(int) override { return RESULT_OK; }
    RESULT canEnterPerspective(IComponent*, bool&) override { return RESULT_OK; }
    RESULT canLeavePerspective(IComponent*, bool&) override { return RESULT_OK; }
    // The desktop sets its flag to true before it asks, so this default lets the editor close.
    RESULT canCloseEditor(const Feature&, bool&) override { return RESULT_OK; }
    RESULT onEditorClosed(const Feature&) override { return RESULT_OK; }
};

}  // namespace kiv::workbench
