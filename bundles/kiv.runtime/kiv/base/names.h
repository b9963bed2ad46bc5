#pragma once
// The runtime's fixed name tables: ids, keys and type names that several layers spell alike.

#include <array>
#include <string_view>

namespace kiv {

namespace names {

// Value types and field attributes of the table store's field definitions.
inline constexpr std::array<std::string_view, 19> kFieldValueTypes = {
    "string", "wstring", "char",  "byte",   "int8", "uint8", "int16", "uint16",   "int32", "uint32",
    "int64",  "uint64",  "float", "double", "bool", "time",  "date",  "datetime", "record"};
inline constexpr std::array<std::string_view, 8> kFieldAttributes = {
    "tooltips", "editable", "required", "category", "type", "name", "label", "field"};

// Type names of the script bindings ("btree" is held twice, for two bindings of that name).
inline constexpr std::array<std::string_view, 12> kScriptTypeNames = {
    "bytearray", "record", "btable", "bmlog", "bmodel", "bmview",
    "bobject",   "btree",  "bmc",    "date",  "time",   "datetime"};

// Keys of bundle descriptions and of the runtime's description tables.
inline constexpr std::string_view kKeyName = "name";
inline constexpr std::string_view kKeyParent = "parent";
inline constexpr std::string_view kKeyChild = "child";
inline constexpr std::string_view kKeyKey = "key";
inline constexpr std::string_view kKeyPs = "ps";
inline constexpr std::string_view kKeyInterface = "interface";
inline constexpr std::string_view kKeyClass = "class";
inline constexpr std::string_view kKeyCreateMethodIndex = "createmethodindex";
inline constexpr std::string_view kKeySingleton = "singleton";
inline constexpr std::string_view kKeyBundle = "bundle";
inline constexpr std::string_view kKeyImplement = "implement";
inline constexpr std::string_view kKeyManifest = "manifest";

// Module composition and class definitions.
inline constexpr std::string_view kModuleFeature = "kiv.common.feature.Module";
inline constexpr std::array<std::string_view, 9> kModuleProcedures = {
    "getComponentByPath",   "getMemberNames", "getMemberByName", "activeModule", "runModule",
    "getSupportSaveStatus", "setSaveStatus",  "getSaveStatus",   "addNode"};
inline constexpr std::array<std::string_view, 15> kDefinitionKeys = {
    "name",      "type",      "key",   "methodindex", "si",       "gi",  "feature", "component",
    "reference", "singleton", "scene", "properties",  "services", "set", "get"};
inline constexpr std::string_view kModuleInitSignal = "kiv.common.feature.signal.module.init";
inline constexpr std::string_view kModuleActiveSignal = "kiv.common.feature.signal.module.active";
inline constexpr std::string_view kModuleRunSignal = "kiv.common.feature.signal.module.run";

// The translation hook.
inline constexpr std::string_view kTranslateFeature = "kiv.common.feature.Translate";
inline constexpr std::string_view kTranslateProcedure = "onTranslate";

// Single names.
inline constexpr std::string_view kComponentInterface = "kiv.IComponent";
inline constexpr std::string_view kRequestSendData = "requestSendData";
inline constexpr std::wstring_view kLuaOutputChannel = L"Lua输出";
inline constexpr std::string_view kLuaKind = "lua";
inline constexpr std::string_view kTreeLetter = "A";

}  // namespace names

}  // namespace kiv
