// The MDI child window of one document: it owns the document and holds its
// view, and closes only when the document agrees (its changes saved or
// discarded).
#pragma once

#include <QMdiSubWindow>
#include <memory>

#include "launcher/core/image_document.h"

namespace canvora::launcher::ui {

class LaunchView;
class ViewHost;

class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    ChildFrame(std::unique_ptr<ImageDocument> document, ViewHost& host, QWidget* parent = nullptr);
    ~ChildFrame() override;

    ImageDocument& Document() { return *document_; }
    LaunchView& View() { return *view_; }
    // Closes without asking (an invalid document, Discard All).
    void CloseDiscarding();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<ImageDocument> document_;
    LaunchView* view_;
    bool discarding_ = false;
};

}  // namespace canvora::launcher::ui
