#include "kiv.gui/menu/definedeclaration.h"

#include "kiv.gui/menu/itemdefineimpls.h"
#include "kiv.gui/menu/menudefineimpl.h"
#include "kiv.gui/menu/resourceimpl.h"
#include "kiv.gui/menu/uidefineimpls.h"
#include "kiv.gui/signals.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

namespace {

constexpr char kComponentIn[] = "@ZEkiv.IComponent";
constexpr char kComponentOut[] = ")ZEkiv.IComponent";

template <class Rows, class I>
void declareItemOperations(Rows& rows) {
    rows.template procedure<&I::removeItem>("removeItem", "#B")
        .template procedure<&I::hasItem>("hasItem", "#B")
        .template procedure<&I::orderedItems>("items", ")x")
        .template procedure<&I::clear>("clear", "")
        .template procedure<&I::getUnresolved>("defineRecord", ")x")
        .template procedure<&I::mergeInto>("copyTo", "@ZEkiv.IComponent");
}

}  // namespace

void declareDefineInterfaces(kit::BundleBuilder& bundle) {
    {
        using M = IMenuDefine;
        bundle.interface<IMenuDefine>(M::kInterfaceId)
            .property<&M::getName, &M::setName>("Id", ")B", "#B", {"_id"})
            .procedure<&M::getName>("id", ")B")
            .procedure<&M::setResource>("setOwner", kComponentIn)
            .procedure<&M::addMenu>("appendMenu", "#B #C")
            .procedure<&M::insertMenu>("insertMenu", "#B #C #B")
            .procedure<&M::addAction>("appendAction", "#B #B")
            .procedure<&M::insertAction>("insertAction", "#B #B #B")
            .procedure<&M::addSeparator>("appendSeparator", "#B #B")
            .procedure<&M::insertSeparator>("insertSeparator", "#B #B #B")
            .procedure<&M::remove>("removeEntry", "#B")
            .procedure<&M::contains>("contains", "#B #B")
            .procedure<&M::buildOrdered>("build", ")x")
            .procedure<&M::clear>("clear", "")
            .procedure<&M::getUnresolved>("unresolved", ")x")
            .procedure<&M::mergeInto>("visit", kComponentIn);
    }
    {
        using T = IToolBarDefine;
        auto rows = bundle.interface<IToolBarDefine>(T::kInterfaceId);
        rows.property<&T::name, &T::setName>("Id", ")B", "#B", {"_id"})
            .procedure<&T::name>("id", ")B")
            .property<&T::floatable, &T::setFloatable>("Floatable", ")7", "!7", {"_floatable"})
            .procedure<&T::floatable>("isFloatable", ")7")
            .property<&T::moveable, &T::setMoveable>("Moveable", ")7", "!7", {"_moveable"})
            .procedure<&T::moveable>("isMoveable", ")7")
            .property<&T::allowedAreas, &T::setAllowedAreas>("AllowedAreas", ")l", "!l",
                                                             {"_allowedAreas"})
            .procedure<&T::allowedAreas>("allowedAreas", ")l")
            .property<&T::style, &T::setStyle>("ToolButtonStyle", ")l", "!l", {"_style"})
            .procedure<&T::style>("toolButtonStyle", ")l")
            .procedure<&T::setResource>("setResource", kComponentIn)
            .procedure<&T::addMenuItem>("addItem", "#B #B #C #B")
            .procedure<&T::addActionItem>("addActionItem", "#B #C #B")
            .procedure<&T::insertMenuItem>("insertItem", "#B #B #B #C #B")
            .procedure<&T::insertActionItem>("insertActionItem", "#B #B #C #B")
            .procedure<&T::addSeparator>("addSeparator", "#B")
            .procedure<&T::insertSeparator>("insertSeparator", "#B #B");
        declareItemOperations<decltype(rows), T>(rows);
    }
    {
        using S = IStatusBarDefine;
        auto rows = bundle.interface<IStatusBarDefine>(S::kInterfaceId);
        rows.procedure<&S::setResource>("setResource", kComponentIn)
            .procedure<&S::addMenuItem>("addItem", "#B #B #C #B")
            .procedure<&S::addActionItem>("addActionItem", "#B #C #B #B")
            .procedure<&S::insertMenuItem>("insertItem", "#B #B #B #C #B")
            .procedure<&S::insertActionItem>("insertActionItem", "#B #B #C #B #B")
            .procedure<&S::addSeparator>("addSeparator", "#B")
            .procedure<&S::insertSeparator>("insertSeparator", "#B #B");
        declareItemOperations<decltype(rows), S>(rows);
    }
    {
        using R = IResource;
        bundle.interface<IResource>(R::kInterfaceId)
            .procedure<&R::icon>("getIcon", "#B )ZEkiv.gui.IIcon")
            .procedure<&R::image>("getImage", "#B )ZEkiv.gui.IImage")
            .procedure<&R::menuDefine>("menuDefine", std::string("#B ") + kComponentOut)
            .procedure<&R::createMenuDefine>("createMenuDefine", std::string("#B ") + kComponentOut)
            .procedure<&R::removeMenuDefine>("removeMenuDefine", "#B")
            .procedure<&R::mergeMenuDefine>("importMenuDefine", kComponentIn)
            .procedure<&R::toolBarDefine>("toolBarDefine", std::string("#B ") + kComponentOut)
            .procedure<&R::createToolBarDefine>("createToolBarDefine",
                                                std::string("#B ") + kComponentOut)
            .procedure<&R::removeToolBarDefine>("removeToolBarDefine", "#B")
            .procedure<&R::mergeToolBarDefine>("importToolBarDefine", kComponentIn)
            .procedure<&R::createStatusBarDefine>("createStatusBarDefine", kComponentOut)
            .procedure<&R::statusBarDefine>("statusBarDefine", kComponentOut)
            .procedure<&R::mergeMenuDefinesInto>("copyMenuDefinesTo", kComponentIn)
            .procedure<&R::mergeToolBarDefinesInto>("copyToolBarDefinesTo", kComponentIn)
            .procedure<&R::mergeStatusBarDefineInto>("copyStatusBarDefineTo", kComponentIn)
            .procedure<&R::clearMenuDefines>("clearMenuDefines", "")
            .procedure<&R::clearToolBarDefines>("clearToolBarDefines", "")
            .procedure<&R::clearStatusBarDefine>("clearStatusBarDefine", "")
            .procedure<&R::clearIcons>("clearIcons", "")
            .procedure<&R::clearImages>("clearImages", "")
            .procedure<&R::clearAll>("clear", "")
            .procedure<&R::reserved1395>("reserved1395");
    }
    {
        using U = IUiDefine;
        bundle.interface<IUiDefine>(U::kInterfaceId)
            .procedure<&U::addAction>("addAction", "!M")
            .procedure<&U::clearActions>("clearActions", "")
            .procedure<&U::findAction>("findAction", "#B )M")
            .procedure<&U::update>("update", "")
            .procedure<&U::merge>("merge", kComponentIn)
            .procedure<&U::clear>("clear", "")
            .procedure<&U::reserved235>("reserved235")
            .procedure<&U::reserved237>("reserved237");
    }
    {
        using F = IUiDefineF;
        bundle.interface<IUiDefineF>(F::kInterfaceId)
            .procedure<&F::setToolBarFlags>("setToolBarOptions", "#B !7 !7")
            .procedure<&F::addToolBarMenuItem>("addToolBarItem", "#B #B #B #C #B")
            .procedure<&F::addToolBarActionItem>("addToolBarActionItem", "#B #B #C #B")
            .procedure<&F::insertToolBarMenuItem>("insertToolBarItem", "#B #B #B #B #C #B")
            .procedure<&F::insertToolBarActionItem>("insertToolBarActionItem", "#B #B #B #C #B")
            .procedure<&F::addToolBarSeparator>("addToolBarSeparator", "#B #B")
            .procedure<&F::insertToolBarSeparator>("insertToolBarSeparator", "#B #B #B")
            .procedure<&F::createMenuDefine>("createMenuDefine", "#B")
            .procedure<&F::addMenu>("addMenuItem", "#B #B #C")
            .procedure<&F::insertMenu>("insertMenuItem", "#B #B #C #B")
            .procedure<&F::addMenuAction>("addMenuActionItem", "#B #B #B")
            .procedure<&F::insertMenuAction>("insertMenuActionItem", "#B #B #B #B")
            .procedure<&F::addMenuSeparator>("addMenuSeparator", "#B #B #B")
            .procedure<&F::insertMenuSeparator>("insertMenuSeparator", "#B #B #B #B")
            .procedure<&F::addStatusBarMenuItem>("addStatusBarItem", "#B #B #C #B")
            .procedure<&F::addStatusBarActionItem>("addStatusBarActionItem", "#B #C #B #B")
            .procedure<&F::insertStatusBarMenuItem>("insertStatusBarItem", "#B #B #B #C #B")
            .procedure<&F::insertStatusBarActionItem>("insertStatusBarActionItem", "#B #B #C #B #B")
            .procedure<&F::addStatusBarSeparator>("addStatusBarSeparator", "#B")
            .procedure<&F::insertStatusBarSeparator>("insertStatusBarSeparator", "#B #B");
    }
}

void declareMenuDefineClass(kit::BundleBuilder& bundle) {
    bundle.component<MenuDefineImpl>("kiv.gui.MenuDefine")
        .implements<IMenuDefine>()
        .plug("resource", kit::componentType("kiv.gui.IResource"));
}

void declareToolBarDefineClass(kit::BundleBuilder& bundle) {
    bundle.component<ToolBarDefineImpl>("kiv.gui.ToolBarDefine")
        .implements<IToolBarDefine>()
        .plug("resource", kit::componentType("kiv.gui.IResource"));
}

void declareStatusBarDefineClass(kit::BundleBuilder& bundle) {
    bundle.component<StatusBarDefineImpl>("kiv.gui.StatusBarDefine")
        .implements<IStatusBarDefine>()
        .plug("resource", kit::componentType("kiv.gui.IResource"));
}

void declareResourceClass(kit::BundleBuilder& bundle) {
    bundle.component<ResourceImpl>("kiv.gui.Resource").implements<IResource>();
}

void declareUiDefineClass(kit::BundleBuilder& bundle) {
    auto rows = bundle.component<UiDefineImpl>("kiv.gui.UiDefine")
                    .implements<IUiDefine>()
                    .plug("resource", kit::componentType("kiv.gui.IResource"))
                    .plugSlot("UIDefines", kit::componentType("kiv.gui.IUiDefine"), false);
    declareSignals(rows, {kUiDefineUpdateSignal});
}

void declareUiDefineFClass(kit::BundleBuilder& bundle) {
    bundle.component<UiDefineFImpl>("kiv.gui.UiDefineF")
        .implements<IUiDefineF>()
        .plug("uidefine", kit::componentType("kiv.gui.IUiDefine"))
        .plugSlot("UIDefines", kit::componentType("kiv.gui.IUiDefine"), false)
        .plugSlot("actions", kit::featureType(common::feature::Action::kType), false);
}

}  // namespace kiv::gui
