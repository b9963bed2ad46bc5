/*
 * Both builders read a path field from each object and place the object by splitting that path at
 * a separator. The separator and the field names can be changed by setTreeInfo or the "TreeInfo"
 * property, and a build leaves these settings as they are.
 */
#pragma once
// The path tree builders: objects hang under the objects or group nodes of their path's
// prefixes. The directory builder also tells folders from files and sorts folders first.

#include <string>
#include <vector>

#include "kiv.mvc3/tree/treebuilderbase.h"

namespace kiv::mvc3 {

class GroupByPathTreeImpl : public TreeBuilderBase<IGroupByPathTree> {
public:
    RESULT hasField(const std::wstring& field) override;
    RESULT buildTree(BTable& table, IComponent* dbView, BTree& root,
                     std::vector<std::string>& objectIds) override;
    RESULT getTreeInfo(std::wstring& pathField, int& separator) override;
    RESULT setTreeInfo(const std::wstring& pathField, int separator) override;

protected:
    RESULT setTreeInfoProperty(PropertyParts& parts) override;
    RESULT getTreeInfoProperty(PropertyParts& parts) override;

private:
    std::wstring pathField_ = L"path";
    // A single 16-bit unit; setTreeInfo drops the higher bits of its int argument.
    char16_t separator_ = u'.';
};

class DirTreeImpl : public TreeBuilderBase<IDirTree> {
public:
    RESULT hasField(const std::wstring& field) override;
    RESULT buildTree(BTable& table, IComponent* dbView, BTree& root,
                     std::vector<std::string>& objectIds) override;
    RESULT getTreeInfo(std::wstring& pathField, std::wstring& typeField, int& separator) override;
    RESULT setTreeInfo(const std::wstring& pathField, const std::wstring& typeField,
                       int separator) override;

protected:
    RESULT setTreeInfoProperty(PropertyParts& parts) override;
    RESULT getTreeInfoProperty(PropertyParts& parts) override;

private:
    std::wstring pathField_ = L"fullpath";
    // The field whose value 0 marks a folder; an object whose type cannot be read is left out of
    // the tree.
    std::wstring typeField_ = L"nodetype";
    char16_t separator_ = u'/';
};

}  // namespace kiv::mvc3
