#pragma once
// The three generator dialogs' inner classes and their own procedures: the choice of the input
// file and of the output folder.

#include "kiv.designer/igeneratordialoginners.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

// Pending: the bundle declares the classes' own procedures; the classes are built later.
template <class Dialog>
class GeneratorDialogInnerShell : public Dialog {
public:
    virtual RESULT onChoiceFile(const Feature& action) = 0;
    virtual RESULT onChoiceOutput(const Feature& action) = 0;
};

class BundleDialogInnerImpl : public GeneratorDialogInnerShell<IBundleDialogInner> {};
class DatabaseDialogInnerImpl : public GeneratorDialogInnerShell<IDatabaseDialogInner> {};
class MetaDefineDialogInnerImpl : public GeneratorDialogInnerShell<IMetaDefineDialogInner> {};

}  // namespace kiv::designer
