// The process's message hook shown as Qt message boxes: installed by the
// application, so every box of KaLaunch and of the libraries it loads (the
// "Debug" box, Imgio's and act's) is a Qt box over the main window.
#pragma once

namespace canvora::launcher::ui {

// Points the message hook at Qt boxes for as long as the object lives, then
// restores the previous hook. A box asked for on another thread never waits
// for the user-interface thread: it opens there later, without blocking, and
// the caller gets the box's default answer.
class QtMessageHook {
public:
    QtMessageHook();
    ~QtMessageHook();
    QtMessageHook(const QtMessageHook&) = delete;
    QtMessageHook& operator=(const QtMessageHook&) = delete;
};

}  // namespace canvora::launcher::ui
