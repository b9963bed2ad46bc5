#pragma once
// The definition errors of the data-grid views, all in one table, logged on "界面" at level
// 3 in the wording of the view that hit them.

#include <string>

namespace kiv::mvc {

enum class ViewMessage {
    DatasetMissing,
    DatasetNotFound,
    NoDatasetManager,
    DatasetUnknown,
    Color1Missing,
    Color2Missing,
    XMissing,
    YMissing,
    BindingMissing,
    NoViewModel,
    HeaderEntityMissing,
    HeaderBindingMissing,
    TreeItemIdMissing,
    TreeItemIdRepeated,
    TemplateUnknown,
};

// The text of a message for a view class ("FormViewImpl", ...), the argument in place of its
// "%s".
std::wstring viewMessageText(ViewMessage message, const std::string& viewClass,
                             const std::string& argument = std::string());
void logViewMessage(ViewMessage message, const std::string& viewClass,
                    const std::string& argument = std::string());

}  // namespace kiv::mvc
