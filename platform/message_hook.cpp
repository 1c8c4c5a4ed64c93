/*
 * Keeps the hook and its context as one pair under a mutex; showing a box copies the pair, then
 * calls the hook or prints.
 */
#include "platform/message_hook.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace canvora::platform {
namespace {
std::mutex gHookMutex;
MessageHook gHook = nullptr;
void* gHookContext = nullptr;

int PrintToStandardError(const MessageRequest& request) {
    std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
    return request.defaultAnswer;
}
}  // namespace

MessageHook SetMessageHook(MessageHook hook, void* context) {
    std::lock_guard lock(gHookMutex);
    MessageHook previous = gHook;
    gHook = hook;
    gHookContext = context;
    return previous;
}

int ShowMessageBox(const MessageRequest& request) {
    MessageHook hook;
    void* context;
    {
        // The lock ends before the call, so a hook may show another box or replace the hook
        // without a deadlock.
        std::lock_guard lock(gHookMutex);
        hook = gHook;
        context = gHookContext;
    }
    return hook ? hook(request, context) : PrintToStandardError(request);
}

}  // namespace canvora::platform
