#pragma once
// PendingNotes: what a table data view has heard since its last run-later turn, folded as each
// notice arrives, so that a burst of notices (an append after another) keeps no list of them.
// Folding in arrival order gives what one pass over the list in that order gave.

#include <cstdint>

namespace kiv::mvc3 {

enum Notification : int {
    kNoteReset = 1,
    kNoteAppended = 2,
    kNoteRemoved = 3,
    kNoteChanged = 4,
    kNoteDestroyed = 5,
    kNoteAttached = 6,
    kNoteDetached = 7,
    kNoteMoved = 8,
    kNoteCancelled = 9,
    kNoteLoaded = 10,
    kNoteChildChanged = 11,
    kNoteChildReset = 12,
};

class PendingNotes {
public:
    enum Flag : uint32_t {
        kDetached = 1u << 0,  // the view was detached (code 7 last but for 5)
        kDestroyed = 1u << 1,
        kAttached = 1u << 2,
        kTableReset = 1u << 3,
        kAppended = 1u << 4,
        kRemoved = 1u << 5,
        kChanged = 1u << 6,
        kMoved = 1u << 7,
        kCancelled = 1u << 8,
        kLoaded = 1u << 9,
        kChildChanged = 1u << 10,
        kChildReset = 1u << 11,  // an edit only if it left a change in the log
    };

    bool has(Flag flag) const { return (flags_ & flag) != 0; }

    // Folds in one notice; whether it changed what is pending.
    bool add(int code) {
        const uint32_t before = flags_;
        fold(code);
        return flags_ != before;
    }

private:
    void fold(int code) {
        switch (code) {
            case kNoteDetached:
                flags_ = (flags_ & kDestroyed) | kDetached;
                return;
            case kNoteDestroyed:
                flags_ = (flags_ | kDestroyed) & ~uint32_t(kAttached);
                return;
            case kNoteAttached:
                flags_ |= kAttached;
                break;
            case kNoteReset:
                flags_ |= kTableReset;
                break;
            case kNoteAppended:
                flags_ |= kAppended;
                break;
            case kNoteRemoved:
                flags_ |= kRemoved;
                break;
            case kNoteChanged:
                flags_ |= kChanged;
                break;
            case kNoteMoved:
                flags_ |= kMoved;
                break;
            case kNoteCancelled:
                // What the undone log put back before it is no edit of the user's.
                flags_ = (flags_ | kCancelled) &
                         ~uint32_t(kAppended | kRemoved | kChanged | kChildChanged | kChildReset);
                break;
            case kNoteLoaded:
                flags_ |= kLoaded;
                break;
            case kNoteChildChanged:
                flags_ |= kChildChanged;
                break;
            case kNoteChildReset:
                flags_ |= kChildReset;
                break;
            default:
                return;
        }
        flags_ &= ~uint32_t(kDetached);
    }

    uint32_t flags_ = 0;
};

}  // namespace kiv::mvc3
