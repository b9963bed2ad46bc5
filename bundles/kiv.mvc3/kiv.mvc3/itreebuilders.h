/*
 * A builder is configured first, through setTreeInfo and its companions, and then buildTree lays
 * the table's objects out under the root it is given. The settings differ by layout, such as
 * fields, a path with a separator or a second view, so each derived interface declares its own
 * getTreeInfo and setTreeInfo and the base has neither. Code holding only an ITreeBuilder can
 * therefore build a tree but must cast to change its layout.
 */
#pragma once
// Tree builders: they lay the objects a table data view shows out as a tree.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class BTable;
class BTree;
}  // namespace kiv

namespace kiv::mvc3 {

class ITreeBuilder : public BasicComponent {
public:
    KIV_INTERFACE(ITreeBuilder, "kiv.mvc3.ITreeBuilder")

    virtual RESULT getFreeTreeNodeInfo(std::wstring& metaId, std::wstring& labelField) = 0;
    // Free nodes stand for no object of the table, so their meta id and label field have to be
    // given here.
    virtual RESULT setFreeTreeNodeInfo(const std::wstring& metaId,
                                       const std::wstring& labelField) = 0;
    virtual RESULT hasField(const std::wstring& field) = 0;
    // The caller owns the table, the root and the id list; all three are mutable, so do not count
    // on the ids being unchanged after the call.
    virtual RESULT buildTree(BTable& table, IComponent* dbView, BTree& root,
                             std::vector<std::string>& objectIds) = 0;
};

class IGroupByFieldTree : public ITreeBuilder {
public:
    KIV_INTERFACE(IGroupByFieldTree, "kiv.mvc3.IGroupByFieldTree")

    virtual RESULT getTreeInfo(std::wstring& fields) = 0;
    virtual RESULT setTreeInfo(const std::wstring& fields) = 0;
    // Adds one field at a time, while setTreeInfo passes the whole list as one string.
    virtual RESULT addGroupByField(const std::wstring& field) = 0;
    virtual RESULT clearGroupByFields() = 0;
    virtual bool setParentChildDataTableTree(IComponent* tree) = 0;
    virtual bool removeParentChildDataTableTree(IComponent* tree) = 0;
};

// Has no plug for a second view, so both fields belong to the one table that buildTree receives.
class IParentChildFieldTree : public ITreeBuilder {
public:
    KIV_INTERFACE(IParentChildFieldTree, "kiv.mvc3.IParentChildFieldTree")

    virtual RESULT getTreeInfo(std::wstring& parentField, std::wstring& childField) = 0;
    virtual RESULT setTreeInfo(const std::wstring& parentField, const std::wstring& childField) = 0;
};

// Same setTreeInfo parameters as IParentChildFieldTree, but the children come from another table's
// view, which has to be plugged in below.
class IParentChildDataTableTree : public ITreeBuilder {
public:
    KIV_INTERFACE(IParentChildDataTableTree, "kiv.mvc3.IParentChildDataTableTree")

    virtual RESULT getTreeInfo(std::wstring& parentField, std::wstring& childField) = 0;
    virtual RESULT setTreeInfo(const std::wstring& parentField, const std::wstring& childField) = 0;
    virtual bool setChildTableDataView(IComponent* view) = 0;
    virtual bool removeChildTableDataView(IComponent* view) = 0;
};

class IGroupByPathTree : public ITreeBuilder {
public:
    KIV_INTERFACE(IGroupByPathTree, "kiv.mvc3.IGroupByPathTree")

    // The separator is a character code (its low 16 bits).
    virtual RESULT getTreeInfo(std::wstring& pathField, int& separator) = 0;
    // With separator 47, which is '/', the path a/b/c has the parts a, b and c. 0x1002F gives the
    // same result, as only the low 16 bits, 0x2F, count.
    virtual RESULT setTreeInfo(const std::wstring& pathField, int separator) = 0;
};

// Splits paths as IGroupByPathTree does, with a further field for the type of each entry.
class IDirTree : public ITreeBuilder {
public:
    KIV_INTERFACE(IDirTree, "kiv.mvc3.IDirTree")

    virtual RESULT getTreeInfo(std::wstring& pathField, std::wstring& typeField,
                               int& separator) = 0;
    virtual RESULT setTreeInfo(const std::wstring& pathField, const std::wstring& typeField,
                               int separator) = 0;
};

}  // namespace kiv::mvc3
