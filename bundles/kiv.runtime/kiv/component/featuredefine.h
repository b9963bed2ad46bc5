#pragma once
// Feature definitions: what a component class must offer to count as having a feature, the
// process-wide registry that keeps them, and their loading from feature definition files.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kivcommon/api.h"

namespace kiv {

class EventId;
class MetaObject;

// The definition of one feature type; its define record's keyword is the type id.
class KIV_API FeatureDefine {
public:
    explicit FeatureDefine(const std::string& name);
    FeatureDefine(const FeatureDefine&) = delete;
    FeatureDefine& operator=(const FeatureDefine&) = delete;

    const std::string& name() const { return define_.keyword(); }
    const data::Record& define() const { return define_; }
    // The "parent" type id, or an empty text.
    const std::string& parentFeatureType() const;

    // Adds a procedure call unless one of that name exists (whose key then stays).
    bool addKpcMethod(const std::string& name, const std::string& key);
    // Procedure calls a class must have: name -> key.
    const std::map<std::string, std::string>& methods() const { return methods_; }

    const data::Record& getPropertyDefine(const std::string& name) const;
    const data::Record& allPropertyDefines() const;
    const data::Record& designDefines() const;

    // Takes the definition out of `record` (which receives the previous one) and derives the
    // procedure calls from its properties and services. False, with the definition emptied,
    // when the record has no text "name".
    bool setDefine(data::Record& record);

    bool getSignalEventId(const std::string& name, EventId& id, bool& response) const;
    bool getSignalSlotEventId(const std::string& name, EventId& id) const;

    // Whether a component class satisfies the definition; a match is recorded in the class's
    // feature set (with the parent chain).
    bool match(const MetaObject* meta, bool force, bool checkSignals) const;
    // Whether the interface of a class id lists this feature or one of its ancestors.
    bool match(const std::string& classId, bool, bool) const;
    // Whether this definition conforms to `other`.
    bool as(const FeatureDefine* other) const;

private:
    std::map<std::string, std::string> methods_;
    data::Record define_;
};

// The process-wide feature definitions by type id. Definitions are never freed while the
// process runs: clear() retires them, so pointers held elsewhere stay usable.
class KIV_API FeatureDefineRegistry {
public:
    static FeatureDefineRegistry& instance();
    // False once the registry has been torn down at process end.
    static bool isRunning();

    // The registered definition, created empty when missing; null when not running.
    FeatureDefine* obtain(const std::string& type);
    // The registered definition or null.
    FeatureDefine* find(const std::string& type);
    // Registers a filled definition unless the type is taken; answers the registered one.
    FeatureDefine* add(std::unique_ptr<FeatureDefine> define);
    // Forgets every definition (later lookups read the files again).
    void clear();

    FeatureDefineRegistry(const FeatureDefineRegistry&) = delete;
    FeatureDefineRegistry& operator=(const FeatureDefineRegistry&) = delete;
    ~FeatureDefineRegistry();

private:
    FeatureDefineRegistry() = default;

    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<FeatureDefine>> defines_;
    std::vector<std::unique_ptr<FeatureDefine>> retired_;
};

// Reads "featuredefines/<prefix>.xml" for a type id ("kiv.common.feature.Input" gives the
// prefix "kiv.common.feature") and registers its features and its signal sections.
bool loadFeatureDefine(const std::string& type);

// The definition of a type, loading its file or its bundle on demand; null when unknown.
KIV_API const FeatureDefine* findFeatureDefine(const std::string& type, bool = false);

}  // namespace kiv
