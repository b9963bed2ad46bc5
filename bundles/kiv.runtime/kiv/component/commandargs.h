#pragma once
// The converted argument list of one deferred or remote call.

#include <memory>
#include <string>
#include <vector>

#include "kiv/component/procargs.h"
#include "kivcommon/api.h"

namespace kiv {

class VariantIO;

// Arguments converted by a method key of two-character codes, completed with defaults for
// missing outputs, and the procedure argument array built from them.
class KIV_API CommandArgs {
public:
    CommandArgs();
    ~CommandArgs();
    CommandArgs(const CommandArgs&) = delete;
    CommandArgs& operator=(const CommandArgs&) = delete;

    // Appends one code per parameter; false at a code that is not two characters (the codes
    // read before stay).
    bool setKey(const std::string& key);
    // Converts the argument for the next parameter; false when there is none or it fails.
    bool append(const VariantIO& argument);
    // Builds the procedure argument array once, adding defaults for missing outputs; false
    // when an input is missing.
    bool prepare();
    // Destroys the converted values and the array; the codes stay.
    void clear();

    // The procedure argument array after a successful prepare, else null.
    void** args();
    const std::vector<std::string>& codes() const { return codes_; }
    const std::vector<std::unique_ptr<VariantIO>>& inputs() const { return inputs_; }
    const std::vector<std::unique_ptr<VariantIO>>& outputs() const { return outputs_; }

private:
    std::vector<std::unique_ptr<VariantIO>> inputs_;
    std::vector<std::unique_ptr<VariantIO>> outputs_;
    std::vector<std::string> codes_;
    ProcArgs native_;
    bool prepared_ = false;
};

}  // namespace kiv
