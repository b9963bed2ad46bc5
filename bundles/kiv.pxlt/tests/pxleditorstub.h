/*
 * Gives tests a concrete component editor that keeps no state and ignores what it is passed.
 * Operations returning RESULT report success, the component getters hand back null and the two
 * plug calls answer false, so calls may come in whatever order a test needs. A derived double
 * overrides the calls it wants to observe and inherits these answers for the rest.
 */
#pragma once
// PXLEditorStub: a component editor whose every operation answers 3 and does nothing (those
// that give a component give null); the test doubles override what they record.

#include <string>

#include "kiv.pxlt/ipxleditor.h"
#include "kiv/data/record.h"

namespace pxlttest {

class PXLEditorStub : public kiv::pxlt::IPXLEditor {
public:
    using RESULT = kiv::RESULT;

    // Success is reported although the text is left as it came, so a caller sees its own starting
    // value and must set one first.
    RESULT title(std::wstring&) override { return kiv::RESULT_OK; }
    RESULT documentType(std::wstring&) override { return kiv::RESULT_OK; }
    RESULT documentUrl(std::wstring&, kiv::data::Record&) override { return kiv::RESULT_OK; }
    RESULT setDocumentUrl(const std::wstring&, const kiv::data::Record&) override {
        return kiv::RESULT_OK;
    }
    RESULT iconId(std::string&) override { return kiv::RESULT_OK; }
    // The flag is not written either: a bool passed in uninitialised stays indeterminate.
    RESULT isChanged(bool&) override { return kiv::RESULT_OK; }
    RESULT isCloseable(bool&) override { return kiv::RESULT_OK; }
    RESULT tooltip(std::wstring&) override { return kiv::RESULT_OK; }
    kiv::IComponent* pxlFile() override { return nullptr; }
    kiv::IComponent* uiDefine() override { return nullptr; }
    kiv::IComponent* focusUnit() override { return nullptr; }
    kiv::IComponent* application() override { return nullptr; }
    // False, unlike the successful RESULT calls: the caller is told that no application was
    // plugged in.
    bool plugApplication(kiv::IComponent*) override { return false; }
    bool unplugApplication() override { return false; }
    RESULT runCommandLater(const std::string&) override { return kiv::RESULT_OK; }
    RESULT notifyEditorChanged() override { return kiv::RESULT_OK; }
    RESULT showScriptSection(const kiv::data::Record&) override { return kiv::RESULT_OK; }
    RESULT setProjectPath(const std::wstring&) override { return kiv::RESULT_OK; }
    RESULT view(unsigned long long& out) override {
        // The one out parameter that is written, so a caller reads zero whatever the variable held
        // before.
        out = 0;
        return kiv::RESULT_OK;
    }
    RESULT createEditor() override { return kiv::RESULT_OK; }
    RESULT reserved130() override { return kiv::RESULT_OK; }
    RESULT reserved131(void*) override { return kiv::RESULT_OK; }
    RESULT reserved132() override { return kiv::RESULT_OK; }
    RESULT reserved133() override { return kiv::RESULT_OK; }
    RESULT save() override { return kiv::RESULT_OK; }
    RESULT saveAs() override { return kiv::RESULT_OK; }
    RESULT setDocumentUrlAndTitle(const std::wstring&, const std::wstring&) override {
        return kiv::RESULT_OK;
    }
    RESULT onAction(kiv::Action*) override { return kiv::RESULT_OK; }
    RESULT onEditorEvent(int) override { return kiv::RESULT_OK; }
};

}  // namespace pxlttest
