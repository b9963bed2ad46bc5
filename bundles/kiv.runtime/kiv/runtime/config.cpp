#include "kiv/runtime/config.h"

#include "kiv/runtime/configsection.h"

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "kiv/log/logfile.h"
#include "kiv/support/folderutils.h"
#include "kiv/support/format.h"
#include "platform/datafolder.h"
#include "platform/fileio.h"
#include "platform/folders.h"

namespace kiv {

namespace {

constexpr int kKeptAsideNames = 10;  // "config.rec.bad", "config.rec.bad.1" .. ".9"

void logConfigTrouble(const std::string& text) {
    logWriteRecord(L"config", toWString(text), 1, true);
}

// Moves an unreadable file out of the way under the first free kept-aside name; that name,
// or empty when no name was free or the move failed.
std::string keepAside(const std::string& path) {
    for (int i = 0; i < kKeptAsideNames; ++i) {
        const std::string aside =
            path + ".bad" + (i == 0 ? std::string() : "." + std::to_string(i));
        if (platform::fileExists(aside)) continue;
        return platform::renameFile(path, aside) ? aside : std::string();
    }
    return std::string();
}

// The record of a configuration file; false when the file is missing, empty or unreadable.
bool readConfigurationFile(const std::string& path, data::Record& out) {
    std::string bytes;
    ByteArray buffer;
    return platform::fileExists(path) && platform::readFile(path, bytes) && !bytes.empty() &&
           buffer.create(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned>(bytes.size())) &&
           out.read(buffer);
}

}  // namespace

bool readConfigurationSection(const std::string& dataFolder, const std::string& applicationName,
                              const std::string& section, data::Record& out) {
    data::Record file;
    if (applicationName.empty() || !out.isValid() ||
        !readConfigurationFile(dataFolder + "/" + applicationName + "/" + Configuration::kFileName,
                               file))
        return false;
    const data::Record& found = file.const_at(section);
    return found.isValid() && out.copyFrom(found, true);
}

Configuration::Configuration(std::string dataFolder)
    : dataFolder_(dataFolder.empty() ? platform::dataFolder() : std::move(dataFolder)) {}

namespace {

// Saves the process-wide configuration once more when the library unloads; made inside
// Configuration::instance, so it goes after the static objects constructed after it.
struct ConfigurationSaver {
    ~ConfigurationSaver() { Configuration::instance().save(); }
};

}  // namespace

Configuration& Configuration::instance() {
    static Configuration* configuration = new Configuration();
    static ConfigurationSaver saver;
    return *configuration;
}

std::string Configuration::filePath() const {
    ScopedLock hold(lock_);
    if (appFolder_.empty()) return std::string();
    return dataFolder_ + "/" + applicationName_ + "/" + kFileName;
}

bool Configuration::load(const std::string& applicationName) {
    std::string trouble;
    bool loaded = false;
    {
        ScopedLock hold(lock_);
        if (applicationName.empty()) return false;
        applicationName_ = applicationName;
        std::wstring wideData;
        std::wstring wideName;
        ansiToUnicode(dataFolder_, wideData);
        ansiToUnicode(applicationName, wideName);
        appFolder_ = wideData + L"/" + wideName;

        const std::string path = filePath();
        if (!platform::fileExists(path)) return false;
        data::Record read;
        if (readConfigurationFile(path, read)) {
            record_.swap(read);
            loaded = true;
        }
        if (!loaded) {
            // Never silently overwritten: the next save writes a new file beside it.
            record_.clearChildren();
            record_.clearProperty();
            const std::string aside = keepAside(path);
            blocked_ = aside.empty();
            trouble = blocked_
                          ? formatString("配置文件无法读取, 也无法移开, 不再保存: %s", path.c_str())
                          : formatString("配置文件无法读取, 已另存为: %s", aside.c_str());
        }
    }
    if (!trouble.empty()) logConfigTrouble(trouble);
    return loaded;
}

bool Configuration::read(const std::string& section, data::Record& out) const {
    ScopedLock hold(lock_);
    if (!out.isValid() || record_.count() == 0) return false;
    const data::Record& found = record_.const_at(section);
    if (!found.isValid()) return false;
    return out.copyFrom(found, true);
}

bool Configuration::write(const std::string& section, const data::Record& in) {
    ScopedLock hold(lock_);
    if (!in.isValid()) return false;
    data::Record* target = &record_.at(section);
    if (!target->isValid()) target = &record_.push(section);
    writeNeeded_ = true;
    return target->copyFrom(in, false);
}

bool Configuration::remove(const std::string& section) {
    ScopedLock hold(lock_);
    const int index = record_.indexOf(section);
    if (index < 0 || !record_.remove(static_cast<unsigned>(index))) return false;
    writeNeeded_ = true;
    return true;
}

bool Configuration::save() {
    ScopedLock hold(lock_);
    return saveLocked();
}

bool Configuration::saveLocked() {
    if (appFolder_.empty()) return false;
    const std::string path = filePath();
    if (blocked_) {
        blocked_ = platform::fileExists(path) && keepAside(path).empty();
        if (blocked_) return false;
    }
    if (!writeNeeded_ && platform::fileExists(path)) return true;
    ByteArray bytes;
    if (!record_.write(bytes)) return false;
    if (!createFolder(appFolder_)) return false;
    if (!platform::writeFileAtomic(path, bytes.getBuffer(), bytes.getLength())) return false;
    writeNeeded_ = true;
    return true;
}

std::string Configuration::applicationName() const {
    ScopedLock hold(lock_);
    return applicationName_;
}

std::wstring Configuration::appUserDataFolder() const {
    ScopedLock hold(lock_);
    return appFolder_;
}

bool readConfig(const std::string& section, data::Record& out) {
    return Configuration::instance().read(section, out);
}

bool readConfigFlag(const std::string& section, const std::string& name) {
    data::Record values;
    bool flag = false;
    return readConfig(section, values) && values.getValueByName(name, flag) && flag;
}

bool writeConfig(const std::string& section, const data::Record& in) {
    return Configuration::instance().write(section, in);
}

bool deleteConfig(const std::string& section) {
    return Configuration::instance().remove(section);
}

bool saveConfig() {
    return Configuration::instance().save();
}

std::string applicationName() {
    return Configuration::instance().applicationName();
}

std::wstring appUserDataFolder() {
    return Configuration::instance().appUserDataFolder();
}

bool loadConfig(const std::string& applicationName) {
    if (applicationName.empty()) return false;
    LogFile::instance().setApplicationName(applicationName);
    return Configuration::instance().load(applicationName);
}

bool writeConfigFile() {
    return Configuration::instance().save();
}

}  // namespace kiv
