/*
 * Derives the paths of a solution's three files and fills or checks the records that describe the
 * solution and its tree nodes. No file is opened or written here: paths are built as text and
 * records change in memory. resetSolutionRecord leaves an empty "Projects" child, the list that
 * findProjectEntry later searches by url.
 */
#include "kiv.designer/solution/solutionfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "kiv/base/textutils.h"

namespace kiv::designer {

namespace {

QString toQt(const std::wstring& text) {
    return QString::fromStdWString(text);
}

}  // namespace

SolutionFiles newSolutionFiles(const std::wstring& folder, const std::wstring& name) {
    const std::wstring base = folder + L"/" + name;
    return {base + L".ksln", base + L".kdbg", base + L".ksuo"};
}

SolutionFiles openedSolutionFiles(const std::wstring& solutionFile) {
    const QFileInfo info(toQt(solutionFile));
    // Only the last suffix is dropped: "/work/app.v2.ksln" gives the base "/work/app.v2" and so
    // "/work/app.v2.kdbg". A relative path yields absolute companions, while the solution path is
    // kept as given.
    const std::wstring base =
        (info.absolutePath() + QStringLiteral("/") + info.completeBaseName()).toStdWString();
    return {solutionFile, base + L".kdbg", base + L".ksuo"};
}

void setNodeFields(data::Record& node, const std::string& keyword, const std::wstring& name,
                   const std::wstring& icon, int nodeType, const std::wstring& resourceType,
                   const std::wstring& resourceUrl) {
    node.setKeyword(keyword);
    node.setValueByName("name", name);
    node.setValueByName("nodeicon", icon);
    node.setValueByName("nodetype", nodeType);
    node.setValueByName("resourcetype", resourceType);
    node.setValueByName("resourceurl", resourceUrl);
}

void resetSolutionRecord(data::Record& solution, const std::wstring& name,
                         const std::wstring& solutionFile) {
    // Clearing first keeps fields and project entries of a previously held solution out of the new
    // one.
    solution.clear();
    solution.setKeyword(kSolutionKeyword);
    solution.setValueByName("name", name);
    solution.setValueByName("kslnurl", solutionFile);
    solution.setValueByName("version", "1.0.0");
    solution.push("Projects");
}

bool isSolutionRecord(const data::Record& solution) {
    std::wstring text;
    return solution.keyword() == kSolutionKeyword && solution.getValueByName("name", text) &&
           solution.getValueByName("kslnurl", text);
}

std::wstring projectEntryUrl(const std::wstring& projectName) {
    return L":lib/" + projectName + L"/" + projectName + L".kprj";
}

int findProjectEntry(const data::Record& solution, const std::string& url) {
    const data::Record& projects = solution.const_at("Projects");
    // A record without a "Projects" child counts as having no entries.
    if (!projects.isValid()) return -1;
    for (unsigned int i = 0; i < projects.count(); ++i) {
        std::wstring listed;
        // An entry without "kprjurl" is skipped; the comparison is exact, so case matters.
        if (projects.const_at(i).getValueByName("kprjurl", listed) && toString(listed) == url) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace kiv::designer
