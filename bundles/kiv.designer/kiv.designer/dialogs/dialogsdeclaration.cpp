// The generator dialogs' and the project wizard page's interfaces and classes.

#include "kiv.designer/bundle.h"
#include "kiv.designer/dialogs/generatordialoginners.h"
#include "kiv.designer/dialogs/kprojectwizardpageinnerimpl.h"
#include "kiv.designer/ids.h"
#include "kiv/kit/builder.h"

namespace kiv::designer {

const GeneratorDialogKind BundleDialogInnerImpl::kKind = {"bundleLineEdit",
                                                          "onChoiceBundle",
                                                          "kiv.designer.bundlegenerator",
                                                          "bundleFile",
                                                          "outputFile",
                                                          L"选择Bundle文件",
                                                          L"Bundle File (*.xml)",
                                                          L"选择路径",
                                                          L"Bundle文件名和输出路径不能为空！",
                                                          true};

const GeneratorDialogKind DatabaseDialogInnerImpl::kKind = {"metaLineEdit",
                                                            "onChoiceMeta",
                                                            "kiv.designer.databasegenerator",
                                                            "metaFile",
                                                            "outputFile",
                                                            L"选择元模型文件",
                                                            L"MetaFile (*.xml)",
                                                            L"选择路径",
                                                            L"元模型文件名和输出路径不能为空！",
                                                            false};

const GeneratorDialogKind MetaDefineDialogInnerImpl::kKind = {
    "metaLineEdit",
    "onChoiceMeta",
    "kiv.designer.databasegenerator",
    "ExcelMetaFile",
    "ExcelMetaOutputFile",
    L"选择模型定义文件",
    L"所有文件(*.*);;Excel 2007 (*.xls);;元模型定义文件(*.xml)",
    L"选择输出路径",
    L"模型定义文件和输出路径不能为空！",
    true};

namespace {

template <class Impl, class Dialog>
void declareGeneratorDialog(kit::BundleBuilder& bundle, const char* interfaceId,
                            const char* classId) {
    bundle.interface<Dialog>(interfaceId)
        .template procedure<&Dialog::values>("values")
        .template procedure<&Dialog::setValues>("setValues")
        .template procedure<&Dialog::accept>("accept")
        .template procedure<&Dialog::saveSettings>("saveSettings")
        .template procedure<&Dialog::loadSettings>("loadSettings");
    bundle.component<Impl>(classId)
        .template implements<Dialog>()
        .template signalSlot<&Impl::onChoiceFile>(Impl::kKind.fileChoice, kActionExecSignal,
                                                  kActionFeatureKey)
        .template signalSlot<&Impl::onChoiceOutput>("onChoiceOutput", kActionExecSignal,
                                                    kActionFeatureKey)
        .plugSlot(Impl::kKind.fileSlot, kit::componentType("kiv.gui.ILineEdit"), true)
        .plugSlot(GeneratorDialogPaths::kOutputSlot, kit::componentType("kiv.gui.ILineEdit"), true);
}

}  // namespace

void declareDatabaseDialogInnerClass(kit::BundleBuilder& bundle) {
    declareGeneratorDialog<DatabaseDialogInnerImpl, IDatabaseDialogInner>(
        bundle, "kiv.designer.IDatabaseDialogInner", "kiv.designer.DatabaseDialogInner");
}

void declareMetaDefineDialogInnerClass(kit::BundleBuilder& bundle) {
    declareGeneratorDialog<MetaDefineDialogInnerImpl, IMetaDefineDialogInner>(
        bundle, "kiv.designer.IMetaDefineDialogInner", "kiv.designer.MetaDefineDialogInner");
}

void declareBundleDialogInnerClass(kit::BundleBuilder& bundle) {
    declareGeneratorDialog<BundleDialogInnerImpl, IBundleDialogInner>(
        bundle, "kiv.designer.IBundleDialogInner", "kiv.designer.BundleDialogInner");
}

void declareKProjectWizardPageInnerClass(kit::BundleBuilder& bundle) {
    using W = IKProjectWizardPageInner;
    using Impl = KProjectWizardPageInnerImpl;
    bundle.known({"kiv.gui.IButton", kModuleFeatureId, kWizardFeatureId, kWizardPageFeatureId});
    const std::string pageOut = std::string(")ZC") + kWizardPageFeatureId;
    const std::string pageIn = std::string("#ZC") + kWizardPageFeatureId;
    bundle.interface<IKProjectWizardPageInner>("kiv.designer.IKProjectWizardPageInner")
        .procedure<&W::setName>("setName")
        .procedure<&W::getName>("getName")
        .procedure<&W::getTitleAndMessage>("getTitleAndMessage")
        .procedure<&W::setTitleAndMessage>("setTitleAndMessage")
        .procedure<&W::getNextPage>("getNextPage", pageOut)
        .procedure<&W::getPreviousPage>("getPreviousPage", pageOut)
        .procedure<&W::setPreviousPage>("setPreviousPage", pageIn)
        .procedure<&W::getControl>("getControl")
        .procedure<&W::createControl>("createControl")
        .procedure<&W::getWizard>("getWizard")
        .procedure<&W::attachWizard>("attachWizard")
        .procedure<&W::isPageComplete>("isPageComplete")
        .procedure<&W::setPageComplete>("setPageComplete")
        .procedure<&W::canFlipToNextPage>("canFlipToNextPage");
    bundle.component<Impl>("kiv.designer.KProjectWizardPageInner")
        .implements<IKProjectWizardPageInner>()
        .procedure<&Impl::onNameChanged>("onNameChanged")
        .procedure<&Impl::onDescriptionChanged>("onDescriptionChanged")
        .procedure<&Impl::initializePage>("initializePage")
        .procedure<&Impl::cleanupPage>("cleanupPage")
        .procedure<&Impl::onPageLeave>("onPageLeave")
        .plugSlot(Impl::kProjectNameSlot, kit::componentType("kiv.gui.ILineEdit"), true)
        .plugSlot(Impl::kDescriptionSlot, kit::componentType("kiv.gui.ILineEdit"), true)
        .plugSlot(Impl::kSelectedButtonSlot, kit::componentType("kiv.gui.IButton"), true)
        .plugSlot(Impl::kModuleSlot, kit::featureType(kModuleFeatureId), true)
        .plugSlot(Impl::kWizardSlot, kit::featureType(kWizardFeatureId), true);
}

}  // namespace kiv::designer
