// Writes a small seed corpus for every fuzz entry with the system's own writers:
// seedwriter <folder> fills <folder>/<entry>/.

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/component/notifypayload.h"
#include "kiv/component/procargs.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"
#include "kiv/module/modulefile.h"
#include "kiv/rmi/rmimessage.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace {

std::string root;

void put(const std::string& entry, const std::string& name, const std::string& bytes) {
    const std::string folder = root + "/" + entry;
    ::mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

std::string bytesOf(const kiv::ByteArray& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.getBuffer()), bytes.getLength());
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// A record with a value of most kinds and a nested child.
void fillSample(kiv::data::Record& record) {
    record.setKeyword("device");
    record.setValueByName("name", std::string("P1"));
    record.setValueByName("label", std::wstring(L"泵站"));
    record.setValueByName("port", 502);
    record.setValueByName("ratio", 0.25);
    record.setValueByName("on", true);
    record.setValueByName("big", static_cast<long long>(1) << 40);
    kiv::ByteArray blob;
    blob.writeString(std::string("xyz"));
    record.setValueByName("blob", blob);
    kiv::data::Record& child = record.push("channel");
    child.setValueByName("id", 7);
    child.push("deeper").setValueByName("", std::wstring(L"text"));
}

void writeRuntimeSeeds() {
    kiv::data::Record record;
    fillSample(record);
    kiv::ByteArray binary;
    binary.write(record);
    put("recordbinary", "sample", bytesOf(binary));

    std::string text;
    record.writeToString(text);
    put("recordtext", "sample", text);

    std::string xml;
    kiv::writeXMLAutoType(record, xml);
    put("recordxml", "sample", xml);

    const std::string recordPath = root + "/sample.rec";
    record.writeToRecordFile(wide(recordPath));
    put("recordfile", "text", fileBytes(recordPath));
    kiv::writeXML(record, wide(recordPath));
    put("recordfile", "xml", fileBytes(recordPath));

    for (const kiv::data::Variant& value :
         {kiv::data::Variant(42), kiv::data::Variant(std::wstring(L"宽")),
          kiv::data::Variant(2.5)}) {
        kiv::ByteArray bytes;
        value.write(bytes);
        put("variant", "kind" + std::to_string(value.type()), bytesOf(bytes));
    }

    const std::string word = "text";  // a text value refers to its string
    const kiv::VariantIO values[] = {kiv::VariantIO(7), kiv::VariantIO(word), kiv::VariantIO(1.5)};
    for (int i = 0; i < 3; ++i) {
        kiv::ByteArray bytes;
        values[i].writeToByteArray(bytes);
        put("variantio", "value" + std::to_string(i), bytesOf(bytes));
    }

    const kiv::VariantIO* args[] = {&values[0], &values[1], &values[2]};
    kiv::ByteArray call;
    kiv::rmi::writeCallHeader(call, kiv::rmi::Call, "svc.echo", 9, true, false);
    kiv::rmi::writeArgumentLists(call, args, 3);
    put("remotemessage", "call", bytesOf(call));

    // A notification's payload after the byte that picks its mask ("#l #B" is mask 5).
    int level = 7;
    std::string tag = "泵";
    kiv::ProcArgs notifyArgs;
    notifyArgs.push(&level);
    notifyArgs.push(&tag);
    kiv::ByteArray notify;
    notify.write(static_cast<unsigned char>(5));
    kiv::writeNotifyPayload("#l #B", notifyArgs.data(), notify);
    put("notifymessage", "levelandtag", bytesOf(notify));

    kiv::ByteArray block;
    block.write(static_cast<unsigned char>(0xFF));
    block.write(0u);
    block.writeString(std::string("kiv.test.Widget"));
    block.writeString(std::string("pump"));
    block.write(record);
    const unsigned length = block.getLength();
    block.setPosition(1);
    block.write(length);
    put("componentblock", "block", bytesOf(block));

    kiv::data::Record module("module");
    module.get("script").setValueByName("main", std::string("function f() return 1 end"));
    const std::string modulePath = root + "/sample.jm";
    kiv::saveModuleFile(wide(modulePath), module, true);
    put("modulefile", "text", fileBytes(modulePath));
    kiv::saveModuleFile(wide(modulePath), module, false);
    put("modulefile", "binary", fileBytes(modulePath));
}

void writeGraphicsSeeds() {
    kx::Data tree;
    const std::string text =
        "r{ define{ singleton=false } content{ rect{ x=1 y=2 w=10.5 h=4 name=\"盒\" } "
        "line{ points{ p{ x=0 y=0 } p{ x=3 y=4 } } } } }";
    if (!tree.readFromString(text)) return;
    put("datatext", "drawing", text);
    std::string buffer;
    tree.writeToBuffer(buffer);
    put("databuffer", "drawing", buffer);
    const std::string drawingPath = root + "/sample.pxl";
    kx::writePxlFile(wide(drawingPath), tree, kx::PXL_TEXT);
    put("drawingfile", "text", fileBytes(drawingPath));
    kx::writePxlFile(wide(drawingPath), tree, kx::PXL_BINARY);
    put("drawingfile", "binary", fileBytes(drawingPath));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    root = argv[1];
    ::mkdir(root.c_str(), 0755);
    writeRuntimeSeeds();
    writeGraphicsSeeds();
    return 0;
}
