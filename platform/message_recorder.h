// Test helper: records every box shown while it lives and answers with a
// chosen button (the default answer unless told otherwise).
#pragma once

#include <mutex>
#include <vector>

#include "platform/message_hook.h"

namespace canvora::platform {

class MessageRecorder {
public:
    MessageRecorder() { previous_ = SetMessageHook(&Record, this); }
    ~MessageRecorder() { SetMessageHook(previous_, nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void AnswerWith(int answer) { answer_ = answer; }
    std::vector<MessageRequest> Messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    void Forget() {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

private:
    static int Record(const MessageRequest& request, void* context) {
        auto* self = static_cast<MessageRecorder*>(context);
        std::lock_guard lock(self->mutex_);
        self->messages_.push_back(request);
        return self->answer_ ? self->answer_ : request.defaultAnswer;
    }
    mutable std::mutex mutex_;
    std::vector<MessageRequest> messages_;
    int answer_ = 0;
    MessageHook previous_ = nullptr;
};

}  // namespace canvora::platform
