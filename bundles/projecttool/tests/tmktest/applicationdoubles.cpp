/*
 * Builds the application extensions and the shared registry that tests plug in, and declares them
 * on the test bundle. One class template serves both editions: the edition's interface is its
 * base, and declareExtensions registers it under two class ids per edition, so instances differ by
 * id alone. A noted call becomes one text line in the journal that the bundle's other doubles
 * share, so the order of the lines is the order of the calls. Registry calls that note nothing
 * just report success.
 */
#include "tmktest/applicationdoubles.h"

#include <string>

#include "kiv.workbench/applicationdefaults.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv/base/codepage.h"
#include "kiv/component/procedurecall.h"
#include "projecttool/editions.h"
#include "projecttool/itmkapplication.h"
#include "tmktest/journal.h"

namespace tmktest {

namespace {

using kiv::Feature;
using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;

std::string narrowed(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

// An extension that notes each call under its class's last id part; "setLoadResult" sets what
// `load` answers.
template <class E>
class ExtensionDouble
    : public kiv::workbench::ApplicationDefaults<kiv::projecttool::ITMKApplicationExtend<E>> {
public:
    // The destructor body runs before any base is torn down, so the runtime data is released while
    // the component's bases still exist.
    ~ExtensionDouble() override { this->runtimeData().release(); }

    RESULT getId(std::string& out) override {
        out = "extension";
        return RESULT_OK;
    }
    RESULT load() override {
        // Noted before answering, so a refused load still leaves its line in the journal.
        note("load");
        return loadResult_;
    }
    RESULT createViews(IComponent*) override { return note("createViews"); }
    RESULT createActions(IComponent*, IComponent* ui) override {
        // The line itself tells whether the second component was null, so a test can check that
        // without a result code.
        return note(ui != nullptr ? "createActions" : "createActions without desktop");
    }
    RESULT unload() override { return note("unload"); }
    RESULT onEditorCreated(const Feature&, const std::wstring& url,
                           const kiv::data::Record&) override {
        return note("onEditorCreated " + narrowed(url));
    }
    RESULT onEditorRemoved() override { return note("onEditorRemoved"); }
    RESULT layoutPerspective(const std::string& viewId, const Feature&) override {
        return note("layoutPerspective " + viewId);
    }
    RESULT reserved28(const std::string& viewId, const Feature&) override {
        return note("reserved28 " + viewId);
    }
    RESULT onEditorActivated(const Feature&) override { return note("onEditorActivated"); }
    RESULT attachApplication(IComponent*) override { return note("attach"); }
    RESULT detachApplication(IComponent*) override { return note("detach"); }

    RESULT setLoadResult(int result) {
        // The number is cast without a range check and stays in force for this instance until the
        // next call. The call leaves no journal line.
        loadResult_ = static_cast<RESULT>(result);
        return RESULT_OK;
    }

private:
    RESULT note(const std::string& what) {
        const std::string id = this->metaObject().componentClass();
        // Cuts the class id after its last dot: "kiv.tmktest.ExtensionA1" and "load" give
        // "ExtensionA1 load". An id without a dot stays whole, because npos + 1 wraps to 0.
        journal().push_back(id.substr(id.rfind('.') + 1) + " " + what);
        return RESULT_OK;
    }

    RESULT loadResult_ = RESULT_OK;
};

class RegistryDouble : public kiv::workbench::ISharedRegistry {
public:
    RESULT registerDocumentType(const std::wstring& type, const std::string& editor,
                                IComponent*) override {
        journal().push_back("registry type " + narrowed(type) + " " + editor);
        return RESULT_OK;
    }
    RESULT registerApplication(IComponent* application) override {
        // Starts empty, and the result of the call below is not looked at, so a line is written
        // whether or not the application answers with an id.
        std::string id;
        kiv::callProcedure(application, "getId", id);
        journal().push_back("registry application " + id);
        return RESULT_OK;
    }
    RESULT registerComponent(IComponent*, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT noOperation(int) override { return RESULT_OK; }
    RESULT registerView(const std::string& view, const std::string& classId, IComponent*) override {
        journal().push_back("registry view " + view + " " + classId);
        return RESULT_OK;
    }
    // The out pointer is left as the caller set it, although the answer is RESULT_OK. The same
    // holds for getComponent and for the two strings of findDocumentType.
    RESULT getApplication(IComponent*, const std::string&, IComponent*&) override {
        return RESULT_OK;
    }
    RESULT getComponent(IComponent*, const std::string&, IComponent*&) override {
        return RESULT_OK;
    }
    RESULT findDocumentType(const std::wstring&, std::string&, std::string&) override {
        return RESULT_OK;
    }
};

template <class E>
void declareExtensions(kiv::kit::BundleBuilder& bundle, const char* first, const char* second) {
    using X = ExtensionDouble<E>;
    for (const char* id : {first, second}) {
        // The load result is set through a procedure called by name, as it is no part of the
        // extension interface. The "template" keyword is needed because the type returned here
        // depends on E.
        bundle.component<X>(id)
            .interface(E::kITMKApplicationExtend)
            .template procedure<&X::setLoadResult>("setLoadResult");
    }
}

}  // namespace

void declareApplicationDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.known({"kiv.tmk.ITMKApplicationExtend", "kiv.tmk2.ITMKApplicationExtend",
                  "kiv.workbench.ISharedRegistry"});
    declareExtensions<kiv::projecttool::Edition1>(bundle, "kiv.tmktest.ExtensionA1",
                                                  "kiv.tmktest.ExtensionB1");
    declareExtensions<kiv::projecttool::Edition2>(bundle, "kiv.tmktest.ExtensionA2",
                                                  "kiv.tmktest.ExtensionB2");
    bundle.component<RegistryDouble>("kiv.tmktest.SharedRegistry")
        .interface("kiv.workbench.ISharedRegistry");
}

}  // namespace tmktest
