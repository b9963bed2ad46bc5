#pragma once
// The adapter's tests: a recording client seam with scripted answers, frames over a kernel-like
// definition (storage names as field texts), and the adapter's log records.

#include <array>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.tdengine/platform/tsclient.h"
#include "kiv.tdengine/tdengineimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/loglistener.h"

namespace tdtest {

namespace tp = kiv::tdengine::platform;

// Journals every call; statements fail while `failures` lasts; a connection is refused when
// `refuseServer` or, with a database, `refuseDatabase` is set. A query answers the scripted
// columns and rows (each cell a double, NaN for NULL).
class RecordingClient : public tp::ITsClient {
public:
    struct Answer {
        std::vector<std::pair<std::string, uint8_t>> columns;
        std::vector<std::vector<double>> rows;
    };

    std::vector<std::string> calls;
    int failures = 0;
    bool refuseServer = false;
    bool refuseDatabase = false;
    std::deque<Answer> answers;

    tp::Connection connect(const char* host, const char*, const char* password,
                           const char* database, uint16_t port) override {
        calls.push_back(std::string("connect ") + host + ":" + std::to_string(port) + " " +
                        (database != nullptr ? database : "(none)") + " " + password);
        if (refuseServer || (database != nullptr && refuseDatabase)) return nullptr;
        return &connections_[opened_++ % 8];
    }
    void close(tp::Connection) override { calls.push_back("close"); }
    void cleanup() override { calls.push_back("cleanup"); }
    tp::Result query(tp::Connection, const char* statement) override {
        calls.push_back(statement);
        auto result = std::make_unique<Held>();
        if (failures > 0) {
            --failures;
            result->error = 7;
        } else if (!answers.empty()) {
            result->answer = answers.front();
            answers.pop_front();
            for (const auto& [name, type] : result->answer.columns) {
                tp::ClientField field{};
                std::strncpy(field.name, name.c_str(), 64);
                field.type = type;
                result->fields.push_back(field);
            }
        }
        return result.release();
    }
    int errorNumber(tp::Result result) override { return static_cast<Held*>(result)->error; }
    const char* errorText(tp::Result result) override {
        return result != nullptr && static_cast<Held*>(result)->error != 0 ? "scripted failure"
                                                                           : "";
    }
    void freeResult(tp::Result result) override {
        if (result != nullptr) ++freed;
        delete static_cast<Held*>(result);
    }
    int fieldCount(tp::Result result) override {
        return static_cast<int>(static_cast<Held*>(result)->fields.size());
    }
    const tp::ClientField* fetchFields(tp::Result result) override {
        auto* held = static_cast<Held*>(result);
        return held->fields.empty() ? nullptr : held->fields.data();
    }
    void** fetchRow(tp::Result result) override {
        auto* held = static_cast<Held*>(result);
        if (held->next >= held->answer.rows.size()) return nullptr;
        const std::vector<double>& row = held->answer.rows[held->next++];
        held->cells.assign(row.size(), {});
        held->pointers.assign(row.size(), nullptr);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] != row[i]) continue;  // NaN: a NULL cell
            const uint8_t type = held->fields[i].type;
            if (type == tp::kTypeDouble) {
                std::memcpy(held->cells[i].data(), &row[i], 8);
            } else if (type == tp::kTypeInt) {
                const int v = static_cast<int>(row[i]);
                std::memcpy(held->cells[i].data(), &v, 4);
            } else {
                const long long v = static_cast<long long>(row[i]);
                std::memcpy(held->cells[i].data(), &v, 8);
            }
            held->pointers[i] = held->cells[i].data();
        }
        return held->pointers.data();
    }

    int freed = 0;

private:
    struct Held {
        int error = 0;
        Answer answer;
        std::vector<tp::ClientField> fields;
        std::size_t next = 0;
        std::vector<std::array<unsigned char, 8>> cells;
        std::vector<void*> pointers;
    };
    int connections_[8] = {};
    int opened_ = 0;
};

inline std::shared_ptr<RecordingClient>& recording() {
    static std::shared_ptr<RecordingClient> client;
    return client;
}
inline std::shared_ptr<tp::ITsClient> recordingSource() {
    return recording();
}

class AdapterTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bundles");
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        logs_.connectAll();
    }

    // A definition of fields "name:type:storage", the storage name as the field's text.
    kiv::dkmcommon::IDataDefine* define(
        std::initializer_list<std::tuple<const char*, const char*, const char*>> fields) {
        kiv::data::Record record("define");
        for (const auto& [name, type, storage] : fields) {
            kiv::data::Record& field = record.push(name);
            field.setValueByName("type", std::string(type));
            field.setValueByName("text", std::string(storage));
        }
        auto* made = kiv::dkmcommon::IDataDefine::cast(make("kiv.dkmcommontest.StorageDefine"));
        if (made != nullptr) made->loadDefine(record);
        return made;
    }
    kiv::dkmcommon::IFrameWriter* writerOver(kiv::dkmcommon::IDataDefine* definition) {
        auto* writer = kiv::dkmcommon::IFrameWriter::cast(make(kiv::dkmcommon::kFrameWriterClass));
        writer->setDefine(definition);
        return writer;
    }
    std::vector<std::wstring> logged() const {
        std::vector<std::wstring> out;
        for (const auto& event : logs_.events) {
            if (event.kind == "add" && event.channel == L"TDEngine") out.push_back(event.text);
        }
        return out;
    }
    bool wasLogged(const std::wstring& text) const {
        for (const std::wstring& entry : logged()) {
            if (entry.find(text) != std::wstring::npos) return true;
        }
        return false;
    }

private:
    kivtest::LogListener logs_{kiv::Log::instance()};
};

}  // namespace tdtest
