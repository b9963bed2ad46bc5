/*
 * Checks, creates and chooses the pair of folders "lib" and "sys" that a designer starts with.
 * chooseLibraryFolders keeps a stored pair that exists and otherwise turns to
 * ensureDefaultLibraryRoot, which builds the default root from the shipped tree or fills in a part
 * it lacks. Questions and messages go through the two callbacks handed in, so the choice itself
 * needs no window; libraryQuestion and libraryNotice hold the message-box versions. The
 * file-system calls take an error_code, so a failing disk operation ends as a false result instead
 * of an exception.
 */
#include "kiv.pxl/libraryroot.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <filesystem>
#include <system_error>

#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "platform/datafolder.h"

namespace kiv::pxl {

namespace {

constexpr const wchar_t* kDefaultRootName = L"图元库";
constexpr const wchar_t* kShippedRoot = L":lib/pxlt/图元库";
constexpr const wchar_t* kNoticeTitle = L"提示";

bool isFolder(const std::wstring& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(nativePath(path), error);
}

// The folder tree copied whole; false when any part fails.
bool copyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    // No overwrite option is given, so a file already present below `to` makes the copy fail. What
    // was copied before a failure stays there; cleaning up is left to the caller.
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
    return !error;
}

// The shipped folder `part` of the root, added to an existing root that lacks it.
bool addPart(const std::wstring& root, const wchar_t* part) {
    const std::filesystem::path target = nativePath(root + L"/" + part);
    std::error_code error;
    // A part that exists is left as it is, even when empty, so the user's own libraries are not
    // overwritten.
    if (std::filesystem::is_directory(target, error)) return true;
    const std::wstring shipped = shippedLibraryRoot();
    const std::filesystem::path source = nativePath(shipped + L"/" + part);
    if (!shipped.empty() && std::filesystem::is_directory(source, error))
        return copyTree(source, target);
    // create_directories returns false without an error when the folder is already there, so the
    // second test decides whether the part exists.
    return std::filesystem::create_directories(target, error) ||
           std::filesystem::is_directory(target, error);
}

bool askWithBoxes(const std::wstring& title, const std::wstring& text) {
    // Widgets need a QApplication; with none, or with a bare QCoreApplication, the question counts
    // as answered with no.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    QMessageBox box(QMessageBox::Question, QString::fromStdWString(title),
                    QString::fromStdWString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

void tellWithBoxes(const std::wstring& title, const std::wstring& text) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    QMessageBox box(QMessageBox::Information, QString::fromStdWString(title),
                    QString::fromStdWString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

// The root is tested before its parts, so the first problem found is the one reported: a root
// holding only "lib" gives NoSystemFolder, one holding neither gives NoLibraryFolder.
LibraryRootProblem checkLibraryRoot(const std::wstring& root) {
    if (root.empty()) return LibraryRootProblem::Empty;
    if (!isFolder(root)) return LibraryRootProblem::Missing;
    if (!isFolder(libraryFolderOf(root))) return LibraryRootProblem::NoLibraryFolder;
    if (!isFolder(systemFolderOf(root))) return LibraryRootProblem::NoSystemFolder;
    return LibraryRootProblem::None;
}

std::wstring libraryRootMessage(LibraryRootProblem problem, const std::wstring& root) {
    switch (problem) {
        case LibraryRootProblem::None:
            return std::wstring();
        case LibraryRootProblem::Empty:
            return L"图元存储根路径为空";
        case LibraryRootProblem::Missing:
            return L"图元存储根路径不存在：" + root;
        case LibraryRootProblem::NoLibraryFolder:
            return L"图元存储根路径下没有图元库文件夹 lib：" + root;
        case LibraryRootProblem::NoSystemFolder:
            return L"图元存储根路径下没有系统文件夹 sys：" + root;
    }
    return std::wstring();
}

std::wstring libraryFolderOf(const std::wstring& root) {
    return root + L"/lib";
}

std::wstring systemFolderOf(const std::wstring& root) {
    return root + L"/sys";
}

// Undoes libraryFolderOf and systemFolderOf: "D:/a/lib" with "D:/a/sys" gives "D:/a". The
// comparison is purely textual, so a trailing slash, a backslash before "lib" or another letter
// case gives the empty text.
std::wstring rootOfLibraryFolders(const std::wstring& library, const std::wstring& system) {
    const std::wstring suffix = L"/lib";
    // The length test comes first because the subtraction after it would wrap on a shorter text;
    // it also refuses a bare "/lib", whose root would be empty.
    if (library.size() <= suffix.size() ||
        library.compare(library.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::wstring();
    }
    const std::wstring root = library.substr(0, library.size() - suffix.size());
    return systemFolderOf(root) == system ? root : std::wstring();
}

std::wstring defaultLibraryRoot() {
    return toWString(platform::dataFolder()) + L"/" + kDefaultRootName;
}

std::wstring shippedLibraryRoot() {
    std::wstring folder;
    if (!getResourceUrl(kShippedRoot, folder) || !isFolder(folder)) return std::wstring();
    return folder;
}

// `root` is set even when the result is false, while `error` is written only on failure.
bool ensureDefaultLibraryRoot(std::wstring& root, std::wstring& error) {
    root = defaultLibraryRoot();
    const std::filesystem::path target = nativePath(root);
    std::error_code failure;
    // A plain file of this name also counts as existing; adding the parts below it then fails and
    // the message is the one for Missing.
    if (!std::filesystem::exists(target, failure)) {
        const std::wstring shipped = shippedLibraryRoot();
        std::filesystem::create_directories(target.parent_path(), failure);
        // Copied beside the target and renamed, so a root is never left half made.
        std::filesystem::path partial = target;
        partial += ".part";
        // A ".part" folder left by an interrupted run would make the copy below fail on its
        // existing files.
        std::filesystem::remove_all(partial, failure);
        bool made = false;
        if (!shipped.empty()) {
            made = copyTree(nativePath(shipped), partial);
        } else {
            // Without a shipped tree the root starts empty, and the addPart calls below create
            // "lib" and "sys" in it.
            made = std::filesystem::create_directories(partial, failure);
        }
        if (made) {
            std::filesystem::rename(partial, target, failure);
            made = !failure;
        }
        if (!made) {
            std::filesystem::remove_all(partial, failure);
            error = L"无法创建默认图元库：" + root;
            return false;
        }
    }
    if (!addPart(root, L"lib") || !addPart(root, L"sys")) {
        error = libraryRootMessage(checkLibraryRoot(root), root);
        return false;
    }
    return true;
}

LibraryStartFolders chooseLibraryFolders(const std::wstring& storedLibrary,
                                         const std::wstring& storedSystem,
                                         const LibraryQuestion& ask, const LibraryNotice& tell) {
    LibraryStartFolders folders;
    // Both folders must be stored; with just one of them the pair counts as not stored, so the
    // default is used and handed back with `store` set.
    const bool stored = !storedLibrary.empty() && !storedSystem.empty();
    if (stored && isFolder(storedLibrary) && isFolder(storedSystem)) {
        folders.library = storedLibrary;
        folders.system = storedSystem;
        folders.usable = true;
        return folders;
    }
    std::wstring root;
    std::wstring error;
    if (stored) {
        // When both folders are gone, the question names the library folder.
        const std::wstring gone = isFolder(storedLibrary) ? storedSystem : storedLibrary;
        const std::wstring question = L"保存的图元库文件夹不存在：" + gone +
                                      L"\n是否在本次使用默认图元库 " + defaultLibraryRoot() +
                                      L"？（保存的设置不会改变）";
        // The order matters: the default root is created only after a yes. A missing callback or a
        // no leaves `error` empty, so the notice appears only when creation failed.
        if (!ask || !ask(kNoticeTitle, question) || !ensureDefaultLibraryRoot(root, error)) {
            if (!error.empty() && tell) tell(kNoticeTitle, error);
            // The stored folders stay in force: they may come back (a drive mounted later).
            folders.library = storedLibrary;
            folders.system = storedSystem;
            folders.usable = true;
            return folders;
        }
    } else if (!ensureDefaultLibraryRoot(root, error)) {
        if (tell) tell(kNoticeTitle, error);
        return folders;
    }
    folders.library = libraryFolderOf(root);
    folders.system = systemFolderOf(root);
    // After a yes to the question this stays false, so the stored pair is kept and the question
    // returns at the next start if the folders are still gone.
    folders.store = !stored;
    folders.usable = true;
    return folders;
}

// The reference leads to one object made on first call, so assigning to it changes what later
// callers get.
LibraryQuestion& libraryQuestion() {
    static LibraryQuestion question = askWithBoxes;
    return question;
}

LibraryNotice& libraryNotice() {
    static LibraryNotice notice = tellWithBoxes;
    return notice;
}

}  // namespace kiv::pxl
