#pragma once
// Paths built from stored or received texts. Both editions of the project tool join every such
// text to its base folder here, so a stored "..\x" or "/etc" never reaches beyond the base.

#include <QString>
#include <string>

namespace kiv::projecttool {

// `base` joined with `relative` ('\' read as '/', cleaned); empty when the result is not `base`
// itself or inside it (an absolute `relative` counts as leaving it). An empty `base` gives empty.
QString projectPath(const QString& base, const QString& relative);
std::wstring projectPath(const std::wstring& base, const std::wstring& relative);

// A name for one project, folder or file: not empty, not "." or "..", no '/', '\' or NUL.
bool isSingleName(const std::wstring& name);
bool isSingleName(const QString& name);

}  // namespace kiv::projecttool
