/*
 * Both functions end in one platform call that creates the target only where nothing exists;
 * `present` merely decides whether an occupied target counts as success.
 */
#include "kiv.designer/filecopy.h"

#include "kiv/base/nativepath.h"
#include "platform/openfolder.h"

namespace kiv::designer {

bool copyUnlessPresentAt(const FolderAt& fromFolder, const std::string& fromName,
                         const FolderAt& toFolder, const std::string& toName, WhenPresent present) {
    const kiv::platform::NewFileCopy copy = kiv::platform::copyNewFileAt(
        fromFolder.fd(), fromFolder.name(fromName), toFolder.fd(), toFolder.name(toName));
    return copy == kiv::platform::NewFileCopy::Copied ||
           (copy == kiv::platform::NewFileCopy::Present && present == WhenPresent::Copied);
}

bool copyUnlessPresent(const std::wstring& source, const std::wstring& target,
                       WhenPresent present) {
    // A default FolderAt passes names through unchanged with AT_FDCWD, so absolute paths work as
    // they are and relative ones start at the current folder.
    const FolderAt here;
    return copyUnlessPresentAt(here, nativePath(source).native(), here, nativePath(target).native(),
                               present);
}

}  // namespace kiv::designer
