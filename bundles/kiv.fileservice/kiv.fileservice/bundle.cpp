// The declaration of kiv.fileservice: folder listings, file checksums and directory monitors.

#include "kiv.fileservice/directorymonitormanager.h"
#include "kiv.fileservice/filecrc32.h"
#include "kiv.fileservice/fileservice.h"
#include "kiv.fileservice/monitoragent.h"
#include "kiv/kit/entry.h"

namespace kiv::fileservice {

namespace {

// Declares the interfaces first, then the components that implement them, then the signals of the
// bundle. Interfaces and components refer to each other by id strings as well as by C++ types, so
// an id changed in one place has to be changed wherever it is repeated.
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.fileservice");

    bundle.interface<IDirectoryMonitorManager>("kiv.fileservice.IDirectoryMonitorManager")
        .procedure<&IDirectoryMonitorManager::stop>("stop", "")
        .procedure<&IDirectoryMonitorManager::clear>("clear", "")
        .procedure<&IDirectoryMonitorManager::restartMonitor>("restartMonitor",
                                                              "!ZEkiv.IComponent");
    bundle.interface<IFileService>("kiv.fileservice.IFileService")
        .procedure<&IFileService::requestSubFolders>("requestSubFolders", "#B #C )B )C )A")
        .procedure<&IFileService::requestSubFilesAndFolders>("requestSubFilesAndFolders",
                                                             "#B #C )B )C )A )A");
    // A rename carries three "#C" items where the other file calls carry two. The signals of the
    // agent differ in the same way, through kFolderAndNames and kFolderAndName.
    bundle.interface<IMonitor>("kiv.fileservice.IMonitor")
        .procedure<&IMonitor::getDirectories>("getDirectories", "+C")
        .procedure<&IMonitor::onMonitorStarted>("onMonitorStarted", "")
        .procedure<&IMonitor::onMonitorStopped>("onMonitorStopped", "")
        .procedure<&IMonitor::onFileAdded>("onFileAdded", "#C #C")
        .procedure<&IMonitor::onFileRemoved>("onFileRemoved", "#C #C")
        .procedure<&IMonitor::onFileModified>("onFileModified", "#C #C")
        .procedure<&IMonitor::onFileRenamed>("onFileRenamed", "#C #C #C");
    // The second id names the interface this one extends, so only the procedure it adds is listed.
    bundle.interface<IMonitorAgent>("kiv.fileservice.IMonitorAgent", "kiv.fileservice.IMonitor")
        .procedure<&IMonitorAgent::addDirectory>("addDirectory", "#C");
    bundle.interface<IFileCRC32>("kiv.fileservice.IFileCRC32")
        .procedure<&IFileCRC32::getFilePartsCRC32>("getFilePartsCRC32", "#C !l )B")
        .procedure<&IFileCRC32::getFileCRC32>("getFileCRC32", "#C )m");

    // The slot is typed by the id "kiv.fileservice.IMonitor", which must stay equal to the id
    // declared above for the monitors to fit.
    bundle.component<DirectoryMonitorManagerImpl>("kiv.fileservice.DirectoryMonitorManager")
        .implements<IDirectoryMonitorManager>()
        .singleton()
        .plugSlot(DirectoryMonitorManagerImpl::kSlot,
                  kit::componentType("kiv.fileservice.IMonitor"), false);
    bundle.component<FileServiceImpl>("kiv.fileservice.FileService")
        .implements<IFileService>()
        .singleton();
    // The only component here that is not a singleton, so several agents can exist side by side,
    // each with its own folders.
    bundle.component<MonitorAgentImpl>("kiv.fileservice.MonitorAgent")
        .implements<IMonitorAgent>()
        .signal(MonitorAgentImpl::kAdded, MonitorAgentImpl::kFolderAndName)
        .signal(MonitorAgentImpl::kRemoved, MonitorAgentImpl::kFolderAndName)
        .signal(MonitorAgentImpl::kModified, MonitorAgentImpl::kFolderAndName)
        .signal(MonitorAgentImpl::kRenamed, MonitorAgentImpl::kFolderAndNames);
    bundle.component<FileCRC32Impl>("kiv.fileservice.FileCRC32")
        .implements<IFileCRC32>()
        .singleton();

    // The four signals are declared for the component and again for the bundle. Both use the same
    // constants, which keeps names and signatures equal; a new signal needs both entries.
    bundle.signal(MonitorAgentImpl::kAdded, MonitorAgentImpl::kFolderAndName, "an entry appeared");
    bundle.signal(MonitorAgentImpl::kRemoved, MonitorAgentImpl::kFolderAndName,
                  "an entry disappeared");
    bundle.signal(MonitorAgentImpl::kModified, MonitorAgentImpl::kFolderAndName,
                  "an entry was written");
    bundle.signal(MonitorAgentImpl::kRenamed, MonitorAgentImpl::kFolderAndNames,
                  "an entry was renamed");
}

}  // namespace

}  // namespace kiv::fileservice

// Stands outside the namespaces, hence the qualified name, which still reaches the function in the
// unnamed namespace because it is in the same translation unit.
KIV_BUNDLE(kiv::fileservice::declareBundle)
