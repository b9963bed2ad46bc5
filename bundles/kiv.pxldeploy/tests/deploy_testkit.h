#pragma once
// The deployment exchange in one process: a designer double holding the server, the client with
// a tray double, both on loopback with a free port, and drawing folders as the graphics
// library's "lib", "sys" and a project root.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"

namespace deploytest {

using kivtest::call;
using kivtest::OwnedComponent;

inline std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// A drawing of the given content children.
inline std::string drawing(const std::string& content) {
    return "r{ define{ singleton=false } content{ " + content + " } }";
}

inline void addEntry(kiv::data::Record& fileList, const char* list, const std::wstring& url) {
    kiv::data::Record& child = fileList.get(list);
    child.push(std::string()).setValueByName("url", url);
}

inline int intOut(kiv::IComponent* component, const char* procedure) {
    int value = 0;
    call(component, procedure, value);
    return value;
}

class DeployExchange : public ::testing::Test {
protected:
    void SetUp() override {
        kivtest::useRunTreeBundles();
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        kiv::data::Record section;
        section.setValueByName("port", 0);
        kiv::writeConfig("kiv.pxldeploy", section);
        kx::appendResourceAlias(L"lib", wide(lib_.path()));
        kx::appendResourceAlias(L"sys", wide(sys_.path()));
        designer_.reset(kiv::createComponent("kiv.pxldeploytest.Designer", nullptr));
        ASSERT_NE(designer_, nullptr);
        manager_.reset(kiv::createComponent("kiv.net.ConnectionManager", nullptr));
        ASSERT_NE(manager_, nullptr);
        ASSERT_TRUE(kiv::connectSignal(manager_.get(), managerStatus(), designer_.get(),
                                       "onConnectionStatus", false));
        ASSERT_TRUE(newServer());
    }
    // A fresh server in server_'s place (the earlier one released first), heard by designer_.
    bool newServer() {
        server_.reset();
        server_.reset(kiv::createComponent("kiv.pxldeploy.DeployServer", nullptr));
        if (server_ == nullptr) return false;
        kiv::connectSignal(server_.get(),
                           kiv::EventId("kiv.pxldeploy.signal.deploy.prepareDeployEnd", "!7 #x"),
                           designer_.get(), "onPrepareDeployEnd", false);
        serve([] { return false; }, 50);  // the server's first turn
        return true;
    }
    void TearDown() override {
        client_.reset();
        tray_.reset();
        server_.reset();
        if (manager_ != nullptr) {
            kiv::disconnectSignal(manager_.get(), managerStatus(), designer_.get(), nullptr);
        }
        manager_.reset();
        designer_.reset();
        kiv::deleteConfig("kiv.pxldeploy");
        kiv::stopTaskManage();
        kiv::startTaskManage();
    }

    // Serves the run-later queue until `done` or the time is up.
    bool serve(const std::function<bool()>& done, int milliseconds = 20000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            kiv_runlater_run();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The designer's steps: the reporter and the file list, then a fresh token and the bound
    // port.
    bool handOver(const kiv::data::Record& fileList) {
        kiv::data::Record copy;
        copy.copyFrom(fileList, true);
        kiv::IComponent* reporter = designer_.get();
        call(server_.get(), "setReporter", reporter);
        if (call(server_.get(), "setFileList", copy) != kiv::RESULT_OK) return false;
        return call(server_.get(), "issueToken", token_, port_) == kiv::RESULT_OK;
    }

    // The tool's steps: the client with the token and port, the tray plugged.
    void startClient(const std::string& token) {
        // The earlier client first: its services are withdrawn before the new one's go in.
        client_.reset();
        tray_.reset();
        client_.reset(kiv::createComponent("kiv.pxldeploy.DeployClient", nullptr));
        tray_.reset(kiv::createComponent("kiv.pxldeploytest.Tray", nullptr));
        ASSERT_NE(client_, nullptr);
        ASSERT_NE(tray_, nullptr);
        std::string text = token;
        call(client_.get(), "setAccessToken", text);
        std::string port = std::to_string(port_);
        call(client_.get(), "setServerPort", port);
        std::wstring target = kiv::toWString(target_.path());
        call(client_.get(), "setTargetFolder", target);
        ASSERT_TRUE(client_->installPlugToSlot("trayIcon", tray_.get()));
    }

    // A bare transport client with the token, connected and let in by the server, as a peer
    // of its own making would be; null when it is not let in.
    OwnedComponent connectedPeer() {
        OwnedComponent raw(kiv::createComponent("kiv.net.TCPClient", nullptr));
        if (raw == nullptr) return raw;
        kiv::data::Record gate;
        gate.setValueByName("_accessToken", token_);
        raw->setProperty("AccessToken", gate, kiv::Order());
        std::string address = "127.0.0.1";
        std::string port = std::to_string(port_);
        const int before = admissions();
        call(raw.get(), "connect", address, port);
        // The manager announces the admission to the deploy server in the same turn.
        if (!serve([&] { return intOut(raw.get(), "getState") == 3 && admissions() > before; }))
            raw.reset();
        return raw;
    }
    // The server connections let in so far.
    int admissions() { return intOut(designer_.get(), "admissions"); }

    int trayCloses() { return intOut(tray_.get(), "closeCount"); }
    // What the designer heard: one child "answer" with "success" and the URL-list record each.
    void answers(kiv::data::Record& out) { call(designer_.get(), "answers", out); }
    unsigned answerCount() {
        kiv::data::Record out;
        answers(out);
        return out.count();
    }
    bool answerSuccess(unsigned i) {
        kiv::data::Record out;
        answers(out);
        bool success = false;
        out.const_at(i).getValueByName("success", success);
        return success;
    }
    std::vector<std::wstring> answerUrls(unsigned i) {
        kiv::data::Record out;
        answers(out);
        return urlsOf(out.const_at(i));
    }
    // The texts of the server's "msg" reports so far, in order.
    std::vector<std::wstring> reportTexts() {
        kiv::data::Record out;
        call(designer_.get(), "reports", out);
        std::vector<std::wstring> texts;
        for (unsigned i = 0; i < out.count(); ++i) {
            std::wstring text;
            if (out.const_at(i).keyword() == "msg" && out.const_at(i).getValueByName("value", text))
                texts.push_back(text);
        }
        return texts;
    }
    // The last progress the server reported, -1 before any.
    int lastProgress() {
        kiv::data::Record out;
        call(designer_.get(), "reports", out);
        int last = -1;
        for (unsigned i = 0; i < out.count(); ++i) {
            int percent = 0;
            if (out.const_at(i).keyword() == "process" &&
                out.const_at(i).getValueByName("value", percent)) {
                last = percent;
            }
        }
        return last;
    }
    // The last report text that begins with `start`, or empty.
    std::wstring reportStarting(const std::wstring& start) {
        std::wstring found;
        for (const std::wstring& text : reportTexts()) {
            if (text.rfind(start, 0) == 0) found = text;
        }
        return found;
    }
    // Runs one whole exchange: true when the tray was asked to quit.
    bool exchange(const kiv::data::Record& fileList) {
        if (!handOver(fileList)) return false;
        startClient(token_);
        return serve([&] { return trayCloses() > 0; });
    }
    // The URL texts of an answer's record, in order.
    static std::vector<std::wstring> urlsOf(const kiv::data::Record& answer) {
        std::vector<std::wstring> urls;
        const kiv::data::Record& list = answer.const_at(0u);
        for (unsigned i = 0; i < list.count(); ++i) {
            std::wstring url;
            list.const_at(i).getValueByName("url", url);
            urls.push_back(url);
        }
        return urls;
    }

    kivtest::RunLaterHost host_;
    kivtest::TempDir lib_;
    kivtest::TempDir sys_;
    kivtest::TempDir project_;
    kivtest::TempDir target_;  // the client's target folder
    // The connection manager's status signal ("kiv.net.ConnectionManager" is one per process).
    static kiv::EventId managerStatus() {
        return kiv::EventId("kiv.net.signal.connectionmanager.ConnectStatueChange",
                            "!ZEkiv.net.IConnectionIO !ZAkiv.net.TCPConnectStatue");
    }

    OwnedComponent designer_;
    OwnedComponent manager_;
    OwnedComponent server_;
    OwnedComponent client_;
    OwnedComponent tray_;
    std::string token_;
    int port_ = 0;
};

}  // namespace deploytest
