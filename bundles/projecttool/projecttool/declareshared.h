#pragma once
// The kit rows of what both editions carry: the shared interfaces with their procedures and
// properties, the edition's features, and the class table walked in factory order, each
// shared class declared where it stands and every other class left to its bundle's pending
// row until it is built.

#include <string>
#include <utility>

#include "kiv/kit/builder.h"
#include "projecttool/appshelltool.h"
#include "projecttool/editions.h"
#include "projecttool/nodes.h"
#include "projecttool/propertyview.h"

namespace kiv::projecttool {

// One class of a bundle's factory table: its id, its interface id and whether it is one of
// the bundle's singletons.
struct ClassRow {
    const char* classId;
    const char* interfaceId;
    bool singleton;
};

namespace declaration {

template <class E>
void declarePropertyView(kit::BundleBuilder& bundle) {
    using I = IPropertyView<E>;
    bundle.interface<I>(E::kIPropertyView)
        .template procedure<&I::title>(E::kTitle)
        .template procedure<&I::dockArea>(E::kDockArea)
        .template procedure<&I::moveable>(E::kMoveable)
        .template procedure<&I::iconId>(E::kIconId)
        .template procedure<&I::closeable>(E::kCloseable)
        .template procedure<&I::createView>("createView")
        .template procedure<&I::show>("show")
        .template procedure<&I::hide>("hide");
}

// Properties sit on the classes: an accessor may repeat a class's procedure of its name.
template <class I, class Builder>
void declareViewProperties(Builder& view) {
    view.template property<&I::title, nullptr>("Title", {"_title"})
        .template property<&I::dockArea, nullptr>("DockArea", {"_dockArea"})
        .template property<&I::moveable, nullptr>("Moveable", {"_moveable"})
        .template property<&I::iconId, nullptr>("IconId", {"_iconId"})
        .template property<&I::closeable, nullptr>("Closeable", {"_closeable"});
}

template <class E>
void declareShellTool(kit::BundleBuilder& bundle) {
    using I = IAppShellTool<E>;
    bundle.interface<I>(E::kIAppShellTool)
        .template procedure<&I::setArgument>(E::kSetArgument)
        .template procedure<&I::argument>(E::kArgument)
        .template procedure<&I::openFile>(E::kOpenFile)
        .template procedure<&I::runProgram>(E::kRunProgram);
}

// The texts every node reads, in procedure order (the path's reader before its setter).
template <class I, class Builder>
Builder& declareNodeTexts(Builder& node, const char* label, const char* iconId, const char* path) {
    return node.template procedure<&I::label>(label)
        .template procedure<&I::iconId>(iconId)
        .template procedure<&I::path>(path)
        .template procedure<&I::setPath>("setPath");
}

// Procedures "nodeOperation1", "nodeOperation2", ... bound to the operations in order.
template <auto... Operations, class Builder>
void declareNumbered(Builder& node) {
    int number = 0;
    ((node.template procedure<Operations>("nodeOperation" + std::to_string(++number))), ...);
}

template <class I, class Builder>
void declareNodeProperties(Builder& node) {
    node.template property<&I::label, nullptr>("Label", {"_label"})
        .template property<&I::iconId, nullptr>("IconId", {"_iconId"})
        .template property<&I::path, &I::setPath>("Path", {"_path"});
}

template <class E>
void declareFile(kit::BundleBuilder& bundle) {
    using I = IFile<E>;
    auto node = bundle.interface<I>(E::kIFile);
    declareNodeTexts<I>(node, E::kLabel, E::kIconId, E::kPath);
    declareNumbered<&I::nodeOperation1, &I::nodeOperation2, &I::nodeOperation3, &I::nodeOperation4,
                    &I::nodeOperation5, &I::nodeOperation6, &I::nodeOperation7, &I::nodeOperation8,
                    &I::nodeOperation9, &I::nodeOperation10, &I::nodeOperation11,
                    &I::nodeOperation12, &I::nodeOperation13>(node);
}

template <class E>
void declareFolder(kit::BundleBuilder& bundle) {
    using I = IFolder<E>;
    auto node = bundle.interface<I>(E::kIFolder);
    declareNodeTexts<I>(node, E::kLabel, E::kIconId, E::kPath);
    declareNumbered<&I::nodeOperation1, &I::nodeOperation2, &I::nodeOperation3, &I::nodeOperation4,
                    &I::nodeOperation5, &I::nodeOperation6, &I::nodeOperation7, &I::nodeOperation8,
                    &I::nodeOperation9, &I::nodeOperation10, &I::nodeOperation11,
                    &I::nodeOperation12, &I::nodeOperation13, &I::nodeOperation14>(node);
}

// The row of a class: the shared class it names, else the bundle's pending row.
template <class E>
void declareClass(kit::BundleBuilder& bundle, const ClassRow& row) {
    const std::string id = row.classId;
    if (id == E::kPropertyView) {
        auto view = bundle.component<PropertyViewImpl<E>>(id);
        view.template implements<IPropertyView<E>>().plugSlot(
            "Application", kit::componentType(E::kITMKApplication), true);
        declareViewProperties<IPropertyView<E>>(view);
    } else if (id == E::kAppShellTool) {
        bundle.component<AppShellToolImpl<E>>(id)
            .template implements<IAppShellTool<E>>()
            .singleton();
    } else if (id == E::kFile) {
        auto file = bundle.component<FileImpl<E>>(id);
        file.template implements<IFile<E>>()
            .plugSlot("FileCustom", kit::componentType(E::kIFileCustom), true)
            .plugSlot("NodeView", kit::componentType(kNodeViewInterface), true);
        declareNodeProperties<IFile<E>>(file);
    } else if (id == E::kFolder) {
        auto folder = bundle.component<FolderImpl<E>>(id);
        folder.template implements<IFolder<E>>().plugSlot(
            "NodeView", kit::componentType(kNodeViewInterface), true);
        declareNodeProperties<IFolder<E>>(folder);
    } else {
        bundle.pendingComponent(id).interface(row.interfaceId);
    }
}

}  // namespace declaration

// The shared rows of an edition's bundle; `classes` is its factory table in order.
template <class E, size_t N>
void declareShared(kit::BundleBuilder& bundle, const ClassRow (&classes)[N]) {
    bundle.known({"kiv.IComponent", kNodeViewInterface});
    for (const char* feature : E::kFeatures) bundle.feature(feature);
    bundle.interface(E::kITMKApplication);
    bundle.interface<IFileCustom<E>>(E::kIFileCustom);
    declaration::declarePropertyView<E>(bundle);
    declaration::declareShellTool<E>(bundle);
    declaration::declareFile<E>(bundle);
    declaration::declareFolder<E>(bundle);
    for (const ClassRow& row : classes) declaration::declareClass<E>(bundle, row);
}

}  // namespace kiv::projecttool
