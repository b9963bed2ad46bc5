// The test bundle kiv.pxlutilitytest: a stand-in of the utility bundle's directory component
// ("kiv.utility.IDirectoryUtil") working on the real file system, with a switch that makes
// every file copy fail.

#include <filesystem>
#include <string>
#include <system_error>

#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/entry.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
namespace fs = std::filesystem;

fs::path nativePath(const std::wstring& path) {
    std::string native;
    kiv::unicodeToUtf8(path, native);
    return fs::path(native);
}

class IDirectoryUtil : public kiv::PassiveComponent {
public:
    virtual RESULT createFolder(const std::wstring& path) = 0;
    virtual RESULT copyFile(const std::wstring& source, const std::wstring& target,
                            bool& copied) = 0;
    virtual RESULT folderExists(const std::wstring& path, bool& exists) = 0;
    virtual RESULT failCopies(bool fail) = 0;
};

class FileSystemDirectoryUtil : public IDirectoryUtil {
public:
    FileSystemDirectoryUtil(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~FileSystemDirectoryUtil() override { runtimeData().release(); }

    RESULT createFolder(const std::wstring& path) override {
        std::error_code error;
        fs::create_directories(nativePath(path), error);
        return fs::is_directory(nativePath(path), error) ? RESULT_OK : RESULT_NONE;
    }
    RESULT copyFile(const std::wstring& source, const std::wstring& target, bool& copied) override {
        std::error_code error;
        copied = !failCopies_ && fs::copy_file(nativePath(source), nativePath(target),
                                               fs::copy_options::overwrite_existing, error);
        return copied ? RESULT_OK : RESULT_NONE;
    }
    RESULT folderExists(const std::wstring& path, bool& exists) override {
        std::error_code error;
        exists = fs::is_directory(nativePath(path), error);
        return RESULT_OK;
    }
    RESULT failCopies(bool fail) override {
        failCopies_ = fail;
        return RESULT_OK;
    }

private:
    bool failCopies_ = false;
};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    using D = IDirectoryUtil;
    bundle.name("kiv.pxlutilitytest");
    bundle.foreignInterface<IDirectoryUtil>("kiv.utility.IDirectoryUtil")
        .procedure<&D::createFolder>("createFolder", "#C")
        .procedure<&D::copyFile>("copyFile", "#C #C )7")
        .procedure<&D::folderExists>("folderExists", "#C )7")
        .procedure<&D::failCopies>("failCopies", "!7");
    bundle.component<FileSystemDirectoryUtil>("kiv.pxlutilitytest.DirectoryUtil")
        .implements<IDirectoryUtil>();
}

}  // namespace

KIV_BUNDLE(declareBundle)
