/*
 * Creates an application in two passes: createApp first turns each target folder into a list of
 * steps, and runSteps then carries the lists out. Planning reads the template folders and the disk
 * but writes nothing, so a bad name, an existing target or two steps with one target end the call
 * before a folder is made. The three locations are set beforehand through the setters, and
 * createApp puts the application's name below them. Failures reach the caller as a result other
 * than RESULT_OK, mostly with a message in `error`.
 */
#include "kiv.designer/application/appcreatorimpl.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "kiv.designer/designerpaths.h"
#include "kiv.designer/filecopy.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::designer {

namespace {

constexpr const wchar_t* kCreatorLogChannel = L"designer";

// Ties the kind passed to createApp to its folder below the template root. With sourceOnly set,
// only the bundle location is used, so the solution and project locations may stay unset.
struct TemplateKind {
    const wchar_t* kind;
    const wchar_t* folder;
    bool sourceOnly;
};

constexpr TemplateKind kTemplateKinds[] = {
    {L"sitemapapp", L"sitemapApp", false},     {L"consoleapp", L"consoleApp", true},
    {L"trayapp", L"trayApp", false},           {L"dialogapp", L"dialogApp", false},
    {L"workbenchapp", L"workbenchApp", false},
};

QString qt(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// Whether the target, with links resolved, stays below the location.
bool staysInside(const std::wstring& location, const std::wstring& target) {
    // An unset location holds nothing, so createApp fails for a target whose location was never
    // given.
    if (location.empty()) return false;
    std::error_code failure;
    // weakly_canonical resolves the part of a path that exists and normalises the rest, so it also
    // works for a target folder that is not there yet.
    const std::filesystem::path base =
        std::filesystem::weakly_canonical(nativePath(location), failure);
    if (failure) return false;
    const std::filesystem::path full =
        std::filesystem::weakly_canonical(nativePath(target), failure);
    if (failure) return false;
    // Compares whole path elements, not characters: "/w/app" does not contain "/w/app2/x", though
    // the text begins alike. The second condition refuses the location itself, as the target must
    // lie strictly below it.
    const auto [end, rest] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    return end == base.end() && rest != full.end();
}

// The key of a "{{key}}" text, or false.
bool placeholderKey(const std::wstring& text, std::wstring& key) {
    // The minimum of four characters keeps size() - 4 from wrapping below; "{{}}" passes and gives
    // an empty key.
    if (text.size() < 4 || text.compare(0, 2, L"{{") != 0 ||
        text.compare(text.size() - 2, 2, L"}}") != 0) {
        return false;
    }
    key = text.substr(2, text.size() - 4);
    return true;
}

// Drops only a last suffix of exactly "tmpl": "main.jm.tmpl" becomes "main.jm", while "main.jm" is
// returned unchanged.
std::wstring withoutTemplateSuffix(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && name.compare(dot + 1, std::wstring::npos, L"tmpl") == 0) {
        return name.substr(0, dot);
    }
    return name;
}

}  // namespace

// With the parameter name = "demo", the file "{{name}}.jm.tmpl" splits at its first dot into
// "{{name}}" and "jm.tmpl", is joined again as "demo.jm.tmpl" and ends as "demo.jm". A folder name
// is never split, so its dots belong to the key and a "tmpl" ending stays.
bool templateTargetName(const std::wstring& name, bool isFile, const data::Record& params,
                        std::wstring& out) {
    const std::size_t dot = isFile ? name.find(L'.') : std::wstring::npos;
    const std::wstring base = dot == std::wstring::npos ? name : name.substr(0, dot);
    std::wstring key;
    std::wstring value;
    if (placeholderKey(base, key) && params.getValueByName(toString(key), value)) {
        // The value becomes part of a path, so one that is more than a single segment, such as
        // "../x", must not get through.
        if (!isSinglePathSegment(value)) return false;
        const std::wstring replaced =
            dot == std::wstring::npos ? value : value + L"." + name.substr(dot + 1);
        out = isFile ? withoutTemplateSuffix(replaced) : replaced;
        return true;
    }
    if (placeholderKey(base, key)) {
        out = name;  // no value: the whole name stays, suffix included
        return true;
    }
    out = isFile ? withoutTemplateSuffix(name) : name;
    return true;
}

// Appends as it goes, so after a false return `steps` holds a partial plan that the caller has to
// drop.
bool planTemplateFolder(const std::wstring& source, const std::wstring& target,
                        const data::Record& params, std::vector<TemplateStep>& steps,
                        std::wstring& error) {
    // The folder comes before its contents because runSteps works in list order and the files need
    // it to exist.
    steps.push_back({TemplateStep::Kind::Folder, source, target});
    const QDir folder(qt(source));
    // Links are left out here and for the subfolders, so the recursion cannot follow one back up
    // into a folder it is already in.
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    // Two entries that would get one name (a copy and a filled "tmpl", or a "{{key}}" and its
    // value) are refused, so no step lands on another's target.
    std::unordered_set<std::wstring> names;
    for (const QFileInfo& file : files) {
        std::wstring name;
        if (!templateTargetName(file.fileName().toStdWString(), true, params, name) ||
            !names.insert(name).second) {
            error = L"创建" + target + L"/" + file.fileName().toStdWString() + L"失败, ";
            return false;
        }
        // Decided by the source's suffix, not the target's name: a template whose "{{key}}" has no
        // value keeps "tmpl" in its name but is still filled.
        const bool fill = file.suffix() == QLatin1String("tmpl");
        steps.push_back({fill ? TemplateStep::Kind::Fill : TemplateStep::Kind::Copy,
                         file.absoluteFilePath().toStdWString(), target + L"/" + name});
    }
    const QFileInfoList folders =
        folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    // `names` still holds the files' names, so a folder "{{name}}" that becomes "demo" is refused
    // beside a file "demo".
    for (const QFileInfo& child : folders) {
        std::wstring name;
        if (!templateTargetName(child.fileName().toStdWString(), false, params, name) ||
            !names.insert(name).second) {
            error = L"创建目录" + target + L"/" + child.fileName().toStdWString() + L"失败";
            return false;
        }
        if (!planTemplateFolder(child.absoluteFilePath().toStdWString(), target + L"/" + name,
                                params, steps, error)) {
            return false;
        }
    }
    return true;
}

namespace {

// A folder may be planned more than once, as runSteps skips one that exists. A file may not share
// its path with another file or with a folder, whichever comes first in the plans.
bool targetsApart(const std::vector<std::vector<TemplateStep>>& plans, std::wstring& error) {
    // Plans whose folders are one (a solution and a project in one location) must not make one
    // file twice, nor a file where another makes a folder.
    std::unordered_set<std::wstring> files;
    std::unordered_set<std::wstring> folders;
    for (const std::vector<TemplateStep>& steps : plans) {
        for (const TemplateStep& step : steps) {
            // Normalised so that two spellings of one path, such as "/w/./demo" and "/w/demo",
            // count as the same target.
            const std::wstring target =
                std::filesystem::path(step.target).lexically_normal().wstring();
            const bool folder = step.kind == TemplateStep::Kind::Folder;
            const bool clash = folder ? files.count(target) != 0
                                      : files.count(target) != 0 || folders.count(target) != 0;
            if (clash) {
                error = L"创建" + step.target + L"失败, ";
                return false;
            }
            (folder ? folders : files).insert(target);
        }
    }
    return true;
}

}  // namespace

// Both helpers are created without a parent, and the destructor releases them.
AppCreatorImpl::AppCreatorImpl(MetaObject* meta, IComponent* parent)
    : directoryUtil_(
          createOptionalComponent(utility::DirectoryUtil::kClassId, nullptr, kCreatorLogChannel)),
      templateFiller_(
          createOptionalComponent(utility::CHtmlTemplate::kClassId, nullptr, kCreatorLogChannel)) {
    runtimeData().create(meta, this, parent, true);
}

AppCreatorImpl::~AppCreatorImpl() {
    runtimeData().release();
    directoryUtil_.release();
    templateFiller_.release();
}

RESULT AppCreatorImpl::setBundleLocation(const std::wstring& location) {
    bundleLocation_ = location;
    return RESULT_OK;
}

RESULT AppCreatorImpl::bundleLocation(std::wstring& out) {
    out = bundleLocation_;
    return RESULT_OK;
}

RESULT AppCreatorImpl::setKPJLocation(const std::wstring& location) {
    kpjLocation_ = location;
    return RESULT_OK;
}

RESULT AppCreatorImpl::kpjLocation(std::wstring& out) {
    out = kpjLocation_;
    return RESULT_OK;
}

RESULT AppCreatorImpl::setKSLNLocation(const std::wstring& location) {
    kslnLocation_ = location;
    return RESULT_OK;
}

RESULT AppCreatorImpl::kslnLocation(std::wstring& out) {
    out = kslnLocation_;
    return RESULT_OK;
}

// The path parameter is unused: the targets come from the stored locations. An unknown kind
// returns RESULT_NONE and leaves `error` as it was.
RESULT AppCreatorImpl::createApp(const std::wstring& kind, const std::wstring& name,
                                 const std::wstring&, const data::Record& params,
                                 std::wstring& error) {
    const TemplateKind* found = nullptr;
    for (const TemplateKind& row : kTemplateKinds) {
        if (kind == row.kind) found = &row;
    }
    if (found == nullptr) return RESULT_NONE;

    struct Planned {
        std::wstring location;
        std::wstring folder;
        const wchar_t* part;
    };
    // For the name "demo" and one location "/w" for all, the source goes to "/w/demo/demo" and
    // both the solution and the project to "/w/demo". Targets may thus nest or coincide, which is
    // why targetsApart compares the plans with each other.
    std::vector<Planned> targets = {
        {bundleLocation_, bundleLocation_ + L"/" + name + L"/" + name, L"/C++"}};
    if (!found->sourceOnly) {
        targets.push_back({kslnLocation_, kslnLocation_ + L"/" + name, L"/KSLN"});
        targets.push_back({kpjLocation_, kpjLocation_ + L"/" + name, L"/KPJ"});
    }
    // Every name and target is checked, and the whole copy planned, before anything is made.
    std::vector<std::vector<TemplateStep>> plans;
    for (const Planned& target : targets) {
        if (!isSinglePathSegment(name) || !staysInside(target.location, target.folder)) {
            error = L"创建目录" + target.folder + L"失败";
            return RESULT_NONE;
        }
        // Has to be asked while nothing is made yet: in the example above, creating "/w/demo/demo"
        // brings "/w/demo" into being, and the solution's check would then fail.
        if (QFileInfo::exists(qt(target.folder))) {
            error = target.folder + L"已存在";
            return RESULT_NONE;
        }
        std::vector<TemplateStep> steps;
        std::wstring templateFolder;
        if (getResourceUrl(templateRoot_ + found->folder + target.part, templateFolder, true) &&
            QFileInfo(qt(templateFolder)).isDir()) {
            if (!planTemplateFolder(templateFolder, target.folder, params, steps, error)) {
                return RESULT_NONE;
            }
        } else {
            // Without a template folder for this part, the target is still made, as an empty
            // folder.
            steps.push_back({TemplateStep::Kind::Folder, std::wstring(), target.folder});
        }
        plans.push_back(std::move(steps));
    }
    if (!targetsApart(plans, error)) return RESULT_NONE;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!directoryUtil_.createFolder(targets[i].folder)) {
            error = L"创建目录" + targets[i].folder + L"失败";
            return RESULT_NONE;
        }
        if (!runSteps(plans[i], params, error)) return RESULT_NONE;
    }
    return RESULT_OK;
}

// A failed copy or fill does not stop the run: its message is appended to `error`, the other steps
// still follow, and the result is false at the end. One call can therefore report several files.
bool AppCreatorImpl::runSteps(const std::vector<TemplateStep>& steps, const data::Record& params,
                              std::wstring& error) const {
    bool done = true;
    for (const TemplateStep& step : steps) {
        switch (step.kind) {
            case TemplateStep::Kind::Folder: {
                // The folder may already be there, made by createApp just before or by an earlier
                // plan with the same target.
                bool exists = false;
                directoryUtil_.folderExists(step.target, exists);
                if (!exists) directoryUtil_.createFolder(step.target);
                break;
            }
            case TemplateStep::Kind::Copy: {
                // Never over an existing file, which fails: another plan's target folder may be
                // this one.
                if (!copyUnlessPresent(step.source, step.target, WhenPresent::Failed)) {
                    error += L"复制" + step.target + L"失败！";
                    done = false;
                }
                break;
            }
            case TemplateStep::Kind::Fill: {
                std::wstring reason;
                if (!templateFiller_.generate(step.source, params, step.target, reason)) {
                    error += L"创建" + step.target + L"失败, " + reason;
                    done = false;
                }
                break;
            }
        }
    }
    return done;
}

}  // namespace kiv::designer
