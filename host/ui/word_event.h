// A word a dialog's worker (or the dialog itself) posts to the dialog, to be
// handled on its own thread: the choosers' and the adjust dialog's
// WM_USER+201.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <cstdint>

namespace canvora::host::ui {

inline const QEvent::Type kWordEvent = static_cast<QEvent::Type>(QEvent::User + 201);

class WordEvent : public QEvent {
public:
    explicit WordEvent(std::intptr_t w) : QEvent(kWordEvent), word(w) {}
    const std::intptr_t word;
};

// Queues word for receiver; safe from any thread.
inline void PostWord(QObject* receiver, std::intptr_t word) {
    QCoreApplication::postEvent(receiver, new WordEvent(word));
}

}  // namespace canvora::host::ui
