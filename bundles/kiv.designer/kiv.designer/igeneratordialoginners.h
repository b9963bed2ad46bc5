#pragma once
// The inner components of the three generator dialogs: the bundle generator
// ("kiv.designer.IBundleDialogInner"), the database generator ("kiv.designer.IDatabaseDialogInner")
// and the meta-definition generator ("kiv.designer.IMetaDefineDialogInner"). Each keeps an
// input file and an output folder, shown in the dialog's two line edits and kept in the
// configuration.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

// The operations the three dialogs share; each interface is its own instance, so that each
// class has its own procedures.
template <class Dialog>
class GeneratorDialogOperations : public BasicComponent {
public:
    virtual RESULT values(std::wstring& file, std::wstring& output) = 0;
    virtual RESULT setValues(const std::wstring& file, const std::wstring& output) = 0;
    // Keeps both paths when neither is empty, else asks the user and answers 0.
    virtual RESULT accept() = 0;
    virtual RESULT saveSettings() = 0;
    virtual RESULT loadSettings() = 0;
};

class IBundleDialogInner : public GeneratorDialogOperations<IBundleDialogInner> {
public:
    KIV_INTERFACE(IBundleDialogInner, "kiv.designer.IBundleDialogInner")
};

class IDatabaseDialogInner : public GeneratorDialogOperations<IDatabaseDialogInner> {
public:
    KIV_INTERFACE(IDatabaseDialogInner, "kiv.designer.IDatabaseDialogInner")
};

class IMetaDefineDialogInner : public GeneratorDialogOperations<IMetaDefineDialogInner> {
public:
    KIV_INTERFACE(IMetaDefineDialogInner, "kiv.designer.IMetaDefineDialogInner")
};

}  // namespace kiv::designer
