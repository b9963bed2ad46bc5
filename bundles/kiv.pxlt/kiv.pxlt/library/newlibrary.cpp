#include "kiv.pxlt/library/newlibrary.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxlt/support/documentnames.h"
#include "kiv/base/nativepath.h"
#include "kiv/data/record.h"

namespace kiv::pxlt {

NewLibraryOutcome createLibraryFolder(const std::wstring& root, const std::wstring& name,
                                      std::wstring& folder) {
    if (root.empty()) return NewLibraryOutcome::NoRoot;
    if (!isPlainFileName(name) || name.find(L'.') != std::wstring::npos) {
        return NewLibraryOutcome::BadName;
    }
    folder = joinFolder(root, name);
    const std::filesystem::path path = nativePath(folder);
    std::error_code error;
    if (std::filesystem::exists(path, error)) return NewLibraryOutcome::Exists;
    if (!std::filesystem::create_directories(path, error)) return NewLibraryOutcome::WriteFailed;
    const data::Record index("lib");
    if (!index.writeToRecordFile(joinFolder(folder, L"_lib.info"))) {
        std::filesystem::remove_all(path, error);
        return NewLibraryOutcome::WriteFailed;
    }
    return NewLibraryOutcome::Created;
}

std::wstring newLibraryMessage(NewLibraryOutcome outcome, const std::wstring& name) {
    switch (outcome) {
        case NewLibraryOutcome::Created:
            return L"图元库" + name + L"创建成功";
        case NewLibraryOutcome::NoRoot:
            return L"图元存储根路径未配置，请先在选项中配置";
        case NewLibraryOutcome::BadName:
            return L"图元库名称不合法：" + name;
        case NewLibraryOutcome::Exists:
            return L"图元库已存在：" + name;
        case NewLibraryOutcome::WriteFailed:
            return L"图元库" + name + L"创建失败";
    }
    return std::wstring();
}

}  // namespace kiv::pxlt
