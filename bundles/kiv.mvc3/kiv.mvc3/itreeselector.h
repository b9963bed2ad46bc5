#pragma once
// A tree selector: keeps a check field of a tree's nodes consistent between parents and children.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::mvc3 {

class ITreeSelector : public BasicComponent {
public:
    KIV_INTERFACE(ITreeSelector, "kiv.mvc3.ITreeSelector")

    virtual RESULT getSelectedFieldName(std::wstring& out) = 0;
    virtual RESULT setSelectedFieldName(const std::wstring& field) = 0;
    virtual RESULT setDataView(IComponent* view) = 0;
    virtual RESULT onDataViewValueChanged(const std::string& id, const std::wstring& field) = 0;
};

}  // namespace kiv::mvc3
