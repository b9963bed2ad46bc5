/*
 * Holds the table that ties each entry's name to the function that runs it, and finds a row by
 * name. The header declares only the table and the lookup, so callers reach the functions through
 * these two. A new entry needs its definition in some source file, a declaration here and a row in
 * the table.
 */
#include "entries/fuzzentries.h"

#include <cstring>

namespace kivfuzz {

// Each declaration has to agree with its definition in namespace and parameter list. With
// different parameters it would declare another overload, and the link would fail once the table
// takes its address.
int fuzzRecordBinary(const uint8_t* data, size_t size);
int fuzzRecordText(const uint8_t* data, size_t size);
int fuzzRecordXml(const uint8_t* data, size_t size);
int fuzzRecordFile(const uint8_t* data, size_t size);
int fuzzVariant(const uint8_t* data, size_t size);
int fuzzVariantIO(const uint8_t* data, size_t size);
int fuzzRemoteMessage(const uint8_t* data, size_t size);
int fuzzNotifyMessage(const uint8_t* data, size_t size);
int fuzzComponentBlock(const uint8_t* data, size_t size);
int fuzzModuleFile(const uint8_t* data, size_t size);
int fuzzDataText(const uint8_t* data, size_t size);
int fuzzDataBuffer(const uint8_t* data, size_t size);
int fuzzDrawingFile(const uint8_t* data, size_t size);
int fuzzFrameStream(const uint8_t* data, size_t size);
int fuzzDiscoveryDatagram(const uint8_t* data, size_t size);
int fuzzTableBinary(const uint8_t* data, size_t size);
int fuzzMetaDefineXml(const uint8_t* data, size_t size);
int fuzzFrameBytes(const uint8_t* data, size_t size);
int fuzzWebDataMessage(const uint8_t* data, size_t size);
int fuzzDictionary(const uint8_t* data, size_t size);
int fuzzDeviceConfig(const uint8_t* data, size_t size);
int fuzzWarningDefine(const uint8_t* data, size_t size);
int fuzzModelDictionary(const uint8_t* data, size_t size);
int fuzzConfigFile(const uint8_t* data, size_t size);
int fuzzProjectFile(const uint8_t* data, size_t size);
int fuzzSliceLayout(const uint8_t* data, size_t size);
int fuzzSliceData(const uint8_t* data, size_t size);
int fuzzSyncAnswers(const uint8_t* data, size_t size);
int fuzzXlsx(const uint8_t* data, size_t size);
int fuzzXls(const uint8_t* data, size_t size);
int fuzzCsv(const uint8_t* data, size_t size);
int fuzzTemplate(const uint8_t* data, size_t size);
int fuzzManifest(const uint8_t* data, size_t size);
int fuzzWorkspaceScan(const uint8_t* data, size_t size);
int fuzzProjectFile2(const uint8_t* data, size_t size);
int fuzzSvgImport(const uint8_t* data, size_t size);
int fuzzDataSetFile(const uint8_t* data, size_t size);
int fuzzMvcMetaDefine(const uint8_t* data, size_t size);
int fuzzFuncModel(const uint8_t* data, size_t size);

// The table is built on the first call and, being a function-local static, does not depend on the
// order in which source files are initialised. It is const and lives until the program ends, so
// references and pointers into it stay valid.
const std::vector<FuzzEntry>& fuzzEntries() {
    // The string, not the function's name, is the key, and the two can differ: "discovery" runs
    // fuzzDiscoveryDatagram and "mvcmeta" runs fuzzMvcMetaDefine. Keep the strings unique, since a
    // lookup stops at the first match and would never reach a second row of the same name.
    static const std::vector<FuzzEntry> entries = {
        {"recordbinary", fuzzRecordBinary},
        {"recordtext", fuzzRecordText},
        {"recordxml", fuzzRecordXml},
        {"recordfile", fuzzRecordFile},
        {"variant", fuzzVariant},
        {"variantio", fuzzVariantIO},
        {"remotemessage", fuzzRemoteMessage},
        {"notifymessage", fuzzNotifyMessage},
        {"componentblock", fuzzComponentBlock},
        {"modulefile", fuzzModuleFile},
        {"datatext", fuzzDataText},
        {"databuffer", fuzzDataBuffer},
        {"drawingfile", fuzzDrawingFile},
        {"framestream", fuzzFrameStream},
        {"discovery", fuzzDiscoveryDatagram},
        {"tablebinary", fuzzTableBinary},
        {"metadefinexml", fuzzMetaDefineXml},
        {"framebytes", fuzzFrameBytes},
        {"webdatamessage", fuzzWebDataMessage},
        {"dictionary", fuzzDictionary},
        {"deviceconfig", fuzzDeviceConfig},
        {"warningdefine", fuzzWarningDefine},
        {"modeldictionary", fuzzModelDictionary},
        {"configfile", fuzzConfigFile},
        {"projectfile", fuzzProjectFile},
        {"slicelayout", fuzzSliceLayout},
        {"slicedata", fuzzSliceData},
        {"syncanswers", fuzzSyncAnswers},
        {"xlsx", fuzzXlsx},
        {"xls", fuzzXls},
        {"csv", fuzzCsv},
        {"template", fuzzTemplate},
        {"manifest", fuzzManifest},
        {"workspacescan", fuzzWorkspaceScan},
        {"projectfile2", fuzzProjectFile2},
        {"svgimport", fuzzSvgImport},
        {"datasetfile", fuzzDataSetFile},
        {"mvcmeta", fuzzMvcMetaDefine},
        {"funcmodel", fuzzFuncModel},
    };
    return entries;
}

// The result points into the static table, so the caller must not free it. The name has to be a
// null-terminated string, as strcmp reads it without a check.
const FuzzEntry* findFuzzEntry(const char* name) {
    for (const FuzzEntry& entry : fuzzEntries()) {
        // Whole names are compared, case included: "xls" passes over the earlier "xlsx" row and
        // finds fuzzXls.
        if (std::strcmp(entry.name, name) == 0) return &entry;
    }
    return nullptr;
}

}  // namespace kivfuzz
