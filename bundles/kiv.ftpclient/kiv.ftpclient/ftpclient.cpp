#include "kiv.ftpclient/ftpclient.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

#include "kiv.ftpclient/ftpurl.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/log/log.h"

namespace kiv::ftpclient {

namespace {

void logLine(const std::string& text) {
    logWriteRecord(L"FtpClient", toWString(text), 3);
}

void initCurlOnce() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

CURL* curlOf(void* curl) {
    return static_cast<CURL*>(curl);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FtpClientImpl::~FtpClientImpl() {
    closeHandle();
}

RESULT FtpClientImpl::setUseTls(bool useTls) {
    std::lock_guard<std::mutex> hold(mutex_);
    useTls_ = useTls;
    return RESULT_OK;
}

RESULT FtpClientImpl::getUseTls(bool& useTls) {
    std::lock_guard<std::mutex> hold(mutex_);
    useTls = useTls_;
    return RESULT_OK;
}

RESULT FtpClientImpl::connect(const std::string& host) {
    std::lock_guard<std::mutex> hold(mutex_);
    closeHandle();
    if (!isFtpHost(host)) {
        logLine("not an FTP host: " + host);
        return RESULT_NONE;
    }
    host_ = host;
    return RESULT_OK;
}

void* FtpClientImpl::prepare(const std::string& url) {
    initCurlOnce();
    if (curl_ == nullptr) curl_ = curl_easy_init();
    CURL* curl = curlOf(curl_);
    if (curl == nullptr) return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, useTls_ ? CURLUSESSL_ALL : CURLUSESSL_NONE);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, mode_ == kAscii ? 1L : 0L);
    return curl;
}

RESULT FtpClientImpl::login(const std::string& user, const std::string& password) {
    std::lock_guard<std::mutex> hold(mutex_);
    loggedIn_ = false;
    if (host_.empty()) return RESULT_NONE;
    user_ = user;
    password_ = password;
    CURL* curl = curlOf(prepare("ftp://" + host_ + "/"));
    if (curl == nullptr) return RESULT_NONE;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    if (result != CURLE_OK) {
        logLine("login to " + host_ + " failed: " + curl_easy_strerror(result));
        return RESULT_NONE;
    }
    loggedIn_ = true;
    return RESULT_OK;
}

RESULT FtpClientImpl::setTransferMode(int mode) {
    if (mode != kAscii && mode != kBinary) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(mutex_);
    mode_ = mode;
    return RESULT_OK;
}

RESULT FtpClientImpl::upload(const std::wstring& localFile, const std::wstring& remoteFile) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!loggedIn_) return RESULT_NONE;
    std::string remote;
    std::string local;
    if (!unicodeToUtf8(remoteFile, remote) || !unicodeToUtf8(localFile, local)) return RESULT_NONE;
    const std::optional<std::string> url = ftpUrl(host_, remote);
    if (!url) {
        logLine("not a remote file path: " + remote);
        return RESULT_NONE;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(local.c_str(), "rb"));
    if (!file) {
        logLine("cannot read " + local);
        return RESULT_NONE;
    }
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::rewind(file.get());
    CURL* curl = curlOf(prepare(*url));
    if (curl == nullptr || size < 0) return RESULT_NONE;
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                     static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
    if (result != CURLE_OK) {
        logLine("upload of " + remote + " failed: " + curl_easy_strerror(result));
        return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT FtpClientImpl::close() {
    std::lock_guard<std::mutex> hold(mutex_);
    closeHandle();
    return RESULT_OK;
}

void FtpClientImpl::closeHandle() {
    if (curl_ != nullptr) curl_easy_cleanup(curlOf(curl_));
    curl_ = nullptr;
    loggedIn_ = false;
    password_.assign(password_.size(), '\0');
    password_.clear();
}

}  // namespace kiv::ftpclient
