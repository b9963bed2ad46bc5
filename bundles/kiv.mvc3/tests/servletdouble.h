#pragma once
// A database servlet double for the local provider: it journals each call and answers "query"
// and "save" with what the test sets; `answer` is what its procedures return. It takes packets
// only, as a remote peer does; with `forwardSaves` each save goes on to that servlet's "save".

#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace mvc3test {

class ServletDouble : public kiv::BasicComponent {
public:
    ServletDouble() {
        // The feature is defined by kiv.database.
        kiv::BundleManager::instance().loadBundle("kiv.database");
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.Mvc3Servlet", "kiv.test.IMvc3Servlet",
                                    nullptr, false);
        meta_->addFeature("kiv.database.feature.DatabaseServlet");
        meta_->registerKpcCallBack("query", "#x )x )7 )C", &ServletDouble::query);
        meta_->registerKpcCallBack("save", "#A )A )7 )C", &ServletDouble::save);
        meta_->registerKpcCallBack("createTable", "#C #C )7 )C", &ServletDouble::createTable);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~ServletDouble() override { runtimeData().release(); }

    kiv::RESULT answer = kiv::RESULT_OK;
    bool ok = true;
    std::wstring message = L"servlet says no";
    kiv::data::Record result;
    kiv::ByteArray saveAnswer;
    std::vector<std::string> calls;
    kiv::ByteArray lastPacket;
    kiv::IComponent* forwardSaves = nullptr;

private:
    static kiv::RESULT query(kiv::IComponent* self, void** args) {
        auto* servlet = static_cast<ServletDouble*>(self);
        servlet->calls.push_back("query");
        static_cast<kiv::data::Record*>(args[2])->copyFrom(servlet->result, true);
        return servlet->finish(args, 3);
    }
    static kiv::RESULT save(kiv::IComponent* self, void** args) {
        auto* servlet = static_cast<ServletDouble*>(self);
        servlet->calls.push_back("save");
        servlet->lastPacket = *static_cast<kiv::ByteArray*>(args[1]);
        if (servlet->forwardSaves != nullptr) return servlet->forwardSaves->kpc("save", args);
        *static_cast<kiv::ByteArray*>(args[2]) = servlet->saveAnswer;
        return servlet->finish(args, 3);
    }
    static kiv::RESULT createTable(kiv::IComponent* self, void** args) {
        auto* servlet = static_cast<ServletDouble*>(self);
        servlet->calls.push_back("createTable");
        return servlet->finish(args, 3);
    }
    kiv::RESULT finish(void** args, int okAt) {
        *static_cast<bool*>(args[okAt]) = ok;
        *static_cast<std::wstring*>(args[okAt + 1]) = message;
        return answer;
    }

    kiv::MetaObject* meta_;
};

}  // namespace mvc3test
