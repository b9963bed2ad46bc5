#pragma once
// The interfaces of kiv.fileservice: folder listings, file checksums, directory monitors and
// the manager that watches their folders.

#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"

namespace kiv::fileservice {

// "kiv.fileservice.IFileService": the names in a folder. Names are written into the byte
// arrays with ByteArray::writeString, whose position is left at 0.
class IFileService : public PassiveComponent {
public:
    // The folder's sub-folders; the tag and folder travel back with the answer. 0 when the
    // folder cannot be listed.
    virtual RESULT requestSubFolders(const std::string& tag, const std::wstring& folder,
                                     std::string& tagOut, std::wstring& folderOut,
                                     ByteArray& folders) = 0;
    // The same, and the folder's regular files.
    virtual RESULT requestSubFilesAndFolders(const std::string& tag, const std::wstring& folder,
                                             std::string& tagOut, std::wstring& folderOut,
                                             ByteArray& folders, ByteArray& files) = 0;
};

// "kiv.fileservice.IFileCRC32": checksums of files (kiv/support/filechecksum.h).
class IFileCRC32 : public PassiveComponent {
public:
    virtual RESULT getFilePartsCRC32(const std::wstring& path, int parts, std::string& text) = 0;
    virtual RESULT getFileCRC32(const std::wstring& path, unsigned& checksum) = 0;
};

// "kiv.fileservice.IMonitor": names the folders to watch and hears of changes below them. The
// folder handed over is the watched folder's canonical path; names are relative to it, with
// '/' between sub-folders.
class IMonitor : public PassiveComponent {
public:
    // 3 when the list is valid.
    virtual RESULT getDirectories(std::vector<std::wstring>& folders) = 0;
    // The monitor's folders are watched; after a stop, watched again.
    virtual RESULT onMonitorStarted() = 0;
    // The monitor's folders are no longer watched, or changes were lost.
    virtual RESULT onMonitorStopped() = 0;
    virtual RESULT onFileAdded(const std::wstring& folder, const std::wstring& name) = 0;
    virtual RESULT onFileRemoved(const std::wstring& folder, const std::wstring& name) = 0;
    virtual RESULT onFileModified(const std::wstring& folder, const std::wstring& name) = 0;
    virtual RESULT onFileRenamed(const std::wstring& folder, const std::wstring& oldName,
                                 const std::wstring& newName) = 0;
};

// "kiv.fileservice.IMonitorAgent": a monitor that keeps a list of folders and sends a signal
// for each change.
class IMonitorAgent : public IMonitor {
public:
    virtual RESULT addDirectory(const std::wstring& folder) = 0;
};

// "kiv.fileservice.IDirectoryMonitorManager": the monitors plugged into its slot "Monitors"
// and the folders they want watched.
class IDirectoryMonitorManager : public PassiveComponent {
public:
    // Plugs a monitor; false for one that is not a monitor or is plugged already.
    virtual bool installMonitor(IComponent* monitor) = 0;
    // Unplugs one monitor, or every monitor for null; false when it is not plugged.
    virtual bool uninstallMonitor(IComponent* monitor) = 0;
    // Ends the watching: the worker stops and every monitor is let go.
    virtual RESULT stop() = 0;
    // Lets every monitor go; the worker goes on.
    virtual RESULT clear() = 0;
    // Reads the monitor's folder list again.
    virtual RESULT restartMonitor(IComponent* monitor) = 0;
};

}  // namespace kiv::fileservice
