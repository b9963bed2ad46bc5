/*
 * Registers menu blocks, menus and menu bars with a kit::BundleBuilder, so that their members can
 * be reached by name. declareBlockInterfaces describes the feature and the interfaces: names,
 * keys, getters, setters and procedures. The functions after it register the classes, with the
 * interface each implements and the slots it offers. Rows that several interfaces share come from
 * the templates at the top, so a name or key changed there changes for all of them. Blocks are
 * joined through slots typed by the MenuBlock feature, which MenuBlockImpl and other block classes
 * declare in turn.
 */
#include "kiv.gui/menu/blockdeclaration.h"

#include "kiv.gui/menu/menublockimpls.h"
#include "kiv.gui/menu/menublockinner.h"
#include "kiv.gui/menu/menuwidgets.h"
#include "kiv.gui/menu/popupmenublock.h"
#include "kiv.gui/menu/siteblocks.h"
#include "kiv.gui/menu/uidefineblocks.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

namespace {

// These keys are used both for the feature's services and for the procedures of the interfaces.
// Keeping them in one place makes the two descriptions of a walk agree.
constexpr char kMenuBarKey[] = "#B @ZEkiv.IComponent";
constexpr char kToolBarKey[] = "#B @ZEkiv.IComponent @ZEkiv.IComponent @ZEkiv.IComponent";
constexpr char kSiteMapKey[] = ")x";
constexpr char kRegisterKey[] = "@ZEkiv.IComponent";
constexpr char kActionByIdKey[] = "#B )ZCkiv.common.feature.Action";
constexpr char kMenuTableKey[] = ")P";
constexpr char kActionKey[] = "#ZCkiv.common.feature.Action";

// The walks every block answers by name.
template <class I, class Rows>
void declareWalks(Rows& rows) {
    rows.template procedure<&I::setParentPath>("setParentPath", "#C")
        .template procedure<&I::getMenuDefine>("getMenuDefine", kMenuTableKey)
        .template procedure<&I::getMenuBarDefine>("getMenuBarDefine", kMenuBarKey)
        .template procedure<&I::getToolBarDefine>("getToolBarDefine", kToolBarKey)
        .template procedure<&I::getSiteMapDefine>("getSiteMapDefine", kSiteMapKey)
        .template procedure<&I::registerAction>("registerAction", kRegisterKey)
        .template procedure<&I::getActionById>("getActionById", kActionByIdKey);
}

// "isAction" and "attachAction" of a block.
template <class I, class Rows>
void declareActionRows(Rows& rows) {
    // Both take one action and share a key. They are separate from the walks because the
    // interfaces declare the two groups in different orders, and the plain blocks get these
    // through IPlainBlock.
    rows.template procedure<&I::isAction>("isAction", kActionKey)
        .template procedure<&I::attachAction>("attachAction", kActionKey);
}

// The entry properties of the block group.
enum class Entry { Id, Label, IconId, ToolTip, Enabled, Visiable, Record };
// The default for interfaces that take the whole group. A new enumerator needs an entry here and a
// case in the switch below; without the case it would be passed over and declare nothing.
constexpr std::initializer_list<Entry> kAllEntries = {
    Entry::Id,      Entry::Label,    Entry::IconId, Entry::ToolTip,
    Entry::Enabled, Entry::Visiable, Entry::Record};

// The listed entry properties, as a placeholder forwards them, a pop-up block accepts them and
// the plain blocks take the ones they do not keep.
template <class I, class Rows>
void declareEntryProperties(Rows& rows, std::initializer_list<Entry> entries = kAllEntries) {
    // Rows are declared in the order of the list: {Id, Label} declares "Id" and then "Label". An
    // interface that declares one of these names itself leaves it out of its list, so that the
    // name is not declared twice.
    for (Entry entry : entries) {
        switch (entry) {
            case Entry::Id:
                rows.template property<&I::getId, &I::setId>("Id", ")B", "#B", {"_id"});
                break;
            case Entry::Label:
                rows.template property<&I::getLabel, &I::setLabel>("Label", ")C", "#C", {"_label"});
                break;
            case Entry::IconId:
                rows.template property<&I::getIconId, &I::setIconId>("IconId", ")B", "#B",
                                                                     {"_iconId"});
                break;
            case Entry::ToolTip:
                rows.template property<&I::getToolTip, &I::setToolTip>("ToolTip", ")C", "#C",
                                                                       {"_tooltip"});
                break;
            case Entry::Enabled:
                rows.template property<&I::getEnabled, &I::setEnabled>("Enabled", ")7", "!7",
                                                                       {"_enabled"});
                break;
            case Entry::Visiable:
                // "Visiable" is the spelling under which the property is declared throughout, and
                // callers that go by name have to use it.
                rows.template property<&I::getVisiable, &I::setVisiable>("Visiable", ")7", "!7",
                                                                         {"_visiable"});
                break;
            case Entry::Record:
                rows.template property<&I::getRecord, &I::setRecord>("Record", ")x", "#x",
                                                                     {"_record"});
                break;
        }
    }
}

// A plain block's entry properties it does not keep, its action handle and action rows: one
// position each for the four plain blocks.
template <class Rows>
void declarePlainEntries(Rows& rows, std::initializer_list<Entry> entries) {
    using P = IPlainBlock;
    // The members are taken from IPlainBlock and not from the block's own interface, so a block
    // using these rows must offer them through IPlainBlock. The list names what the block does not
    // declare itself.
    declareEntryProperties<P>(rows, entries);
    // nullptr in the setter's place: the handle can be read by name but not set.
    rows.template property<&P::getActionHandle, nullptr>("ActionHandle", ")o", "", {"_handle"});
    declareActionRows<P>(rows);
}

// The type the block slots below ask for. It names a feature and no class, so one slot can hold
// different kinds of blocks.
kit::TypeRef blockType() {
    return kit::featureType(feature::kMenuBlock);
}

}  // namespace

void declareBlockInterfaces(kit::BundleBuilder& bundle) {
    // The feature lists the same seven services that declareWalks gives an interface. Names and
    // keys must match in both places; the key of setParentPath is written out in each, so a change
    // there has to be made twice.
    bundle.feature(feature::kMenuBlock)
        .service("setParentPath", "#C")
        .service("getMenuDefine", kMenuTableKey)
        .service("getMenuBarDefine", kMenuBarKey)
        .service("getToolBarDefine", kToolBarKey)
        .service("getSiteMapDefine", kSiteMapKey)
        .service("registerAction", kRegisterKey)
        .service("getActionById", kActionByIdKey);
    {
        using M = IMenuBlock;
        auto rows = bundle.interface<IMenuBlock>(M::kInterfaceId);
        // The menu block keeps the entry properties itself, so they are written out here among its
        // own and declareEntryProperties is not used. ImageSize is one property made of two
        // values: its keys have two parts, and "_width" and "_height" name them in that order.
        rows.feature(feature::kMenuBlock)
            .property<&M::getLabel, &M::setLabel>("Label", ")C", "#C", {"_label"})
            .property<&M::getIconId, &M::setIconId>("IconId", ")B", "#B", {"_iconId"})
            .property<&M::getToolTip, &M::setToolTip>("ToolTip", ")C", "#C", {"_tooltip"})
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
            .property<&M::getActionHandle, nullptr>("ActionHandle", ")o", "", {"_handle"});
        // Taken from IMenuBlock itself, unlike the plain blocks, which get the same two rows from
        // IPlainBlock.
        declareActionRows<M>(rows);
        declareWalks<M>(rows);
    }
    {
        using S = ISeperatorBlock;
        auto rows = bundle.interface<ISeperatorBlock>(S::kInterfaceId);
        // Color, Ratio and Id are the separator's own. With the six entry properties below and
        // ActionHandle it answers ten properties by name.
        rows.feature(feature::kMenuBlock)
            .property<&S::getColor, &S::setColor>("Color", ")B", "#B", {"_color"})
            .property<&S::getRatio, &S::setRatio>("Ratio", ")l", "!l", {"_ratio"})
            .property<&S::getId, &S::setId>("Id", ")B", "#B", {"_id"});
        // Id is missing from this list because it is declared just above. The others are there so
        // that a caller can treat a separator like any other block without asking for its kind
        // first.
        declarePlainEntries(rows, {Entry::Label, Entry::IconId, Entry::ToolTip, Entry::Enabled,
                                   Entry::Visiable, Entry::Record});
        declareWalks<S>(rows);
    }
    {
        using S = ISubMenuBlock;
        auto rows = bundle.interface<ISubMenuBlock>(S::kInterfaceId);
        // A sub-menu has two image sizes, one for its button and one for its menu items, each a
        // pair of width and height. getMenuName is a procedure and not a property, so it has no
        // setter.
        rows.feature(feature::kMenuBlock)
            .property<&S::getLabel, &S::setLabel>("Label", ")C", "#C", {"_label"})
            .property<&S::getVisiable, &S::setVisiable>("Visiable", ")7", "!7", {"_visiable"})
            .property<&S::getId, &S::setId>("Id", ")B", "#B", {"_id"})
            .property<&S::getToMenu, &S::setToMenu>("ToMenu", ")7", "!7", {"_toMenu"})
            .property<&S::getToToolbar, &S::setToToolbar>("ToToolbar", ")7", "!7", {"_toToolbar"})
            .property<&S::getIconId, &S::setIconId>("IconId", ")B", "#B", {"_iconId"})
            .property<&S::getToolTip, &S::setToolTip>("ToolTip", ")C", "#C", {"_tooltip"})
            .property<&S::getImageUrl, &S::setImageUrl>("ImageUrl", ")C", "#C", {"_imageUrl"})
            .property<&S::getSelectImageUrl, &S::setSelectImageUrl>("SelectImageUrl", ")C", "#C",
                                                                    {"_selectImageUrl"})
            .property<&S::getFitWidth, &S::setFitWidth>("FitWidth", ")l", "!l", {"_fitWidth"})
            .property<&S::getButtonImageSize, &S::setButtonImageSize>(
                "ButtonImageSize", ")l )l", "!l !l", {"_width", "_height"})
            .property<&S::getMenuItemImageSize, &S::setMenuItemImageSize>(
                "MenuItemImageSize", ")l )l", "!l !l", {"_width", "_height"})
            .property<&S::getEnabled, &S::setEnabled>("Enabled", ")7", "!7", {"_enabled"})
            .property<&S::getRecord, &S::setRecord>("Record", ")x", "#x", {"_record"})
            .property<&S::getActionHandle, nullptr>("ActionHandle", ")o", "", {"_handle"})
            .procedure<&S::getMenuName>("getMenuName", ")B");
        declareWalks<S>(rows);
        declareActionRows<S>(rows);
    }
    {
        using P = IMenuBlockPlaceholder;
        auto rows = bundle.interface<IMenuBlockPlaceholder>(P::kInterfaceId);
        // The placeholder offers the handle as the procedure "getActionHandle", where the other
        // blocks have a property "ActionHandle". Code that goes by name has to tell the two apart.
        rows.feature(feature::kMenuBlock).procedure<&P::getActionHandle>("getActionHandle", ")o");
        declareEntryProperties<P>(rows);
        declareWalks<P>(rows);
        declareActionRows<P>(rows);
    }
    {
        using B = IMenuBarBlock;
        // No MenuBlock feature, walks or entry properties here: a menu bar block holds blocks but
        // is not one. Its label is published as "LabelKey" although the members are called
        // getLabel and setLabel.
        bundle.interface<IMenuBarBlock>(B::kInterfaceId)
            .property<&B::getLabel, &B::setLabel>("LabelKey", ")C", "#C", {"_labelKey"})
            .procedure<&B::contributeTo>("contributeTo", "@ZEkiv.gui.IUiDefine");
    }
    {
        using T = IToolBarBlock;
        // Like the menu bar block, this one stands outside the MenuBlock feature. Of the walks it
        // answers only getSiteMapDefine, with the same key as kSiteMapKey, and runAction takes one
        // value and not an action. "ToolButtonStyle" is served by style and setStyle.
        bundle.interface<IToolBarBlock>(T::kInterfaceId)
            .property<&T::floatable, &T::setFloatable>("Floatable", ")7", "!7", {"_floatable"})
            .property<&T::moveable, &T::setMoveable>("Moveable", ")7", "!7", {"_moveable"})
            .property<&T::allowedAreas, &T::setAllowedAreas>("AllowedAreas", ")l", "!l",
                                                             {"_allowedAreas"})
            .property<&T::style, &T::setStyle>("ToolButtonStyle", ")l", "!l", {"_style"})
            .procedure<&T::contributeTo>("contributeTo", "@ZEkiv.gui.IUiDefine")
            .procedure<&T::getSiteMapDefine>("getSiteMapDefine", ")x")
            .procedure<&T::runAction>("runAction", "#B");
    }
    {
        using M = IImageBlock;
        auto rows = bundle.interface<IImageBlock>(M::kInterfaceId);
        // Five properties of its own, six entry properties without Id and ActionHandle make twelve
        // in all.
        rows.feature(feature::kMenuBlock)
            .property<&M::getImageURL, &M::setImageURL>("ImageURL", ")C", "#C", {"_imageURL"})
            .property<&M::getImageSize, &M::setImageSize>("ImageSize", ")l )l", "!l !l",
                                                          {"_width", "_height"})
            .property<&M::getBackground, &M::setBackground>("Background", ")B", "#B",
                                                            {"_background"})
            .property<&M::getMargin, &M::setMargin>("Margin", ")l", "!l", {"_margin"})
            .property<&M::getId, &M::setId>("Id", ")B", "#B", {"_id"});
        declarePlainEntries(rows, {Entry::Label, Entry::IconId, Entry::ToolTip, Entry::Enabled,
                                   Entry::Visiable, Entry::Record});
        declareWalks<M>(rows);
    }
    {
        using M = IModuleBlock;
        auto rows = bundle.interface<IModuleBlock>(M::kInterfaceId);
        // "Module" and "ModuleID" are two names for one value, since both use getModule and
        // setModule: what is set under one name is read back under the other.
        rows.feature(feature::kMenuBlock)
            .property<&M::getModule, &M::setModule>("Module", ")C", "#C", {"_module"})
            .property<&M::getModule, &M::setModule>("ModuleID", ")C", "#C", {"_moduleID"})
            .property<&M::getModuleSize, &M::setModuleSize>("ModuleSize", ")l )l", "!l !l",
                                                            {"_width", "_height"})
            .property<&M::getId, &M::setId>("Id", ")B", "#B", {"_id"})
            .property<&M::getRecord, &M::setRecord>("Record", ")x", "#x", {"_record"});
        // Id and Record are declared above, so five of the seven entry properties remain.
        declarePlainEntries(
            rows, {Entry::Label, Entry::IconId, Entry::ToolTip, Entry::Enabled, Entry::Visiable});
        declareWalks<M>(rows);
    }
    {
        using M = ISpaceBlock;
        auto rows = bundle.interface<ISpaceBlock>(M::kInterfaceId);
        rows.feature(feature::kMenuBlock)
            .property<&M::getSpace, &M::setSpace>("Space", ")l", "!l", {"_space"});
        // The space block has only Space of its own, so all seven are listed. The list is written
        // out because declarePlainEntries has no default.
        declarePlainEntries(rows, {Entry::Id, Entry::Label, Entry::IconId, Entry::ToolTip,
                                   Entry::Enabled, Entry::Visiable, Entry::Record});
        declareWalks<M>(rows);
    }
    {
        using P = IPopupMenuBlock;
        auto rows = bundle.interface<IPopupMenuBlock>(P::kInterfaceId);
        // Without a list this declares all seven, through IPopupMenuBlock itself.
        declareEntryProperties<P>(rows);
        // A pop-up block answers two of the seven walks by name, getMenuDefine and getActionById,
        // so it must not be expected to answer the others. The reserved procedures are declared
        // without a key.
        rows.property<&P::getActionHandle, nullptr>("ActionHandle", ")o", "", {"_handle"})
            .procedure<&P::selectMenuBlock>("selectMenuBlock", "#ZCkiv.gui.feature.MenuBlock")
            .procedure<&P::currentMenuBlock>("currentMenuBlock", ")ZCkiv.gui.feature.MenuBlock")
            .procedure<&P::popup>("popup", "@ZEkiv.IComponent !l !l")
            .procedure<&P::getMenuDefine>("getMenuDefine", kMenuTableKey)
            .procedure<&P::getActionById>("getActionById", kActionByIdKey)
            .procedure<&P::reserved1373>("reserved1373")
            .procedure<&P::reserved1375>("reserved1375")
            .procedure<&P::reserved1376>("reserved1376")
            .procedure<&P::reserved1377>("reserved1377")
            .procedure<&P::reserved1378>("reserved1378")
            .procedure<&P::reserved1380>("reserved1380")
            .procedure<&P::reserved1381>("reserved1381");
    }
    // The interface has only setOwner; the handler for the action's signal is declared with the
    // class, in declareMenuBlockInnerClass.
    bundle.interface<IMenuBlockInner>(IMenuBlockInner::kInterfaceId)
        .procedure<&IMenuBlockInner::setOwner>("setOwner", "@ZEkiv.IComponent");
    // IMenuBar and IMenu are declared with IWidget's id beside their own, and their classes are
    // registered as widgets at the end.
    bundle.interface<IMenuBar>(IMenuBar::kInterfaceId, IWidget::kInterfaceId)
        .procedure<&IMenuBar::addAction>("addAction", "!M")
        .procedure<&IMenuBar::removeAction>("removeAction", "!M")
        .procedure<&IMenuBar::clearActions>("clearActions", "");
    bundle.interface<IMenu>(IMenu::kInterfaceId, IWidget::kInterfaceId)
        .procedure<&IMenu::popup>("popup", "!l !l #B @ZEkiv.gui.IUiDefine")
        .procedure<&IMenu::load>("load", "@ZEkiv.gui.IUiDefine");
    bundle.interface<IUiDefineBlock>(IUiDefineBlock::kInterfaceId)
        .procedure<&IUiDefineBlock::buildUiDefine>("buildUiDefine", "@ZEkiv.IComponent");
}

void declareMenuBlockClass(kit::BundleBuilder& bundle) {
    // The class declares the action feature as well as the block feature, so it also matches the
    // type that its own "Action" slot asks for.
    auto rows = bundle.component<MenuBlockImpl>("kiv.gui.MenuBlock")
                    .implements<IMenuBlock>()
                    .feature(feature::kMenuBlock)
                    .feature(kActionFeature)
                    .plugSlot("Action", kit::featureType(kActionFeature), true)
                    .plugSlot("SiblingMenuBlock", blockType(), true);
    // This is the signal that MenuBlockInnerImpl listens for.
    declareSignals(rows, {kActionExecSignal});
}

void declareMenuBlockInnerClass(kit::BundleBuilder& bundle) {
    // Id and key come from the same kActionExecSignal that MenuBlock declares, so sender and
    // listener cannot drift apart when the definition changes.
    bundle.component<MenuBlockInnerImpl>("kiv.gui.MenuBlockInner")
        .implements<IMenuBlockInner>()
        .signalSlot<&MenuBlockInnerImpl::onActionExec>("onActionExec", kActionExecSignal.id,
                                                       kActionExecSignal.key);
}

void declareSeperatorBlockClass(kit::BundleBuilder& bundle) {
    // A separator can be followed by a sibling but has no slot for children or for an action, so
    // declareSiteBlock does not suit it.
    bundle.component<SeperatorBlockImpl>("kiv.gui.SeperatorBlock")
        .implements<ISeperatorBlock>()
        .feature(feature::kMenuBlock)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareSubMenuBlockClass(kit::BundleBuilder& bundle) {
    // Both slots have the same type, so their names alone tell a child from a sibling. Sub-menus
    // can nest, because the class declares the feature that its "ChildMenuBlock" slot asks for.
    bundle.component<SubMenuBlockImpl>("kiv.gui.SubMenuBlock")
        .implements<ISubMenuBlock>()
        .feature(feature::kMenuBlock)
        .plugSlot("ChildMenuBlock", blockType(), true)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareMenuBlockPlaceholderClass(kit::BundleBuilder& bundle) {
    // "MenuBlock" takes whatever declares the block feature, another placeholder included.
    bundle.component<MenuBlockPlaceholderImpl>("kiv.gui.MenuBlockPlaceholder")
        .implements<IMenuBlockPlaceholder>()
        .feature(feature::kMenuBlock)
        .plugSlot("MenuBlock", blockType(), true)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareMenuBarBlockClass(kit::BundleBuilder& bundle) {
    // The bar has no "SiblingMenuBlock" slot and does not declare the block feature, so it is the
    // start of a menu and not a link within one.
    bundle.component<MenuBarBlockImpl>("kiv.gui.MenuBarBlock")
        .implements<IMenuBarBlock>()
        .plugSlot("MenuBlocks", blockType(), true);
}

void declareToolBarBlockClass(kit::BundleBuilder& bundle) {
    bundle.component<ToolBarBlockImpl>("kiv.gui.ToolBarBlock")
        .implements<IToolBarBlock>()
        .plugSlot("MenuBlocks", blockType(), true);
}

void declareUiDefineBlockClass(kit::BundleBuilder& bundle) {
    // These slots are typed by interface, because bar blocks and definitions declare no feature to
    // ask for. The last one takes the class's own interface, so definitions can be nested.
    bundle.component<UiDefineBlockImpl>("kiv.gui.UiDefineBlock")
        .implements<IUiDefineBlock>()
        .plugSlot("ToolBarBlock", kit::componentType(IToolBarBlock::kInterfaceId), false)
        .plugSlot("MenuBarBlock", kit::componentType(IMenuBarBlock::kInterfaceId), false)
        .plugSlot("ChildrenUiDefineBlock", kit::componentType(IUiDefineBlock::kInterfaceId), false);
}

// Shared by the image, module and space blocks, which differ only in class and interface. Each has
// a slot for a block of its own beside the one for its sibling. Impl makes the builder's result a
// dependent type, hence the word template before implements.
template <class Impl, class I>
void declareSiteBlock(kit::BundleBuilder& bundle, const char* classId) {
    bundle.component<Impl>(classId)
        .template implements<I>()
        .feature(feature::kMenuBlock)
        .plugSlot("MenuBlock", blockType(), true)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareImageBlockClass(kit::BundleBuilder& bundle) {
    declareSiteBlock<ImageBlockImpl, IImageBlock>(bundle, "kiv.gui.ImageBlock");
}

void declareModuleBlockClass(kit::BundleBuilder& bundle) {
    declareSiteBlock<ModuleBlockImpl, IModuleBlock>(bundle, "kiv.gui.ModuleBlock");
}

void declareSpaceBlockClass(kit::BundleBuilder& bundle) {
    declareSiteBlock<SpaceBlockImpl, ISpaceBlock>(bundle, "kiv.gui.SpaceBlock");
}

void declarePopupMenuBlockClass(kit::BundleBuilder& bundle) {
    // The pop-up block takes siblings but does not declare the block feature here, unlike the
    // other classes with a "SiblingMenuBlock" slot.
    bundle.component<PopupMenuBlockImpl>("kiv.gui.PopupMenuBlock")
        .implements<IPopupMenuBlock>()
        .plugSlot("MenuBlocks", blockType(), false)
        .plugSlot("SiblingMenuBlock", blockType(), true);
}

void declareMenuBarClass(kit::BundleBuilder& bundle) {
    // Menu bar and menu are widgets, so they are registered through declareWidgetComponent and not
    // directly with the bundle as the blocks are.
    declareWidgetComponent<MenuBarImpl, IMenuBar>(bundle, "kiv.gui.MenuBar");
}

void declareMenuClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<MenuImpl, IMenu>(bundle, "kiv.gui.Menu");
}

}  // namespace kiv::gui
