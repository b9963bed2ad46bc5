#pragma once
// The designer's three locations and its workspace, taken from the option record
// "kiv.designer.option": a value is only ever replaced by a non-empty one, with "\" written "/".

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class ApplicationOptions {
public:
    static constexpr const char* kRecordName = "kiv.designer.option";
    // The folders the option page offers for empty locations.
    static constexpr const char* kDefaultsRecordName = "kiv.designer.option.defaults";

    // Takes the non-empty values of the record; true when "ksln", "kprj" and "cprj" were all
    // set.
    bool take(const data::Record& option);
    // Whether the record sets the three locations.
    static bool isComplete(const data::Record& option);
    // Gives each of the four locations the record leaves empty its default folder below
    // `base` ("solutions", "projects", "cpp", "workspace"); true when one was added.
    static bool fillDefaults(data::Record& option, const std::wstring& base);

    const std::wstring& workspace() const { return workspace_; }
    const std::wstring& solutionLocation() const { return solutionLocation_; }
    const std::wstring& projectLocation() const { return projectLocation_; }
    const std::wstring& bundleLocation() const { return bundleLocation_; }

private:
    std::wstring workspace_;
    std::wstring solutionLocation_;
    std::wstring projectLocation_;
    std::wstring bundleLocation_;
};

}  // namespace kiv::designer
