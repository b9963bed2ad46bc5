#pragma once
// "kiv.jask.JaskUtil": the manifest reader of the application platform. It reads the manifests
// of application folders, keeps resource search paths and named aliases and sets the library
// alias "lib". A singleton of the bundle.

#include <map>
#include <memory>
#include <string>

#include "kiv.jask/applicationtable.h"
#include "kiv.jask/ijask.h"

namespace kiv {
class MetaObject;
}

namespace kiv::jask {

class JaskUtilImpl : public IJaskUtil {
public:
    JaskUtilImpl(MetaObject* meta, IComponent* parent);
    ~JaskUtilImpl() override;

    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT addResourcePaths(const data::Record& list) override;
    RESULT loadApplications(const data::Record& list) override;
    RESULT setLibraryPath(const data::Record& setting) override;
    RESULT configure(const data::Record& configuration) override;
    RESULT aliasPath(const std::wstring& alias, std::wstring& folder) override;
    RESULT applications(data::Record& out) override;

private:
    class RuntimeHost;
    void readAliases(const data::Record& aliases);

    std::unique_ptr<RuntimeHost> host_;
    ApplicationTable table_;
    std::wstring libraryPath_;
    std::map<std::wstring, std::wstring> aliases_;
};

}  // namespace kiv::jask
