#include "kiv.gui/blockdeclaration.h"

#include "kiv.gui/menublockimpls.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widgetdeclaration.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

namespace {

constexpr char kMenuBarKey[] = "#B @ZEkiv.IComponent";
constexpr char kToolBarKey[] = "#B @ZEkiv.IComponent @ZEkiv.IComponent @ZEkiv.IComponent";
constexpr char kSiteMapKey[] = ")x";
constexpr char kRegisterKey[] = "@ZEkiv.IComponent";
constexpr char kActionByIdKey[] = "#B )ZCkiv.common.feature.Action";

// The walks every block answers by name.
template <class I, class Rows>
void declareWalks(Rows& rows) {
    rows.template procedure<&I::setParentPath>("setParentPath", "#C")
        .template procedure<&I::getMenuBarDefine>("getMenuBarDefine", kMenuBarKey)
        .template procedure<&I::getToolBarDefine>("getToolBarDefine", kToolBarKey)
        .template procedure<&I::getSiteMapDefine>("getSiteMapDefine", kSiteMapKey)
        .template procedure<&I::registerAction>("registerAction", kRegisterKey)
        .template procedure<&I::getActionById>("getActionById", kActionByIdKey);
}

kit::TypeRef blockType() {
    return kit::featureType(feature::kMenuBlock);
}

}  // namespace

void declareBlockInterfaces(kit::BundleBuilder& bundle) {
    bundle.feature(feature::kMenuBlock)
        .service("setParentPath", "#C")
        .service("getMenuBarDefine", kMenuBarKey)
        .service("getToolBarDefine", kToolBarKey)
        .service("getSiteMapDefine", kSiteMapKey)
        .service("registerAction", kRegisterKey)
        .service("getActionById", kActionByIdKey);
    {
        using M = IMenuBlock;
        auto rows = bundle.interface<IMenuBlock>(M::kInterfaceId);
        rows.feature(feature::kMenuBlock)
            .property<&M::getLabel, &M::setLabel>("Label", ")C", "#C", {"_label"})
            .property<&M::getIconId, &M::setIconId>("IconId", ")B", "#B", {"_iconId"})
            .property<&M::getToolTip, &M::setToolTip>("ToolTip", ")C", "#C", {"_toolTip"})
            .property<&M::getToToolbar, &M::setToToolbar>("ToToolbar", ")7", "!7", {"_toToolbar"})
            .property<&M::getToMenu, &M::setToMenu>("ToMenu", ")7", "!7", {"_toMenu"})
            .property<&M::getEnabled, &M::setEnabled>("Enabled", ")7", "!7", {"_enabled"})
            .property<&M::getVisiable, &M::setVisiable>("Visiable", ")7", "!7", {"_visiable"})
            .property<&M::getCheckable, &M::setCheckable>("Checkable", ")7", "!7", {"_checkable"})
            .property<&M::getChecked, &M::setChecked>("Checked", ")7", "!7", {"_checked"})
            .property<&M::getImageSize, &M::setImageSize>("ImageSize", ")l )l", "!l !l",
                                                          {"_width", "_height"})
            .property<&M::getImageBackground, &M::setImageBackground>("ImageBackground", ")B", "#B",
                                                                      {"_imageBackground"})
            .property<&M::getModuleURL, &M::setModuleURL>("ModuleURL", ")C", "#C", {"_moduleURL"})
            .property<&M::getId, &M::setId>("Id", ")B", "#B", {"_id"})
            .property<&M::getRecord, &M::setRecord>("Record", ")x", "#x", {"_record"})
            .procedure<&M::getActionHandle>("getActionHandle", ")o")
            .procedure<&M::isAction>("isAction", "#ZCkiv.common.feature.Action")
            .procedure<&M::attachAction>("attachAction", "#ZCkiv.common.feature.Action");
        declareWalks<M>(rows);
    }
    {
        using S = ISeperatorBlock;
        auto rows = bundle.interface<ISeperatorBlock>(S::kInterfaceId);
        rows.feature(feature::kMenuBlock)
            .property<&S::getColor, &S::setColor>("Color", ")B", "#B", {"_color"})
            .property<&S::getRatio, &S::setRatio>("Ratio", ")l", "!l", {"_ratio"})
            .property<&S::getId, &S::setId>("Id", ")B", "#B", {"_id"});
        declareWalks<S>(rows);
    }
    {
        using S = ISubMenuBlock;
        auto rows = bundle.interface<ISubMenuBlock>(S::kInterfaceId);
        rows.feature(feature::kMenuBlock)
            .property<&S::getLabel, &S::setLabel>("Label", ")C", "#C", {"_label"})
            .property<&S::getVisiable, &S::setVisiable>("Visiable", ")7", "!7", {"_visiable"})
            .property<&S::getId, &S::setId>("Id", ")B", "#B", {"_id"})
            .procedure<&S::getMenuName>("getMenuName", ")B");
        declareWalks<S>(rows);
    }
    {
        using P = IMenuBlockPlaceholder;
        auto rows = bundle.interface<IMenuBlockPlaceholder>(P::kInterfaceId);
        rows.feature(feature::kMenuBlock);
        declareWalks<P>(rows);
    }
    {
        using B = IMenuBarBlock;
        bundle.interface<IMenuBarBlock>(B::kInterfaceId)
            .property<&B::getLabel, &B::setLabel>("Label", ")C", "#C", {"_label"})
            .procedure<&B::contributeTo>("contributeTo", "@ZEkiv.gui.IUiDefine");
    }
}

void declareMenuBlockClass(kit::BundleBuilder& bundle) {
    auto rows = bundle.component<MenuBlockImpl>("kiv.gui.MenuBlock")
                    .implements<IMenuBlock>()
                    .feature(feature::kMenuBlock)
                    .feature(kActionFeature)
                    .plugSlot("SiblingMenuBlock", blockType(), true);
    declareSignals(rows, {kActionExecSignal});
}

void declareSeperatorBlockClass(kit::BundleBuilder& bundle) {
    bundle.component<SeperatorBlockImpl>("kiv.gui.SeperatorBlock")
        .implements<ISeperatorBlock>()
        .feature(feature::kMenuBlock)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareSubMenuBlockClass(kit::BundleBuilder& bundle) {
    bundle.component<SubMenuBlockImpl>("kiv.gui.SubMenuBlock")
        .implements<ISubMenuBlock>()
        .feature(feature::kMenuBlock)
        .plugSlot("ChildMenuBlock", blockType(), true)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareMenuBlockPlaceholderClass(kit::BundleBuilder& bundle) {
    bundle.component<MenuBlockPlaceholderImpl>("kiv.gui.MenuBlockPlaceholder")
        .implements<IMenuBlockPlaceholder>()
        .feature(feature::kMenuBlock)
        .plugSlot("MenuBlock", blockType(), true)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareMenuBarBlockClass(kit::BundleBuilder& bundle) {
    bundle.component<MenuBarBlockImpl>("kiv.gui.MenuBarBlock")
        .implements<IMenuBarBlock>()
        .plugSlot("MenuBlocks", blockType(), true);
}

}  // namespace kiv::gui
