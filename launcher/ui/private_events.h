// KaLaunch's private window messages as Qt events posted to the main frame:
// the text bar changed (0x5F6), close a document that failed (0x5F7), and a
// right click on the MDI client's background (0x7E7); and, to the
// application, the end of a scan.
#pragma once

#include <QEvent>
#include <QPoint>

#include <utility>

#include "launcher/core/image_document.h"
#include "launcher/core/scan_session.h"

namespace canvora::launcher::ui {

inline const QEvent::Type kTextBarChangedEvent = static_cast<QEvent::Type>(QEvent::User + 0x5F6);
inline const QEvent::Type kCloseInvalidDocumentEvent = static_cast<QEvent::Type>(QEvent::User + 0x5F7);
inline const QEvent::Type kGroundContextMenuEvent = static_cast<QEvent::Type>(QEvent::User + 0x7E7);
// A scan ended on the scanning worker (posted to the application).
inline const QEvent::Type kScanEndedEvent = static_cast<QEvent::Type>(QEvent::User + 0x800);

// Names the document it is about: by the time it arrives another document may
// be active, and this one may be gone.
class CloseInvalidDocument : public QEvent {
public:
    explicit CloseInvalidDocument(DocumentId id) : QEvent(kCloseInvalidDocumentEvent), document(id) {}
    const DocumentId document;
};

// The scan's result and the scanning session it belongs to: a session closed
// since then is not closed again by its late failure.
class ScanEnded : public QEvent {
public:
    ScanEnded(int sessionNumber, ScanResult scanResult)
        : QEvent(kScanEndedEvent), session(sessionNumber), result(std::move(scanResult)) {}
    const int session;
    ScanResult result;
};

class GroundContextMenu : public QEvent {
public:
    GroundContextMenu(Qt::KeyboardModifiers keys, QPoint globalPoint)
        : QEvent(kGroundContextMenuEvent), modifiers(keys), point(globalPoint) {}
    const Qt::KeyboardModifiers modifiers;
    const QPoint point;  // screen coordinates
};

}  // namespace canvora::launcher::ui
