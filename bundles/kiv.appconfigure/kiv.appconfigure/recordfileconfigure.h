#pragma once
// "kiv.appconfigure.RecordFileConfigure": settings kept as the properties of a record file,
// "appconfigure.rec" in the application's data folder unless another file is named. It carries
// the feature "kiv.appconfigure.feature.AppConfigure", so the configuration manager can forward
// to it. Values are saved at once, atomically.

#include <mutex>
#include <string>

#include "kiv.appconfigure/interfaces.h"

namespace kiv::appconfigure {

class RecordFileConfigureImpl : public IRecordFileConfigure {
public:
    static constexpr const char* kFileName = "appconfigure.rec";

    RecordFileConfigureImpl(MetaObject* meta, IComponent* parent);
    ~RecordFileConfigureImpl() override;

    RESULT reloadConfigure() override;
    RESULT setConfigure(const std::string& key, const data::Variant& value) override;
    RESULT getConfigure(const std::string& key, data::Variant& value) override;
    RESULT getAllConfigure(data::Record& all) override;
    RESULT setFile(const std::wstring& path) override;
    RESULT getFile(std::wstring& path) override;

private:
    std::mutex mutex_;  // remote and local callers may come on different threads
    std::wstring path_;
    data::Record settings_;
};

}  // namespace kiv::appconfigure
