#pragma once
// "kiv.designer.AppCreator": makes the folders of a new application (source, solution and
// project folder by kind) and fills them from the template folders under ":lib/templates_qt5/":
// "tmpl" files through the utility bundle's template filler, other files copied, "{{key}}"
// names replaced by the parameter values. Every name is checked and every target planned before
// the first folder is made.

#include <string>
#include <vector>

#include "kiv.designer/iappcreator.h"
#include "kiv.utility/directoryutil.h"
#include "kiv.utility/htmltemplate.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

// One step of laying down a template: a folder to make, a file to copy or a template to fill.
struct TemplateStep {
    enum class Kind { Folder, Copy, Fill };
    Kind kind;
    std::wstring source;
    std::wstring target;
};

// The name a template file or folder gets ("{{key}}" bases replaced, the "tmpl" suffix of a
// file dropped); false when a replacing value is not a single path segment.
bool templateTargetName(const std::wstring& name, bool isFile, const data::Record& params,
                        std::wstring& out);
// Appends the steps that copy the template folder into the target folder, files before
// subfolders, depth first; links and hidden entries are left out. False, with the reason in
// `error`, for a name that a parameter would turn into more than one path segment, or for two
// entries of a folder that would get the same name.
bool planTemplateFolder(const std::wstring& source, const std::wstring& target,
                        const data::Record& params, std::vector<TemplateStep>& steps,
                        std::wstring& error);

class AppCreatorImpl : public kit::PropertiesByName<IAppCreator> {
public:
    static constexpr const wchar_t* kTemplateRoot = L":lib/templates_qt5/";

    AppCreatorImpl(MetaObject* meta, IComponent* parent);
    ~AppCreatorImpl() override;

    RESULT setBundleLocation(const std::wstring& location) override;
    RESULT bundleLocation(std::wstring& out) override;
    RESULT setKPJLocation(const std::wstring& location) override;
    RESULT kpjLocation(std::wstring& out) override;
    RESULT setKSLNLocation(const std::wstring& location) override;
    RESULT kslnLocation(std::wstring& out) override;
    RESULT createApp(const std::wstring& kind, const std::wstring& name, const std::wstring& path,
                     const data::Record& params, std::wstring& error) override;

    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

private:
    struct Target {
        std::wstring folder;
        std::wstring templateFolder;  // empty when the kind has none
    };
    bool runSteps(const std::vector<TemplateStep>& steps, const data::Record& params,
                  std::wstring& error) const;

    std::wstring bundleLocation_;
    std::wstring kpjLocation_;
    std::wstring kslnLocation_;
    const std::wstring templateRoot_ = kTemplateRoot;
    utility::DirectoryUtil directoryUtil_;
    utility::CHtmlTemplate templateFiller_;
};

}  // namespace kiv::designer
