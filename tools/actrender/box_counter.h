// The boxes Act.dl shows while a tool draws: each is printed on standard
// error, named by the tool and the picture being drawn, and counted, since a
// box means the picture did not draw as it should. The hook is installed for
// the counter's life and the previous one put back after.
#pragma once

#include <cstdio>
#include <string>

#include "platform/message_hook.h"

namespace canvora::tools {

class BoxCounter {
public:
    explicit BoxCounter(const char* tool) : tool_(tool), previous_(platform::SetMessageHook(&Show, this)) {}
    ~BoxCounter() { platform::SetMessageHook(previous_, nullptr); }
    BoxCounter(const BoxCounter&) = delete;
    BoxCounter& operator=(const BoxCounter&) = delete;

    // Names the picture the next boxes belong to and starts counting again.
    void Begin(std::string picture) {
        picture_ = std::move(picture);
        count_ = 0;
    }
    int Count() const { return count_; }

private:
    static int Show(const platform::MessageRequest& request, void* context) {
        auto* self = static_cast<BoxCounter*>(context);
        ++self->count_;
        std::fprintf(stderr, "%s: %s%sbox \"%s\": %s\n", self->tool_, self->picture_.c_str(),
                     self->picture_.empty() ? "" : ": ", request.caption.c_str(), request.text.c_str());
        return request.defaultAnswer;
    }

    const char* tool_;
    std::string picture_;
    int count_ = 0;
    platform::MessageHook previous_;
};

}  // namespace canvora::tools
