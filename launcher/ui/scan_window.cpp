/*
 * Shows the scanner's choices and passes the user's picks to the session. Each pick is followed by
 * a refill from the session, so the lists follow what the device then offers. Starting a scan
 * greys the controls; they come back when the start fails or when the application calls ScanEnded.
 * Every way of closing leads through closeEvent, which runs the closing callback once. The session
 * is held by reference and must outlive the window.
 */
#include "launcher/ui/scan_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/core/launch_strings.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

ScanWindow::ScanWindow(QWidget* parent, ScanSession& session, std::function<bool()> scan, std::function<void()> closed)
    : QDialog(parent), session_(session), scan_(std::move(scan)), closed_(std::move(closed)) {
    setWindowTitle(TableText(strings::kScanTitle));
    setModal(false);
    auto* form = new QFormLayout;
    modeLabel_ = new QLabel(TableText(strings::kScanMode));
    mode_ = new QComboBox;
    form->addRow(modeLabel_, mode_);
    resolutionLabel_ = new QLabel(TableText(strings::kScanResolution));
    resolution_ = new QComboBox;
    form->addRow(resolutionLabel_, resolution_);
    progress_ = new QLabel;
    scanButton_ = new QPushButton(TableText(strings::kScanButton));
    scanButton_->setDefault(true);
    closeButton_ = new QPushButton(TableText(strings::kScanClose));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(scanButton_);
    buttons->addWidget(closeButton_);
    // Widgets made without a parent above become children of the window once their layouts are
    // installed, and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(scanButton_, &QPushButton::clicked, this, [this] { Guarded([&] { StartScan(); }); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { Guarded([&] { close(); }); });
    connect(mode_, &QComboBox::activated, this, [this] { Guarded([&] { ModeChosen(); }); });
    connect(resolution_, &QComboBox::activated, this, [this] { Guarded([&] { ResolutionChosen(); }); });
    Refill();
}

// Replaces both lists from one reading of the session's choices, so lists and selections agree.
// filling_ makes the two choice handlers ignore changes made meanwhile.
void ScanWindow::Refill() {
    filling_ = true;
    const ScanChoices choices = session_.Choices();
    mode_->clear();
    for (const std::string& mode : choices.modes) mode_->addItem(ToQString(mode));
    // A current mode missing from the list gives index -1, which leaves nothing selected;
    // ModeChosen ignores that index.
    mode_->setCurrentIndex(mode_->findText(ToQString(choices.mode)));
    resolution_->clear();
    // The number is stored beside the translated label, so ResolutionChosen reads it back without
    // parsing text.
    for (const int dpi : choices.resolutions) resolution_->addItem(TableText(strings::kScanDpi, {dpi}), dpi);
    resolution_->setCurrentIndex(resolution_->findData(choices.resolution));
    // A device without the option shows no row for it.
    modeLabel_->setVisible(!choices.modes.empty());
    mode_->setVisible(!choices.modes.empty());
    resolutionLabel_->setVisible(!choices.resolutions.empty());
    resolution_->setVisible(!choices.resolutions.empty());
    filling_ = false;
}

void ScanWindow::SetScanning(bool scanning) {
    // Close is left enabled, so the session can be ended while a scan runs.
    mode_->setEnabled(!scanning);
    resolution_->setEnabled(!scanning);
    scanButton_->setEnabled(!scanning);
    progress_->setText(scanning ? TableText(strings::kScanRunning) : QString());
}

void ScanWindow::StartScan() {
    if (session_.Scanning()) return;
    SetScanning(true);
    // A missing callback counts as a failed start. After a successful one the controls stay grey
    // until ScanEnded.
    if (!scan_ || !scan_()) SetScanning(false);
}

void ScanWindow::ScanEnded() {
    SetScanning(false);
    // Scan had the focus before it was greyed; Enter scans again.
    scanButton_->setFocus();
    Refill();
}

void ScanWindow::ModeChosen() {
    if (filling_ || mode_->currentIndex() < 0) return;
    session_.SetMode(ToStdString(mode_->currentText()));
    // A mode may change what else the device offers.
    Refill();
}

void ScanWindow::ResolutionChosen() {
    if (filling_ || resolution_->currentIndex() < 0) return;
    // The refill then shows the resolution the session reports, which need not be the one asked
    // for.
    session_.SetResolution(resolution_->currentData().toInt());
    Refill();
}

// Going through close() makes Escape run closeEvent, and with it the callback.
void ScanWindow::reject() { close(); }

void ScanWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    Guarded([&] {
        // The callback is emptied before it is called, so a second close, even one from inside the
        // callback, doesn't end the session twice.
        if (closed_) std::exchange(closed_, nullptr)();
    });
}

// Rows are added in the order of devices, so the row chosen is the index into that vector.
int ChooseScanner(QWidget* parent, const std::vector<platform::SaneDevice>& devices) {
    if (devices.empty()) {
        ShowMessageId(strings::kNoScanners);
        return -1;
    }
    QDialog dialog(parent);
    dialog.setWindowTitle(TableText(strings::kSelectSourceTitle));
    auto* list = new QListWidget;
    for (const platform::SaneDevice& device : devices) {
        const std::string label = device.vendor + " " + device.model + "  (" + device.name + ")";
        list->addItem(ToQString(label));
    }
    // The first device is preselected, so OK without a click answers 0.
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(420, 240);
    return dialog.exec() == QDialog::Accepted ? list->currentRow() : -1;
}

}  // namespace canvora::launcher::ui
