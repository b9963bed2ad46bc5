#pragma once
// UrlAutoCompleteImpl ("kiv.gui.UrlAutoComplete"): completes file paths and resource aliases
// for a line edit ("kiv.gui.feature.AutoComplete"). It answers 3 only when the typed text moved
// into another folder than the one offered last, so the shown list is rebuilt only then.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::gui {

class IUrlAutoComplete : public BasicComponent {
public:
    KIV_INTERFACE(IUrlAutoComplete, "kiv.gui.IUrlAutoComplete")

    virtual RESULT onInputChanged(IComponent* editor, const std::wstring& text,
                                  data::Record& candidates) = 0;
};

class UrlAutoCompleteImpl : public IUrlAutoComplete {
public:
    RESULT onInputChanged(IComponent* editor, const std::wstring& text,
                          data::Record& candidates) override;

private:
    std::string condition_;  // the folder offered last
};

}  // namespace kiv::gui
