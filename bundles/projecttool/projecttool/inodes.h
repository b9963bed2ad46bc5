#pragma once
// The project tree's folder and file nodes' interfaces, one operation order in both editions.
// The operations past the slot pair have no meaning of their own yet: each answers 3 and
// keeps nothing (a by-reference argument is not read).

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/variant.h"

namespace kiv::projecttool {

using NodeArgument = const data::Variant&;

// What customises a file node; no class of the project tool implements it.
template <class E>
class IFileCustom : public PassiveComponent {
public:
    KIV_INTERFACE(IFileCustom, E::kIFileCustom)
};

// Label, icon id and path of a node: read as empty, the path settable and kept nowhere. Each
// node interface has its own copy (its procedures take places of their own).
template <class Node>
class NodeTexts : public PassiveComponent {
public:
    virtual RESULT label(std::wstring&) { return RESULT_OK; }
    virtual RESULT iconId(std::string&) { return RESULT_OK; }
    virtual RESULT setPath(const std::string&) { return RESULT_OK; }
    virtual RESULT path(std::string&) { return RESULT_OK; }
};

template <class E>
class IFolder : public NodeTexts<IFolder<E>> {
public:
    KIV_INTERFACE(IFolder, E::kIFolder)

    virtual bool setNodeView(IComponent* view) = 0;
    virtual bool removeNodeView() = 0;

    virtual RESULT nodeOperation1(NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation2(NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation3(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation4(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation5(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation6(NodeArgument, NodeArgument, IComponent*) { return RESULT_OK; }
    virtual RESULT nodeOperation7(NodeArgument, NodeArgument, bool) { return RESULT_OK; }
    virtual RESULT nodeOperation8(NodeArgument, NodeArgument, IComponent*) { return RESULT_OK; }
    virtual RESULT nodeOperation9(NodeArgument, NodeArgument, IComponent*, NodeArgument) {
        return RESULT_OK;
    }
    virtual RESULT nodeOperation10(NodeArgument, NodeArgument, IComponent*, NodeArgument) {
        return RESULT_OK;
    }
    virtual RESULT nodeOperation11(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation12(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation13(NodeArgument, NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation14(IComponent*, NodeArgument, NodeArgument) { return RESULT_OK; }
};

template <class E>
class IFile : public NodeTexts<IFile<E>> {
public:
    KIV_INTERFACE(IFile, E::kIFile)

    virtual bool setFileCustom(IComponent* custom) = 0;
    virtual bool setNodeView(IComponent* view) = 0;
    virtual bool removeFileCustom() = 0;
    virtual bool removeNodeView() = 0;

    virtual RESULT nodeOperation1(NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation2(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation3(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation4(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation5(NodeArgument, NodeArgument, IComponent*) { return RESULT_OK; }
    virtual RESULT nodeOperation6(NodeArgument, NodeArgument, bool) { return RESULT_OK; }
    virtual RESULT nodeOperation7(NodeArgument, NodeArgument, IComponent*) { return RESULT_OK; }
    virtual RESULT nodeOperation8(NodeArgument, NodeArgument, IComponent*, NodeArgument) {
        return RESULT_OK;
    }
    virtual RESULT nodeOperation9(NodeArgument, NodeArgument, IComponent*, NodeArgument) {
        return RESULT_OK;
    }
    virtual RESULT nodeOperation10(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation11(NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation12(NodeArgument, NodeArgument, NodeArgument) { return RESULT_OK; }
    virtual RESULT nodeOperation13(IComponent*, NodeArgument, NodeArgument) { return RESULT_OK; }
};

}  // namespace kiv::projecttool
