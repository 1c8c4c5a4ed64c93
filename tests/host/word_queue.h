// A chooser's window as its chain of worker runs sees it: a queue of words
// the test hands over on its own thread, as the user-interface thread would.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "host/core/main_app.h"

namespace canvora::tests {

template <typename Window, typename Receiver>
class WordQueue : public Window {
public:
    void Post(std::intptr_t word) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        words_.push_back(word);
    }
    // Hands over what is queued, waiting for the worker between, until
    // nothing more comes.
    void Pump(Receiver& receiver, host::CMainApp& app) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            std::intptr_t word = 0;
            bool any = false;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (!words_.empty()) {
                    word = words_.front();
                    words_.pop_front();
                    any = true;
                }
            }
            if (any) {
                receiver.OnMessage(word);
            } else if (app.Worker().Idle()) {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (words_.empty()) return;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ADD_FAILURE() << "the chain did not come to rest";
    }
    // Hands over what is queued now only.
    void PumpQueued(Receiver& receiver) {
        std::deque<std::intptr_t> now;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            now.swap(words_);
        }
        for (std::intptr_t word : now) receiver.OnMessage(word);
    }
    void WaitForWorker(host::CMainApp& app) {
        while (!app.Worker().Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::mutex mutex_;
    std::deque<std::intptr_t> words_;
};

}  // namespace canvora::tests
