#pragma once
// Recording stand-ins of what the application reaches in other bundles: the workbench's shared
// registry and the project component's screen runner.

#include <string>
#include <vector>

#include "kiv.workbench/isharedregistry.h"
#include "kiv/base/codepage.h"
#include "kiv/kit/builder.h"

namespace applicationdoubles {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;

inline std::string utf8(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

class RegistryDouble : public kiv::workbench::ISharedRegistry {
public:
    RESULT registerDocumentType(const std::wstring& type, const std::string& editor,
                                IComponent*) override {
        journal_.push_back("type " + utf8(type) + " " + editor);
        return RESULT_OK;
    }
    RESULT registerApplication(IComponent*) override { return RESULT_OK; }
    RESULT registerComponent(IComponent*, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT noOperation(int) override { return RESULT_OK; }
    RESULT registerView(const std::string& view, const std::string& classId, IComponent*) override {
        journal_.push_back("view " + view + " " + classId);
        return RESULT_OK;
    }
    RESULT getApplication(IComponent*, const std::string&, IComponent*&) override {
        return RESULT_OK;
    }
    RESULT getComponent(IComponent*, const std::string&, IComponent*&) override {
        return RESULT_OK;
    }
    RESULT findDocumentType(const std::wstring&, std::string&, std::string&) override {
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    std::vector<std::string> journal_;
};

// A project component that notes the screens it is asked to run.
class ProjectDouble : public kiv::PassiveComponent {
public:
    RESULT runScreenFile(const std::wstring& path, bool flag) {
        journal_.push_back("runScreenFile(" + utf8(path) + (flag ? ",1)" : ",0)"));
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    std::vector<std::string> journal_;
};

inline void declareApplicationDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.known({"kiv.workbench.ISharedRegistry"});
    bundle.component<RegistryDouble>("kiv.pxltest.SharedRegistry")
        .interface("kiv.workbench.ISharedRegistry")
        .procedure<&RegistryDouble::journal>("journal", "+B");
    bundle.component<ProjectDouble>("kiv.pxltest.Project")
        .interface("kiv.IComponent")
        .procedure<&ProjectDouble::runScreenFile>("runScreenFile", "#C !7")
        .procedure<&ProjectDouble::journal>("journal", "+B");
}

}  // namespace applicationdoubles
