// The scan window: the open scanner's mode and resolution (each only when
// the device offers it), Scan and Close. It stays open after each scan, for
// the next; Close (its button, its close box or Escape) ends the scanning
// session. The scan itself runs on the session's worker; the window only
// asks for it and waits for the application to say it ended.
#pragma once

#include <QDialog>
#include <functional>

#include "launcher/core/scan_session.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace canvora::launcher::ui {

class ScanWindow : public QDialog {
    Q_OBJECT
public:
    // scan starts a scan (true when it started); closed ends the session.
    ScanWindow(QWidget* parent, ScanSession& session, std::function<bool()> scan, std::function<void()> closed);

    QComboBox* ModeBox() const { return mode_; }
    QComboBox* ResolutionBox() const { return resolution_; }
    QPushButton* ScanButton() const { return scanButton_; }
    QPushButton* CloseButton() const { return closeButton_; }

    // A scan has ended: the controls come back, with the device's choices.
    void ScanEnded();
    // Enter does not close the window; Escape closes it as Close does.
    void accept() override {}
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Refill();
    void SetScanning(bool scanning);
    void StartScan();
    void ModeChosen();
    void ResolutionChosen();

    ScanSession& session_;
    std::function<bool()> scan_;
    std::function<void()> closed_;
    QLabel* modeLabel_;
    QComboBox* mode_;
    QLabel* resolutionLabel_;
    QComboBox* resolution_;
    QLabel* progress_;
    QPushButton* scanButton_;
    QPushButton* closeButton_;
    bool filling_ = false;
};

// Select Source's list of devices: the index chosen, or -1 when cancelled
// (or there is none, after saying so).
int ChooseScanner(QWidget* parent, const std::vector<platform::SaneDevice>& devices);

}  // namespace canvora::launcher::ui
