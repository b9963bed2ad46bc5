// A stand-in of the project tool's option manager for the application's tests: one instance that
// notes the pages registered with it and the dialogs it is asked to show, and answers the dialog
// with a result the test chooses.

#include <string>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/kit/entry.h"

namespace {

using kiv::RESULT;
using kiv::RESULT_OK;

std::string utf8(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

class OptionManagerDouble : public kiv::PassiveComponent {
public:
    RESULT registerOptionPage(const std::wstring& name, const std::wstring& module) {
        journal_.push_back("registerOptionPage " + utf8(name) + " " + utf8(module));
        return RESULT_OK;
    }
    RESULT showOptionsDialog(const std::wstring& title, const std::wstring& icon) {
        journal_.push_back("showOptionsDialog " + utf8(title) + " " + utf8(icon));
        return answer_;
    }
    // The result the next dialogs answer: 3 accepted, anything else cancelled.
    RESULT setAnswer(int answer) {
        answer_ = RESULT(answer);
        return RESULT_OK;
    }
    // The calls noted since the last take.
    RESULT takeJournal(std::vector<std::string>& out) {
        out.swap(journal_);
        journal_.clear();
        return RESULT_OK;
    }

private:
    std::vector<std::string> journal_;
    RESULT answer_ = RESULT_OK;
};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.tmk2");
    bundle.known({"kiv.IComponent", "kiv.gui.IWidget"});
    // What every option page module offers, as the project tool declares it.
    bundle.feature("kiv.tmk2.feature.OptionPage")
        .service("onSave", "")
        .service("onCancel", "")
        .plug("widget", kiv::kit::componentType("kiv.gui.IWidget"));
    bundle.component<OptionManagerDouble>("kiv.tmk2.OptionManager")
        .interface("kiv.IComponent")
        .singleton()
        .procedure<&OptionManagerDouble::registerOptionPage>("registerOptionPage", "#C #C")
        .procedure<&OptionManagerDouble::showOptionsDialog>("showOptionsDialog", "#C #C")
        .procedure<&OptionManagerDouble::setAnswer>("setAnswer", "!l")
        .procedure<&OptionManagerDouble::takeJournal>("takeJournal", "+B");
}

}  // namespace

KIV_BUNDLE(declareBundle)
