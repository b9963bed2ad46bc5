// Writes a small seed corpus for every fuzz entry with the system's own writers:
// seedwriter <folder> fills <folder>/<entry>/.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "entries/fuzzlayouts.h"
#include "kiv.dkmcommon/datadefineimpl.h"
#include "kiv.dkmcommon/framewriterimpl.h"
#include "kiv.net/discoverydatagram.h"
#include "kiv.net/messageframe.h"
#include "kiv.tdengine/sync/slicewriter.h"
#include "kiv.utility/xl/book.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/notifypayload.h"
#include "kiv/component/procargs.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"
#include "kiv/module/modulefile.h"
#include "kiv/rmi/rmimessage.h"
#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace {

// Target folder of the run. main sets it before the first writer starts, and the writers build
// from it both the seed folders and the paths of their temporary files.
std::string root;

// Makes the entry's folder on demand, so a writer needs no setup of its own. The result of mkdir
// is ignored because the folder already exists from an entry's second seed on. One level is
// created here, so root itself must be there first. A seed of the same name is overwritten, which
// makes names unique per entry a rule.
void put(const std::string& entry, const std::string& name, const std::string& bytes) {
    const std::string folder = root + "/" + entry;
    ::mkdir(folder.c_str(), 0755);
    // Binary mode keeps NUL bytes and line ends as given. The stream is a temporary, so the file
    // is flushed and closed when the statement ends.
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// Copies by length and not up to a terminator, since serialised data holds NUL bytes.
std::string bytesOf(const kiv::ByteArray& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.getBuffer()), bytes.getLength());
}

// Takes a file's bytes and deletes it, for writers that can only save to a path. The content is
// read whole before the removal, and the freed path can be used again for the next form. A file
// that can't be opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

// Widens byte by byte without decoding UTF-8, so it suits ASCII paths. The file names added here
// are ASCII; the corpus folder must be too, or the wide path would differ from the narrow one
// fileBytes opens.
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
    // The cast comes before the shift: 1 << 40 is 1099511627776, which doesn't fit a 32-bit int.
    record.setValueByName("big", static_cast<long long>(1) << 40);
    kiv::ByteArray blob;
    blob.writeString(std::string("xyz"));
    record.setValueByName("blob", blob);
    kiv::data::Record& child = record.push("channel");
    child.setValueByName("id", 7);
    // This value sits two levels below the record and has an empty name, so the readers meet both
    // nesting and a nameless value.
    child.push("deeper").setValueByName("", std::wstring(L"text"));
}

// One sample record goes through the binary, text and XML writers and both file forms, so these
// entries start from the same tree in different encodings.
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
    // The path is free again because fileBytes removed the text form just above.
    kiv::writeXML(record, wide(recordPath));
    put("recordfile", "xml", fileBytes(recordPath));

    // The seed name carries the value's type number, so the listed values must differ in type or a
    // later one would overwrite an earlier one.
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

    // Pointers into the array above, so the call carries 7, "text" and 1.5 in that order. The
    // count passed with them must match the number of pointers.
    const kiv::VariantIO* args[] = {&values[0], &values[1], &values[2]};
    kiv::ByteArray call;
    // Header and arguments go into the same buffer, so the header has to be written first.
    kiv::rmi::writeCallHeader(call, kiv::rmi::Call, "svc.echo", 9, true, false);
    kiv::rmi::writeArgumentLists(call, args, 3);
    put("remotemessage", "call", bytesOf(call));

    // A notification's payload after the byte that picks its mask ("#l #B" is mask 5).
    int level = 7;
    std::string tag = "泵";
    // Arguments are handed over as addresses in the order of the signature: the number for "#l",
    // then the text for "#B". Both locals must live until the payload is written.
    kiv::ProcArgs notifyArgs;
    notifyArgs.push(&level);
    notifyArgs.push(&tag);
    kiv::ByteArray notify;
    notify.write(static_cast<unsigned char>(5));
    kiv::writeNotifyPayload("#l #B", notifyArgs.data(), notify);
    put("notifymessage", "levelandtag", bytesOf(notify));

    kiv::ByteArray block;
    block.write(static_cast<unsigned char>(0xFF));
    // Placeholder for the block's length, which is known only once the names and the record have
    // been written.
    block.write(0u);
    block.writeString(std::string("kiv.test.Widget"));
    block.writeString(std::string("pump"));
    block.write(record);
    // Read before the position moves back. It counts the whole block, including the leading 0xFF
    // byte and the length field itself.
    const unsigned length = block.getLength();
    // Position 1 is just behind the leading byte, so the next write replaces the placeholder. It
    // must have the placeholder's type, or it would run into the class name that follows.
    block.setPosition(1);
    block.write(length);
    put("componentblock", "block", bytesOf(block));

    kiv::data::Record module("module");
    module.get("script").setValueByName("main", std::string("function f() return 1 end"));
    const std::string modulePath = root + "/sample.jm";
    kiv::saveModuleFile(wide(modulePath), module, true);
    put("modulefile", "text", fileBytes(modulePath));
    // The last argument picks the form: true gave the text file above, false gives the binary one.
    kiv::saveModuleFile(wide(modulePath), module, false);
    put("modulefile", "binary", fileBytes(modulePath));
}

void writeGraphicsSeeds() {
    kx::Data tree;
    const std::string text =
        "r{ define{ singleton=false } content{ rect{ x=1 y=2 w=10.5 h=4 name=\"盒\" } "
        "line{ points{ p{ x=0 y=0 } p{ x=3 y=4 } } } } }";
    // The text has to be accepted by the reader before it is used, as the remaining seeds are made
    // from the parsed tree. On a refusal none of the seeds of this function is written, the
    // project file included.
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
    // The configuration entry starts from the same bytes as the two data entries, the literal text
    // and the tree's binary buffer, without a detour through a drawing file.
    put("configfile", "text", text);
    put("configfile", "binary", buffer);
    put("projectfile", "project",
        "project{ int32 width=1280; int32 height=800; wstring description=\"示例工程\";\n"
        "  画面{ int32 nodetype=100; wstring resourceurl=\"画面\";\n"
        "    总览{ int32 nodetype=102; wstring resourceurl=\"画面/总览.pxl\"; } } }\n");
}

// One transport frame as a peer writes it.
std::string frame(int32_t id, uint16_t type, int32_t count, uint32_t index,
                  const std::string& body) {
    // Only the header is taken from the frame object; the body is appended by hand. The size in
    // the header is that of the body alone, so "one" gives 3 and the string is kHeaderSize + 3
    // bytes long.
    kiv::net::MessageFrame out;
    out.setHeader(id, type, count, index, static_cast<uint32_t>(body.size()));
    return std::string(reinterpret_cast<const char*>(out.data()),
                       kiv::net::MessageFrame::kHeaderSize) +
           body;
}

void writeTransportSeeds() {
    using kiv::net::FRAME_DATA;
    // First byte: 0 no hello asked for, 1 the hello "fuzz-token" asked for.
    put("framestream", "whole", std::string(1, '\0') + frame(0, FRAME_DATA, 1, 0, "one"));
    // A heartbeat, then message 5 in three frames with indexes 0 to 2, which join to "abc". The
    // first byte is built as std::string(1, '\0') because the literal "\0" would give an empty
    // string.
    put("framestream", "fragments",
        std::string(1, '\0') + frame(0, kiv::net::FRAME_HEARTBEAT, 0, 0, "") +
            frame(5, FRAME_DATA, 3, 0, "a") + frame(5, FRAME_DATA, 3, 1, "b") +
            frame(5, FRAME_DATA, 3, 2, "c"));
    // Messages 5 and 6 each announce two frames and send just the first, so the second message
    // begins while the first is still open.
    put("framestream", "interleaved",
        std::string(1, '\0') + frame(5, FRAME_DATA, 2, 0, "a") + frame(6, FRAME_DATA, 2, 0, "x"));
    // Two of three announced frames, 2,000 bytes each: 4,000 bytes have arrived under id 8 and the
    // message is still incomplete.
    put("framestream", "overbudget",
        std::string(1, '\0') + frame(8, FRAME_DATA, 3, 0, std::string(2000, 'a')) +
            frame(8, FRAME_DATA, 3, 1, std::string(2000, 'b')));
    // The stream ends after the first of four announced frames.
    put("framestream", "unfinished", std::string(1, '\0') + frame(7, FRAME_DATA, 4, 0, "part"));
    // The hello's body must be the token the entry asks for. The data frame behind it shows
    // whether reading goes on after the hello.
    put("framestream", "hello",
        std::string(1, '\1') + frame(0, kiv::net::FRAME_HELLO, 1, 0, "fuzz-token") +
            frame(0, FRAME_DATA, 1, 0, "after"));

    kiv::data::Record announcement("discovery");
    announcement.setValueByName("commandCode", 1u);
    announcement.setValueByName("name", std::string("node"));
    kiv::net::DiscoveryDatagram datagram;
    // Eight different bytes, so the byte order can be seen in the seed.
    datagram.senderId = 0x0102030405060708ULL;
    datagram.nodeType = 2;
    datagram.kind = kiv::net::DiscoveryDatagram::kAnnouncement;
    datagram.ipv4 = 0x7f000001;
    // The record must be in the datagram before encode, which turns the datagram into the bytes of
    // the seed.
    datagram.record.write(announcement);
    kiv::ByteArray bytes;
    datagram.encode(bytes);
    put("discovery", "announcement", bytesOf(bytes));
}

void writeStoreSeeds() {
    kiv::BTable table;
    // Without the table none of the store seeds is written, not even the metadata XML at the end.
    if (!kivfuzz::makeFuzzTable(table)) return;
    kiv::IProvider& store = *table.data()->store();
    // Two rows, of which only row 0 gets values below. The second stays as created, so the seed
    // also holds a row without set cells.
    table.createByIdArray({"a", "b"});
    kiv::data::Record point("point");
    point.setValueByName("x", 1);
    const std::pair<const wchar_t*, kiv::data::Variant> cells[] = {
        {L"n", kiv::data::Variant(7)},
        {L"d", kiv::data::Variant(2.5)},
        {L"t", kiv::data::Variant(std::wstring(L"größe 名"))},
        {L"r", kiv::data::Variant(point)}};
    for (const auto& [field, value] : cells) {
        // The store reports through this argument whether the value changed; it has to be passed
        // although nothing here reads it.
        bool changed = false;
        store.setValue(0, field, value.type(), value.const_value(), changed);
    }
    kiv::ByteArray out;
    table.write(out);
    // The same table bytes go out twice; only the leading byte differs, 0 for "strict" and 1 for
    // "skipunknown".
    for (const char skip : {'\0', '\1'}) {
        put("tablebinary", skip ? "skipunknown" : "strict", std::string(1, skip) + bytesOf(out));
    }
    // A data set's record file: a "table" child a table, its name and its stored bytes.
    kiv::data::Record content("content");
    // Both children hold the same stored bytes under different table names.
    for (const wchar_t* name : {L"泵", L"阀"}) {
        kiv::data::Record& child = content.push("table");
        child.setValueByName("tablename", std::wstring(name), true);
        child.setValueByName("data", out, true);
    }
    kiv::ByteArray file;
    file.write(content);
    put("datasetfile", "twotables", bytesOf(file));
    // The type of a value stands in its attribute's name, after the two dots. Field x refers to
    // the "Speed" unit defined above it, while y names a plain type directly.
    put("metadefinexml", "units",
        "<root><metametas>"
        "<m name..kiv_wstring=\"Speed\" valuetype..kiv_string=\"double\"/>"
        "</metametas><metas>"
        "<meta name..kiv_wstring=\"Point\" tablename..kiv_wstring=\"点\">"
        "<field name..kiv_wstring=\"x\" metameta..kiv_wstring=\"Speed\"/>"
        "<field name..kiv_wstring=\"y\" metameta..kiv_wstring=\"int32\"/>"
        "<dynamicfield name..kiv_wstring=\"extra\">"
        "<type name..kiv_wstring=\"lvl\" metameta..kiv_wstring=\"int32\"/></dynamicfield>"
        "</meta></metas></root>");
}

void writeKernelSeeds() {
    kiv::dkmcommon::FrameWriterImpl frame;
    // The definition is a shared object, so the frame refers to it only until clearDefine at the
    // end of its use.
    frame.setDefine(&kivfuzz::fuzzFrameDefine());
    frame.setTimeStamp(1234567890123LL);
    frame.setBool(0, true, 1, 0);
    frame.setDouble(1, 3.25, 1, 0);
    frame.setInt32(2, -7, 1, 0);
    // The index jumps from 2 to 4: field 3 gets no value, so the seed covers a frame with a gap.
    frame.setUInt32(4, 9, 1, 0);
    kiv::ByteArray out;
    frame.writeTo(out);
    put("framebytes", "frame", std::string(1, '\x15') + bytesOf(out));
    // Must come after writeTo, which still needs the definition to lay out the fields.
    frame.clearDefine();

    // Three cases in one dictionary: a real with a range, a discrete variable without one, and a
    // variable inside a nested group that has a raw range of 4 to 20 beside its range of 0 to 10
    // and also a warning.
    put("dictionary", "boiler", R"(dict{ '名称'='锅炉房'
        variabledefine{ '变量名'='温度' '变量类型'='内存实数' '最小值'=-20 '最大值'=120.6 }
        variabledefine{ '变量名'='开关' '变量类型'='I/O离散' '读写属性'='读写' }
        '锅炉'{ variabledefine{ '变量名'='压力' '变量类型'='I/O实数' '读写属性'='可读'
                                '最小值'=0 '最大值'=10 '最小原始值'=4 '最大原始值'=20
                                warning{ '报警类别'=1 } } } })");
    // The first warning has limits, with a high limit of 4 inside the variable's range of 0 to 5;
    // the second, on a discrete variable, has a category and no limits.
    put("modeldictionary", "station", R"(dict{ '名称'='站' '基准采样间隔'=40
        variabledefine{ '变量名'='液位' '变量类型'='内存实数' '最小值'=0 '最大值'=5
                        warning{ '报警类别'=1 '报警限'{ '高界限值'=4 '高报警故障编号'=7
                                                        '死区界限值'=0.1 } } }
        variabledefine{ '变量名'='泵' '变量类型'='内存离散' warning{ '报警类别'=4 } } })");
    // One device lies inside a group and has driver parameters; the other stands at the top level
    // with nothing but its component's name.
    put("deviceconfig", "devices", R"(devices{
        '线'{ plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' '厂商'='某厂' '驱动版本'='2.1'
                  driverparams{ '端口'=502 } } }
        sim{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } })");
    // First byte: the value kind (0 bool, 1 int32, 2 uint32, 3 double, 4 string).
    put("warningdefine", "limits",
        std::string(1, '\3') +
            "warning{ '报警类别'=1 '报警限'{ '高界限值'=100 '高报警故障编号'=7 "
            "'低界限值'=10 '低报警故障编号'=8 '死区界限值'=2 } }");
    // A bool goes with a category that has no limits, whereas the double above has limits of 100
    // and 10 with a dead band of 2.
    put("warningdefine", "switch", std::string(1, '\0') + "warning{ '报警类别'=4 }");
    put("webdatamessage", "login", R"({"request":"login","result":0})");
    put("webdatamessage", "subscribe", R"({"subscribe":{"subject":"data,alarm"}})");
    put("webdatamessage", "addition",
        R"({"task":{"id":"t1","addition":{"sender":{"id":"dev-1"},"syncPath":"s1","create":true,"success":false}}})");
    // The addition above and this finish share the syncPath "s1", but one names its sender and the
    // other its receiver.
    put("webdatamessage", "finish",
        R"({"task":{"id":"f1","finish":true,"receiver":{"id":"recv"},"syncPath":"s1"}})");
}

// Slice layouts: two fields; a chunk of two records over the layout byte 0x1B (int32, uint32,
// bool, double).
void writeSliceSeeds() {
    std::string layout;
    // The field count as two bytes, low byte first. The explicit length is needed because the
    // second byte is NUL and would end a plain literal.
    layout += std::string("\x02\x00", 2);
    // Length of the name, the name, then a two-byte number: 1 + 1 + 2 = 4 bytes. The literal is
    // split because "\x01a" would be read as one hexadecimal escape that swallows the letter.
    layout += std::string(
        "\x01"
        "a"
        "\x02\x00",
        4);
    // Same form with a two-letter name, 1 + 2 + 2 = 5 bytes. The split matters here too, since b
    // is a hexadecimal digit.
    layout += std::string(
        "\x02"
        "bb"
        "\x05\x00",
        5);
    put("slicelayout", "two", layout);
    std::string chunk = "\x1B";
    // Each record takes 8 + 2 + 2 + 4 = 16 bytes, so the chunk is 33 bytes long with its layout
    // byte.
    for (int64_t offset : {10, 20}) {
        chunk.append(reinterpret_cast<const char*>(&offset), 8);
        // Counts what follows it in the record, the two-byte position and the four-byte value, but
        // neither itself nor the offset.
        const int16_t size = 2 + 4;
        chunk.append(reinterpret_cast<const char*>(&size), 2);
        const int16_t position = 0;
        chunk.append(reinterpret_cast<const char*>(&position), 2);
        const int32_t value = 7;
        chunk.append(reinterpret_cast<const char*>(&value), 4);
    }
    put("slicedata", "two", chunk);
}

// A synchronised chart view's answers, with the synchronisation client's writers: two slices
// (the newest active), the layout of the four fields and two chunks of two records; and the
// same with a slice without start and a record beyond the layout.
void writeSyncSeeds() {
    using kiv::tdengine::ChunkWriter;
    using kiv::tdengine::StoredNumber;
    using kiv::tdengine::SyncField;
    // Names, order and types must match the definition the sync entry gives its view: d double, b
    // bool, i int32, u uint32.
    const std::vector<SyncField> fields = {{"d", kiv::tdengine::kSyncDouble},
                                           {"b", kiv::tdengine::kSyncBool},
                                           {"i", kiv::tdengine::kSyncInt32},
                                           {"u", kiv::tdengine::kSyncUInt32}};
    const auto bytesOfVector = [](const std::vector<unsigned char>& bytes) {
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    // Puts the two-byte length in front that the entry reads before the layout and before each
    // chunk. It can express at most 65,535 bytes, far more than the seeds here need.
    const auto length = [](const std::string& bytes) {
        const auto size = static_cast<uint16_t>(bytes.size());
        return std::string(reinterpret_cast<const char*>(&size), 2) + bytes;
    };
    // One slice as the entry reads it: 8 + 8 + 1 = 17 bytes. Start and length are written even
    // when the flags declare them absent, because the entry reads them before it looks at the
    // flags.
    const auto child = [](int64_t start, int64_t span, uint8_t flags) {
        std::string bytes(reinterpret_cast<const char*>(&start), 8);
        bytes.append(reinterpret_cast<const char*>(&span), 8);
        return bytes + static_cast<char>(flags);
    };
    // Records lie 1000 apart from the given start. The writer needs beginRecord, the values by
    // field index, then endRecord, and hands over its bytes with take after the last record.
    const auto chunk = [&](long long from, int records, bool beyond) {
        ChunkWriter writer(fields);
        for (int r = 0; r < records; ++r) {
            writer.beginRecord(from + r * 1000);
            for (std::size_t f = 0; f < fields.size(); ++f) {
                StoredNumber number;
                // Only field 0, the double, takes the real number; the others take the whole one.
                // Record 1 thus stores 0.5 for d and 1 for b, i and u.
                number.isReal = f == 0;
                number.real = 0.5 * r;
                number.whole = r;
                writer.value(f, number);
            }
            writer.endRecord();
        }
        kiv::ByteArray written;
        writer.take(written);
        std::string bytes = bytesOf(written);
        if (beyond) {
            // One step behind the last regular record: with start 0 and two records, at 0 and
            // 1000, it is 2000.
            const int64_t offset = from + records * 1000;
            const int16_t size = 4;
            // Position 9 lies past the four fields, 0 to 3. The size of 4 covers the position and
            // the two bytes appended last, so the record is well formed apart from its position.
            const int16_t position = 9;
            bytes.append(reinterpret_cast<const char*>(&offset), 8);
            bytes.append(reinterpret_cast<const char*>(&size), 2);
            bytes.append(reinterpret_cast<const char*>(&position), 2);
            bytes.append("\x01\x02", 2);
        }
        return bytes;
    };
    const std::string layout = length(bytesOfVector(kiv::tdengine::layoutBytes(fields)));
    const int64_t count = 2;
    // Two children (2 modulo 17 is 2), then the stored slice count as eight bytes.
    std::string twoDays =
        std::string(1, '\x02') + std::string(reinterpret_cast<const char*>(&count), 8);
    // 86400000 is the number of milliseconds in a day. The second slice has flag 1, active, and a
    // length of 3000, which is the offset of the last record in the chunks below.
    twoDays += child(20261218000000000LL, 86400000, 0) + child(20261219000000000LL, 3000, 1);
    put("syncanswers", "twodays",
        twoDays + layout + length(chunk(0, 2, false)) + length(chunk(2000, 2, false)));
    std::string odd =
        std::string(1, '\x02') + std::string(reinterpret_cast<const char*>(&count), 8);
    odd += child(20261218000000000LL, 86400000, 2) + child(0, 0, 1);
    // A single chunk, so nothing is left after it and the entry marks it as the end. In the seed
    // above only the second chunk gets that mark.
    put("syncanswers", "nostart", odd + layout + length(chunk(0, 2, true)));
}

// Little-endian fields of the BIFF and compound-file seeds.
void putLE(std::string& bytes, uint64_t value, int width) {
    // Lowest byte first, whatever the host's byte order: 0x04B0 with width 2 gives B0 04. Bits
    // above the width are dropped, and the width may be 8 at most, as the shift must stay below
    // 64.
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The length field counts the payload without the four bytes of type and length. Being two bytes
// wide, it limits the payload to 65,535 bytes.
std::string biffRecord(uint16_t type, const std::string& payload) {
    std::string record;
    putLE(record, type, 2);
    putLE(record, payload.size(), 2);
    return record + payload;
}

// Pairs each field with the width at the same place. The widths are stepped through unchecked, so
// there must be at least as many as fields.
std::string biffOf(std::initializer_list<uint64_t> fields, std::initializer_list<int> widths) {
    std::string out;
    auto width = widths.begin();
    for (uint64_t field : fields) putLE(out, field, *width++);
    return out;
}

// A BIFF8 workbook stream: one sheet "S" with a text, a number and a date, padded to the
// 4,096 bytes from which a stream lies in whole sectors.
std::string biffWorkbook() {
    const std::string bof = biffOf({0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 6}, {2, 2, 2, 2, 4, 4});
    std::string globals = biffRecord(0x0809, bof) + biffRecord(0x0042, biffOf({0x04B0}, {2}));
    // The 5 near the end is the length of the name that follows and must change with it.
    const std::string font =
        biffOf({200, 0, 0x7FFF, 400, 0, 0, 0, 1, 0, 5, 0}, {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}) +
        "Arial";
    for (int i = 0; i < 5; ++i) globals += biffRecord(0x0031, font);
    // Defines number format 0xA4; 7 is the length of "yyyy-mm". The second cell format below
    // refers to it by this number.
    globals += biffRecord(0x041E, biffOf({0xA4, 7, 0}, {2, 2, 1}) + "yyyy-mm");
    const std::string styleXf =
        biffOf({0, 0, 0xFFF5, 0x20, 0xF400, 0, 0x20C0}, {2, 2, 2, 2, 2, 8, 2});
    // These sixteen take the format indexes 0 to 15, so the two cell formats that follow are 16
    // and 17, the numbers the cells use. Another count here would shift them.
    for (int i = 0; i < 16; ++i) globals += biffRecord(0x00E0, styleXf);
    globals +=
        biffRecord(0x00E0, biffOf({0, 0, 1, 0x20, 0xF800, 0, 0x20C0}, {2, 2, 2, 2, 2, 8, 2}));
    globals +=
        biffRecord(0x00E0, biffOf({0, 0xA4, 1, 0x20, 0xF800, 0, 0x20C0}, {2, 2, 2, 2, 2, 8, 2}));
    // The sheet's offset is part of the BOUNDSHEET record, so it must be known before that record
    // is added. Its payload is 8 bytes plus "S", that of the SST 11 plus "x", and EOF has none: 13
    // + 16 + 4 = 33 bytes. A longer sheet name or text needs new numbers here.
    const size_t sheetAt = globals.size() + 4 + 9 + 4 + 12 + 4;  // after BOUNDSHEET, SST, EOF
    globals += biffRecord(0x0085, biffOf({sheetAt, 0, 0, 1, 0}, {4, 1, 1, 1, 1}) + "S");
    globals += biffRecord(0x00FC, biffOf({1, 1, 1, 0}, {4, 4, 2, 1}) + "x");
    globals += biffRecord(0x000A, "");
    std::string sheet =
        biffRecord(0x0809, biffOf({0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 6}, {2, 2, 2, 2, 4, 4}));
    // Rows and columns both run from 0 to 2, the end not included, which spans the cells below.
    sheet += biffRecord(0x0200, biffOf({0, 2, 0, 2, 0}, {4, 4, 2, 2, 2}));
    // Row 0, column 0, format 16, and entry 0 of the shared strings, the "x".
    sheet += biffRecord(0x00FD, biffOf({0, 0, 16, 0}, {2, 2, 2, 4}));
    double number = 42.5;
    uint64_t bits = 0;
    // Copies the bit pattern of the double into an integer, so that putLE can write its bytes in
    // little-endian order.
    std::memcpy(&bits, &number, 8);
    sheet += biffRecord(0x0203, biffOf({0, 1, 16, bits}, {2, 2, 2, 8}));
    number = 45000.25;
    std::memcpy(&bits, &number, 8);
    // Format 17 is the one with "yyyy-mm", which makes 45000.25 a date: a day number with a
    // quarter of a day as its time.
    sheet += biffRecord(0x0203, biffOf({1, 0, 17, bits}, {2, 2, 2, 8}));
    sheet += biffRecord(0x000A, "");
    std::string stream = globals + sheet;
    // The records take 724 bytes, so this pads. A stream that outgrew 4,096 bytes would be cut
    // here, and compoundFile counts on exactly eight sectors.
    stream.resize(4096, '\0');
    return stream;
}

// A compound file of 512-byte sectors holding one stream "Workbook": sectors 0-7 the stream,
// 8 the FAT, 9 the directory.
std::string compoundFile(const std::string& stream) {
    std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    header += std::string(16, '\0');
    // 9 and 6 are powers of two: sectors of 512 bytes and small sectors of 64.
    header += biffOf({0x3E, 3, 0xFFFE, 9, 6}, {2, 2, 2, 2, 2});
    header += std::string(6, '\0');
    // Names one FAT sector, the directory at sector 9 and, as the last number, the FAT at sector
    // 8. 0xFFFFFFFE marks the chains that don't exist. The header is 80 bytes long by now, and the
    // rest of its 512 is filled with free entries.
    header +=
        biffOf({0, 1, 9, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0, 8}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    while (header.size() < 512) putLE(header, 0xFFFFFFFF, 4);
    std::string fat;
    // Entry n holds the sector after n: entries 0 to 6 point to 1 to 7, and the next line ends the
    // stream's chain at entry 7.
    for (uint32_t i = 1; i < 8; ++i) putLE(fat, i, 4);
    putLE(fat, 0xFFFFFFFE, 4);
    // Entry 8 marks the FAT's own sector; entry 9, behind it, ends the one-sector chain of the
    // directory.
    putLE(fat, 0xFFFFFFFD, 4);
    putLE(fat, 0xFFFFFFFE, 4);
    while (fat.size() < 512) putLE(fat, 0xFFFFFFFF, 4);
    // Builds one directory entry of 128 bytes: 64 for the name, 2 for its length, 1 + 1, three
    // links of 4, 36 zeros, 4 for the start and 8 for the size.
    auto entry = [](const std::u16string& name, int type, uint32_t child, uint32_t start,
                    uint64_t size) {
        std::string out;
        for (char16_t c : name) putLE(out, c, 2);
        out.resize(64, '\0');
        // Length in bytes with the terminator: "Workbook" has 8 characters and gives 18. The name
        // field holds 31 characters and the terminator.
        putLE(out, 2 * (name.size() + 1), 2);
        out += static_cast<char>(type);
        out += '\1';
        putLE(out, 0xFFFFFFFF, 4);
        putLE(out, 0xFFFFFFFF, 4);
        putLE(out, child, 4);
        out += std::string(36, '\0');
        putLE(out, start, 4);
        putLE(out, size, 8);
        return out;
    };
    // The root's child is index 1, the entry behind it. The root has no data of its own, while
    // "Workbook" starts at sector 0 and has the stream's full length.
    std::string directory = entry(u"Root Entry", 5, 1, 0xFFFFFFFE, 0) +
                            entry(u"Workbook", 2, 0xFFFFFFFF, 0, stream.size());
    directory.resize(512, '\0');
    // The order must follow the sector numbers used above. Sector n begins at 512 * (n + 1), so
    // the FAT lies at byte 4608, and the file has 5,632 bytes.
    return header + stream + fat + directory;
}

void writeUtilitySeeds() {
    using namespace kiv::utility::xl;
    Book book;
    Sheet* sheet = book.addSheet(L"表一");
    Format* date = book.addFormat();
    date->setNumFormat(book.addCustomNumFormat(L"yyyy-mm-dd hh:mm"));
    Font* bold = book.addFont();
    bold->setBold(true);
    Format* strong = book.addFormat();
    strong->setFont(bold);
    if (sheet != nullptr) {
        sheet->writeStr(0, 0, L"名称", strong);
        sheet->writeNum(0, 1, 42.5, nullptr);
        sheet->writeBool(1, 0, true, nullptr);
        // The cell stores a plain number; the format made above is what marks it as a date.
        sheet->writeNum(1, 1, book.datePack(2024, 3, 5, 10, 7, 9, 0), date);
        sheet->setMerge(2, 3, 0, 1);
        sheet->setRow(0, 20);
        sheet->setCol(0, 1, 12);
    }
    // A second sheet with an empty name and a single cell away from the corner. It is filled only
    // if the book returned a sheet.
    if (Sheet* second = book.addSheet(L"")) second->writeStr(4, 3, L"x", nullptr);
    const std::string bookPath = root + "/sample.xlsx";
    if (book.save(wide(bookPath))) put("xlsx", "book", fileBytes(bookPath));
    // The BIFF seed is put together byte by byte here, not saved from the book above.
    put("xls", "book", compoundFile(biffWorkbook()));
    // The parts of a workbook split at NUL bytes: workbook, its relations, the first sheet,
    // shared strings, styles and the second sheet.
    const std::string main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string relations =
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    // The order must be that of kBookParts in the spreadsheet entry, which names the parts by
    // position. Between them the cells cover a shared text, numbers, a bool, an inline text and an
    // error; B2 has style 2, which leads to number format 164, a date.
    const std::string parts[] = {
        "<workbook " + main + " " + relations +
            "><workbookPr date1904=\"0\"/><sheets>"
            "<sheet name=\"表一\" sheetId=\"1\" r:id=\"rId1\"/>"
            "<sheet name=\"二\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/sheet2.xml\"/></Relationships>",
        "<worksheet " + main +
            "><cols><col min=\"1\" max=\"2\" width=\"12.5\"/></cols>"
            "<sheetData><row r=\"1\" ht=\"20\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"
            "<c r=\"B1\"><v>42.5</v></c></row><row r=\"2\"><c r=\"A2\" t=\"b\"><v>1</v></c>"
            "<c r=\"B2\" s=\"2\"><v>45356.42</v></c><c r=\"C2\" t=\"inlineStr\"><is><t>内"
            "</t></is></c><c r=\"D2\" t=\"e\"><v>#N/A</v></c></row></sheetData>"
            "<mergeCells><mergeCell ref=\"A3:B4\"/></mergeCells></worksheet>",
        "<sst " + main + "><si><t>名称</t></si><si><r><t>x</t></r><r><t>y</t></r></si></sst>",
        "<styleSheet " + main +
            "><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
            "</numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\"/>"
            "<xf numFmtId=\"164\"/></cellXfs></styleSheet>",
        "<worksheet " + main +
            "><sheetData><row r=\"5\"><c r=\"D5\"><v>1</v></c></row>"
            "</sheetData></worksheet>"};
    // Separators stand only between the parts. The input begins with "<" and not with "PK", so the
    // entry packs the parts into an archive first.
    std::string packed = parts[0];
    for (size_t i = 1; i < std::size(parts); ++i) packed += std::string(1, '\0') + parts[i];
    put("xlsx", "parts", packed);

    // Mixes the awkward cases: both kinds of line end, trailing commas, a row of empty fields, a
    // quoted comma and a last line without an end.
    put("csv", "rows", "名称,值,\r\n泵,1.5,\n,,\n\"a,b\",c");
    // Parts split at NUL bytes: "top.tmpl", then "a", "b", "c", "s/d".
    put("template", "includes",
        std::string("<TMPL_VAR name=\"x\"><TMPL_INCLUDE name=\"a\"><TMPL_LOOP name=\"rows\">"
                    "<TMPL_VAR name=\"i\"><TMPL_IF name=\"e\">e<TMPL_ELSE>-</TMPL_IF></TMPL_LOOP>"
                    "<TMPL_INCLUDE name=\"s/d\">") +
            '\0' + "[a <TMPL_INCLUDE name=\"b\">]" + '\0' + "<TMPL_VAR name=\"n\" default=\"-\">" +
            '\0' + "c" + '\0' +
            "<TMPL_INCLUDE name=\"../c\"><* note *><!-- TMPL_VAR name=\"x\" -->");
    // Includes itself without end. Each include is read and parsed anew, so the memory budget of
    // the template entry stops it.
    put("template", "selfinclude", "<TMPL_INCLUDE name=\"top.tmpl\">");

    // The requirements and libraries come with and without a "match" value, so both forms are in
    // the seed.
    put("manifest", "application",
        "jask{ baseinfo{ id='kiv.demo' provider-name='某厂' name='演示' version='1.2' }\n"
        "  start-info{ language-alias='zh' title='演示' start-module='main' log-level=2 }\n"
        "  init-params{ p{ name='port' value=502 } }\n"
        "  services{ s{ name='kiv.demo.C' service{ name='open' } service{ name='close' } } }\n"
        "  requires{ jask{ id='base' version='1' } jask{ id='ui' version='2' match='exact' } }\n"
        "  libs{ lib{ id='l1' version='1' match='exact' } } }\n");

    // A line per file: the first byte picks the kind's folder (0-4) and a link (0x08); the last
    // name is in a legacy code page, not UTF-8.
    const std::pair<char, const char*> files[] = {
        {0, "demo/demo.sln"},  {1, "a/t.mprj"},
        {2, "k/one.KSLN"},     {3, "p/q/s.qelprj"},
        {4, "top.sln"},        {0x0B, "p/loop"},
        {3, "深/工程.qelprj"}, {3, "gbk/\xB9\xA4\xB3\xCC.qelprj"}};
    std::string tree;
    // The place is added as a string of one character, since 0 is a valid place and must be stored
    // as a NUL byte. 0x0B is folder 3 with the link bit: 0x08 + 3.
    for (const auto& [place, path] : files) tree += std::string(1, place) + path + "\n";
    put("workspacescan", "tree", tree);

    kiv::data::Record project("project");
    project.setValueByName("projectid", std::wstring(L"{6f1c}"));
    project.setValueByName("projecttype", std::wstring(L"kiv.tmk2.Default"));
    project.setValueByName("name", std::wstring(L"示例"));
    kiv::data::Record& node = project.push("n1");
    node.setValueByName("nodetype", std::wstring(L"folder"));
    // The node type is a number here and a text on the parent, so the reader meets both kinds.
    node.push("n2").setValueByName("nodetype", 1);
    const std::string projectPath = root + "/sample.prj";
    kiv::writeXML(project, wide(projectPath));
    put("projectfile2", "project", fileBytes(projectPath));
}

// The first byte picks the form: 0 record XML, 1 binary.
void writeMvcSeeds() {
    kiv::data::Record define;
    // Device uses the enum Color as a data type and refers to Site before Site is defined; Site
    // refers back to Device as a container, which closes a cycle between the classes.
    const std::string text = R"(meta{
  enumdefines{ e{ string name="Color";
    i{ wstring label="红"; int32 value=1; bool isdefault=true; } i{ wstring label="绿"; int32 value=2; } } }
  metaclassdefines{
    c{ string name="Device"; string primarykey="id";
       attribute{ string name="id"; string datatype="integer"; int32 length=16; }
       attribute{ string name="title"; string datatype="wstring"; string column="TITLE"; bool query=false; }
       attribute{ string name="scratch"; string datatype="string"; bool temp=true; }
       attribute{ string name="tint"; string datatype="Color"; }
       reference{ string name="site"; string referencetype="Site"; string foreignkey="SITE_ID"; } }
    c{ string name="Site"; string table="SITES";
       reference{ string name="devices"; string referencetype="Device"; bool iscontainer=true; }
       attribute{ string name="name"; string datatype="string"; } } } })";
    // Both seeds are made from the parsed tree, so neither is written if the text is refused.
    if (!define.loadFromString(text)) return;
    const std::string path = root + "/meta.xml";
    kiv::writeXML(define, wide(path));
    put("mvcmeta", "xml", std::string(1, '\0') + fileBytes(path));
    kiv::ByteArray binary;
    binary.write(define);
    put("mvcmeta", "binary", std::string(1, '\1') + bytesOf(binary));
}

// The pictures share one opening tag, so each body has to close the svg element itself.
void writeSvgSeeds() {
    const std::string head =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">";
    put("svgimport", "shapes",
        head +
            "<rect x=\"5\" y=\"5\" width=\"40\" height=\"20\" fill=\"#c00\" stroke=\"blue\"/>"
            "<circle cx=\"80\" cy=\"30\" r=\"15\" fill-opacity=\"0.5\"/>"
            "<polyline points=\"0,90 50,60 100,90\" fill=\"none\" stroke=\"black\"/>"
            "<path d=\"M120 10 C140 0 160 40 180 10 Z\" transform=\"rotate(10)\"/></svg>");
    // Gradient "r" has a single stop, and "l" serves both as a fill and as a stroke.
    put("svgimport", "gradients",
        head +
            "<defs><linearGradient id=\"l\"><stop offset=\"0\" stop-color=\"red\"/>"
            "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
            "<radialGradient id=\"r\" cx=\"0.3\" cy=\"0.3\" r=\"0.7\">"
            "<stop offset=\"0.2\" stop-color=\"#fff\"/></radialGradient></defs>"
            "<rect width=\"100\" height=\"50\" fill=\"url(#l)\"/>"
            "<ellipse cx=\"150\" cy=\"50\" rx=\"40\" ry=\"20\" fill=\"url(#r)\" "
            "stroke=\"url(#l)\"/></svg>");
    // Holds the text that the entry splits from the picture, and an image embedded in its link,
    // inside a moved and rotated group.
    put("svgimport", "textandimage",
        head +
            "<text x=\"10\" y=\"40\" font-size=\"12\">泵站 A</text>"
            "<g transform=\"translate(100 10) rotate(30)\"><image width=\"4\" height=\"4\" "
            "xlink:href=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkp"
            "AAAAEklEQVR4nGP4z8CAB+GTG8HSALfKY52fTcuYAAAAAElFTkSuQmCC\"/></g></svg>");
}

}  // namespace

// Expects exactly one argument, the corpus folder; otherwise it prints the usage and returns 2
// without writing anything.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Must be set, and its folder made, before any writer runs, since put creates only the level
    // below it.
    root = argv[1];
    ::mkdir(root.c_str(), 0755);
    // The writers don't depend on each other and their temporary files have different names, so
    // their order is free.
    writeRuntimeSeeds();
    writeGraphicsSeeds();
    writeTransportSeeds();
    writeStoreSeeds();
    writeKernelSeeds();
    writeSliceSeeds();
    writeSyncSeeds();
    writeUtilitySeeds();
    writeSvgSeeds();
    writeMvcSeeds();
    return 0;
}
