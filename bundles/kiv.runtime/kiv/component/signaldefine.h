#pragma once
// The process-wide tables of signal and notification definitions, read from the "signals" and
// "notifies" sections of bundle descriptions and feature definition files.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// The definition of one signal or notification.
struct EventDefine {
    std::string key;    // argument signature, the mask of the event's EventId
    std::string ps;     // free text, handed out unchanged
    std::string topic;  // notifications only: the message-queue topic
    bool response = false;
};

// Which of the two definition tables a lookup reads.
enum class EventTable { Signals, Notifies };

// Registers the "signals" and "notifies" sections of a definition record under `owner`
// ("<owner>.signal.<group>.<name>", "<owner>.notify.<group>.<name>"). An owner is read once; an
// id already defined keeps its first definition. True when at least one new id was added.
KIV_API bool readSignalDefines(const std::string& owner, const data::Record& definition);

// Looks an id up in one table. An id not yet known makes the owner's files be read (its
// "<owner>/bundle.xml", then "featuredefines/<owner>.feature.xml") when the owner, the text
// before the id's second dot, is a valid bundle name. Out is untouched on failure.
KIV_API bool findEventDefine(EventTable table, const std::string& id, EventDefine& out);

// findEventDefine on the signal table; outputs untouched on failure.
KIV_API bool findSignalDefine(const std::string& id, std::string& key, std::string& ps,
                              bool& response);
// findEventDefine on the notification table; outputs untouched on failure.
KIV_API bool findNotifyDefine(const std::string& id, std::string& key, std::string& ps,
                              std::string& topic);
// True when the notification is defined and has a topic.
KIV_API bool hasNotifyTopic(const std::string& id);

}  // namespace kiv
