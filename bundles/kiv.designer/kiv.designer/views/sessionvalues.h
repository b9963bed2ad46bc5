#pragma once
// What a saved UI definition leaves out: the values a widget has only while it lives, so that
// the same design saves to the same bytes in every session.

namespace kiv::data {
class Record;
}

namespace kiv::designer {

// Removes, at any depth below the node, each "properties" record's "ActionHandle" (the number
// of the widget's live action, which a new process numbers anew and nothing reads back).
void dropSessionValues(data::Record& node);

}  // namespace kiv::designer
