#pragma once
// "kiv.designer.IOptionPageInner": the logic of an option page with one path: its line edit and
// dialog are plugged in by the page's module, the choice action picks a folder for the line
// edit, and the path is kept as "path" of the option record "kiv.designer.option".

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IOptionPageInner : public BasicComponent {
public:
    KIV_INTERFACE(IOptionPageInner, "kiv.designer.IOptionPageInner")

    // The choice action's component, or null.
    virtual IComponent* choiceAction() = 0;
    // A component of the wrong interface empties the slot; always true.
    virtual bool setPathLineEditor(IComponent* lineEdit) = 0;
    virtual bool setDialogWidget(IComponent* dialog) = 0;
    virtual bool clearPathLineEditor() = 0;
    virtual bool clearDialogWidget() = 0;
    // The line edit's text as "path" of the option record, written to the configuration.
    virtual RESULT saveOption() = 0;
    virtual RESULT noOperation() = 0;
};

}  // namespace kiv::designer
