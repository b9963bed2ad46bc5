// The server process of the two-process data-set tests: the database servlet of kiv.database,
// its five procedures published as "kiv.databaseserver.DatabaseServlet.<name>", behind a
// kiv.net.TCPServer bound to 127.0.0.1 on a free port with an access token. Writes
// "port <n>" on its output and ends when its input closes.
// Arguments: bundle folder, access token, then a meta definition the tables use: its id and
// its fields as "name:type,name:type".

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    kiv::appendResourcePath(kiv::toWString(argv[1]), L"bundles");
    kiv::data::Record meta("meta");
    std::string fields = argv[4];
    for (std::size_t start = 0; start < fields.size();) {
        std::size_t end = fields.find(',', start);
        if (end == std::string::npos) end = fields.size();
        const std::string field = fields.substr(start, end - start);
        const std::size_t colon = field.find(':');
        kiv::data::Record& child = meta.push("field");
        child.setValueByName("name", kiv::toWString(field.substr(0, colon)));
        child.setValueByName("metameta", kiv::toWString(field.substr(colon + 1)));
        start = end + 1;
    }
    bool loaded = false;
    if (!kiv::getMetaManager().createMetaDefine(kiv::toWString(argv[3]), meta, loaded).isValid()) {
        return 7;
    }
    kiv::startTaskManage();
    kiv::rmi::RMI::instance().start();
    kivtest::RunLaterHost host;

    kiv::IComponent* servlet = kiv::createComponent("kiv.database.DatabaseServlet", nullptr);
    if (servlet == nullptr) return 3;
    for (const char* procedure : {"createTable", "excute", "query", "singleQuery", "save"}) {
        const std::string service = std::string("kiv.databaseserver.DatabaseServlet.") + procedure;
        if (kiv::registerSharedServiceToRMI(service, servlet, procedure) != kiv::RESULT_OK) {
            return 4;
        }
    }
    kiv::IComponent* tcp = kiv::createComponent("kiv.net.TCPServer", nullptr);
    if (tcp == nullptr) return 5;
    kiv::data::Record settings;
    settings.setValueByName("_port", static_cast<unsigned short>(0));
    tcp->setProperty("Port", settings, kiv::Order());
    kiv::data::Record token;
    token.setValueByName("_accessToken", std::string(argv[2]));
    tcp->setProperty("AccessToken", token, kiv::Order());
    if (kivtest::call(tcp, "start") != kiv::RESULT_OK) return 6;
    unsigned short port = 0;
    kivtest::call(tcp, "getPort", port);
    std::printf("port %u\n", static_cast<unsigned>(port));
    std::fflush(stdout);

    std::atomic<bool> done{false};
    std::thread input([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        done = true;
        const kiv::data::Variant wake(0);
        add_runlater(servlet, &wake);
    });
    while (!done) host.serveUntil([&] { return done.load(); });
    input.join();
    kivtest::call(tcp, "stop");
    tcp->release();
    kiv::unregisterServiceFromRMI(servlet);
    servlet->release();
    kiv::stopTaskManage();
    return 0;
}
