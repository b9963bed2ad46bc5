#pragma once
// The interfaces of kiv.utility: twelve small service components that scripts and other
// bundles create by id. Every operation answers 3 when it succeeded and 0 when it did not, and
// gives its data through the reference parameters, left untouched where it writes nothing.

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv {
class BTable;
}

namespace kiv::utility {

// Calendar arithmetic on the runtime's dates, times and date-times.
class IDateUtil : public PassiveComponent {
public:
    KIV_INTERFACE(IDateUtil, "kiv.utility.IDateUtil")
    virtual RESULT addDays(Date date, int days, Date& result) = 0;
    virtual RESULT addMonths(Date date, int months, Date& result) = 0;
    virtual RESULT addYears(Date date, int years, Date& result) = 0;
    virtual RESULT addDays(DateTime value, int days, DateTime& result) = 0;
    virtual RESULT addMonths(DateTime value, int months, DateTime& result) = 0;
    virtual RESULT addYears(DateTime value, int years, DateTime& result) = 0;
    // order: 1 when a is later, 0 when equal, -1 when earlier.
    virtual RESULT compare(DateTime a, DateTime b, int& order) = 0;
    virtual RESULT compare(Date a, Date b, int& order) = 0;
    virtual RESULT compare(Time a, Time b, int& order) = 0;
    // Day number of a minus day number of b.
    virtual RESULT daysBetween(Date a, Date b, int& days) = 0;
};

// One local date and time; the distances are measured to another component of its class.
class IQDateTime : public PassiveComponent {
public:
    KIV_INTERFACE(IQDateTime, "kiv.utility.IQDateTime")
    virtual RESULT setDateTime(int year, int month, int day, int hour, int minute, int second,
                               int millisecond) = 0;
    virtual RESULT addDays(int days) = 0;
    virtual RESULT addMSecs(long long milliseconds) = 0;
    virtual RESULT addMonths(int months) = 0;
    virtual RESULT addSecs(int seconds) = 0;
    virtual RESULT addYears(int years) = 0;
    virtual RESULT daysTo(IComponent* other, int& days) = 0;
    virtual RESULT msecsTo(IComponent* other, long long& milliseconds) = 0;
    virtual RESULT secsTo(IComponent* other, int& seconds) = 0;
};

// Comma-separated text files as record trees.
class ICsvUtil : public PassiveComponent {
public:
    KIV_INTERFACE(ICsvUtil, "kiv.utility.ICsvUtil")
    virtual RESULT readCsvFile(const std::wstring& path, data::Record& out) = 0;
};

// Base64, code-page conversion and trimming.
class ICommonUtil : public PassiveComponent {
public:
    KIV_INTERFACE(ICommonUtil, "kiv.utility.ICommonUtil")
    virtual RESULT base64Encode(const std::string& data, std::string& text) = 0;
    virtual RESULT base64Decode(const std::string& text, std::string& data) = 0;
    virtual RESULT ansiToUtf8(const std::string& ansi, std::string& utf8) = 0;
    virtual RESULT utf8ToAnsi(const std::string& utf8, std::string& ansi) = 0;
    virtual RESULT trimString(std::string& text) = 0;
    virtual RESULT trimWString(std::wstring& text) = 0;
};

// Files, folders, dialogs and directory trees as records and table rows.
class IDirectoryUtil : public PassiveComponent {
public:
    KIV_INTERFACE(IDirectoryUtil, "kiv.utility.IDirectoryUtil")
    virtual RESULT documentsFolder(std::wstring& folder) = 0;
    virtual RESULT createFolder(const std::wstring& path) = 0;
    virtual RESULT deleteFolder(const std::wstring& path) = 0;
    virtual RESULT deleteFile(const std::wstring& path) = 0;
    virtual RESULT rename(const std::wstring& oldPath, const std::wstring& newPath) = 0;
    virtual RESULT copyFile(const std::wstring& source, const std::wstring& target,
                            bool& copied) = 0;
    virtual RESULT copyFolder(const std::wstring& source, const std::wstring& target,
                              bool& copied) = 0;
    virtual RESULT readFile(const std::wstring& path, std::wstring& text, bool& ok,
                            std::wstring& error) = 0;
    virtual RESULT readTextFile(const std::wstring& path, std::wstring& text, bool& ok,
                                std::wstring& error) = 0;
    virtual RESULT writeTextFile(const std::wstring& path, const std::wstring& text, bool& ok,
                                 std::wstring& error) = 0;
    virtual RESULT folderExists(const std::wstring& path, bool& exists) = 0;
    virtual RESULT exists(const std::wstring& path, bool& exists) = 0;
    virtual RESULT folderSize(const std::wstring& path, unsigned long long& bytes) = 0;
    virtual RESULT fileSize(const std::wstring& path, long long& bytes) = 0;
    virtual RESULT parentFolder(const std::wstring& folder, std::wstring& parent) = 0;
    virtual RESULT fileName(const std::wstring& path, std::wstring& name) = 0;
    virtual RESULT folderOfFile(const std::wstring& path, std::wstring& folder) = 0;
    virtual RESULT suffix(const std::wstring& path, std::wstring& suffix) = 0;
    virtual RESULT securityLevel(const std::wstring& fileName, int& level) = 0;
    virtual RESULT getExistingDirectory(const std::wstring& caption,
                                        const std::wstring& startFolder, bool& chosen,
                                        std::wstring& folder) = 0;
    virtual RESULT getSaveFileName(const std::wstring& caption, const std::wstring& startFolder,
                                   const std::wstring& filter, bool& chosen,
                                   std::wstring& path) = 0;
    virtual RESULT getOpenFileName(const std::wstring& caption, const std::wstring& startFolder,
                                   const std::wstring& filter, std::wstring& path) = 0;
    virtual RESULT getOpenFileNames(const std::wstring& caption, const std::wstring& startFolder,
                                    const std::wstring& filter, bool& chosen,
                                    data::Record& files) = 0;
    virtual RESULT toNativeSeparators(const std::wstring& path, std::wstring& result) = 0;
    virtual RESULT separator(std::wstring& separator) = 0;
    virtual RESULT loadFolderOfFile(const std::wstring& file, bool flag, data::Record& tree) = 0;
    virtual RESULT loadFolder(const std::wstring& folder, data::Record& tree) = 0;
    virtual RESULT loadFolderOfFileToTable(const std::wstring& uploader, const std::wstring& file,
                                           bool includeFile, BTable& table,
                                           const std::string& approvalForm) = 0;
    virtual RESULT loadApprovalFolderToTable(const std::wstring& uploader,
                                             const std::wstring& folder,
                                             const std::wstring& parentPath, BTable& table,
                                             const std::string& approvalForm) = 0;
    virtual RESULT addApprovalFileToTable(const std::wstring& uploader, const std::wstring& file,
                                          const std::wstring& parentPath, BTable& table,
                                          const std::string& approvalForm) = 0;
    virtual RESULT addFileToTable(const std::wstring& uploader, const std::wstring& file,
                                  const std::wstring& parentPath, BTable& table) = 0;
    virtual RESULT loadFolderToTable(const std::wstring& uploader, const std::wstring& folder,
                                     const std::wstring& parentPath, BTable& table) = 0;
    virtual RESULT addFolderToTable(const std::wstring& uploader, const std::wstring& folder,
                                    const std::wstring& parentPath, BTable& table,
                                    bool clearFirst) = 0;
    virtual RESULT removeFromTable(const std::wstring& ignored, const std::wstring& pathPrefix,
                                   BTable& table) = 0;
    virtual RESULT programFolder(std::wstring& folder) = 0;
    virtual RESULT environmentValue(const std::wstring& name, std::wstring& value) = 0;
};

// One window geometry per organization and application in the user's settings, as Base64.
class IWindowGeometryUtil : public PassiveComponent {
public:
    KIV_INTERFACE(IWindowGeometryUtil, "kiv.utility.IWindowGeometryUtil")
    virtual RESULT hasGeometry(const std::string& organization, const std::string& application) = 0;
    virtual RESULT saveGeometry(const std::string& organization, const std::string& application,
                                const std::string& base64) = 0;
    virtual RESULT loadGeometry(const std::string& organization, const std::string& application,
                                std::string& base64) = 0;
};

// Removable drives arriving and going, and the current removable drive.
class IUsbUtil : public PassiveComponent {
public:
    KIV_INTERFACE(IUsbUtil, "kiv.utility.IUsbUtil")
    // Queues the notice; its signal follows on the thread that serves the run-later queue.
    virtual RESULT notifyHotPlug(const data::Record& notice) = 0;
    virtual RESULT removableDrive(std::wstring& drive) = 0;
};

// Typed values at the position of a caller's byte array.
class IByteArrayUtil : public PassiveComponent {
public:
    KIV_INTERFACE(IByteArrayUtil, "kiv.utility.IByteArrayUtil")
    virtual RESULT readBool(ByteArray& array, bool& value) = 0;
    virtual RESULT readChar(ByteArray& array, char& value) = 0;
    virtual RESULT readUChar(ByteArray& array, unsigned char& value) = 0;
    virtual RESULT readShort(ByteArray& array, short& value) = 0;
    virtual RESULT readUShort(ByteArray& array, unsigned short& value) = 0;
    virtual RESULT readInt(ByteArray& array, int& value) = 0;
    virtual RESULT readUInt(ByteArray& array, unsigned int& value) = 0;
    virtual RESULT readInt64(ByteArray& array, long long& value) = 0;
    virtual RESULT readUInt64(ByteArray& array, unsigned long long& value) = 0;
    virtual RESULT readFloat(ByteArray& array, float& value) = 0;
    virtual RESULT readDouble(ByteArray& array, double& value) = 0;
    virtual RESULT readByteArray(ByteArray& array, ByteArray& value) = 0;
    virtual RESULT readString(ByteArray& array, std::string& value) = 0;
    virtual RESULT readWString(ByteArray& array, std::wstring& value) = 0;
    virtual RESULT readRecord(ByteArray& array, data::Record& value) = 0;
    virtual RESULT writeBool(ByteArray& array, bool value) = 0;
    virtual RESULT writeChar(ByteArray& array, char value) = 0;
    virtual RESULT writeUChar(ByteArray& array, unsigned char value) = 0;
    virtual RESULT writeShort(ByteArray& array, short value) = 0;
    virtual RESULT writeUShort(ByteArray& array, unsigned short value) = 0;
    virtual RESULT writeInt(ByteArray& array, int value) = 0;
    virtual RESULT writeUInt(ByteArray& array, unsigned int value) = 0;
    virtual RESULT writeInt64(ByteArray& array, long long value) = 0;
    virtual RESULT writeUInt64(ByteArray& array, unsigned long long value) = 0;
    virtual RESULT writeFloat(ByteArray& array, float value) = 0;
    virtual RESULT writeDouble(ByteArray& array, double value) = 0;
    virtual RESULT writeByteArray(ByteArray& array, const ByteArray& value) = 0;
    virtual RESULT writeString(ByteArray& array, const std::string& value) = 0;
    virtual RESULT writeWString(ByteArray& array, const std::wstring& value) = 0;
    virtual RESULT writeRecord(ByteArray& array, const data::Record& value) = 0;
    virtual RESULT setPosition(ByteArray& array, int position) = 0;
    virtual RESULT getPosition(ByteArray& array, int& position) = 0;
    virtual RESULT getLength(ByteArray& array, int& length) = 0;
};

// Fires once at a local calendar moment.
class IAbsoluteTimer : public PassiveComponent {
public:
    KIV_INTERFACE(IAbsoluteTimer, "kiv.utility.IAbsoluteTimer")
    // 0 while armed, and for a moment that names no local time; else 3.
    virtual RESULT start(DateTime at) = 0;
    virtual RESULT dateTime(DateTime& at) = 0;
    virtual RESULT stop() = 0;
};

// Spreadsheet files as record trees.
class IExcelUtil : public PassiveComponent {
public:
    KIV_INTERFACE(IExcelUtil, "kiv.utility.IExcelUtil")
    virtual RESULT importByRows(const std::wstring& path, bool asText, data::Record& out) = 0;
    virtual RESULT importByColumns(const std::wstring& path, bool asText, data::Record& out) = 0;
    virtual RESULT exportByRows(const std::wstring& path, const data::Record& data) = 0;
    virtual RESULT exportByColumns(const std::wstring& path, const data::Record& data) = 0;
};

// An interval or one-shot timer of the creating thread's event loop.
class IQTimer : public PassiveComponent {
public:
    KIV_INTERFACE(IQTimer, "kiv.utility.IQTimer")
    virtual RESULT setSingleShot(bool singleShot) = 0;
    virtual RESULT isSingleShot(bool& singleShot) = 0;
    virtual RESULT setInterval(int milliseconds) = 0;
    virtual RESULT interval(int& milliseconds) = 0;
    virtual RESULT isActive() = 0;
    virtual RESULT start(int milliseconds) = 0;
    virtual RESULT start() = 0;
    virtual RESULT stop() = 0;
};

// Fills a template file from a record.
class ICHtmlTemplate : public PassiveComponent {
public:
    KIV_INTERFACE(ICHtmlTemplate, "kiv.utility.ICHtmlTemplate")
    virtual RESULT generate(const std::wstring& templatePath, const data::Record& data,
                            const std::wstring& outputPath, std::wstring& message) = 0;
};

}  // namespace kiv::utility
