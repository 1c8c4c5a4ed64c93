// The application's batch as KaLaunch's windows carry it out: the job list
// the batch dialog hands over, the runner's steps from a zero-interval
// timer that turns only while a batch runs (one step per turn, none while a
// painting or a modal dialog runs), and the runner's host: opening, painting,
// saving and closing the job's own document, the title, icon and tiling.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "launcher/core/batch_runner.h"

namespace canvora::launcher::ui {

class LaunchApplication;

class BatchRun : public QObject, public BatchRunnerHost {
    Q_OBJECT
public:
    explicit BatchRun(LaunchApplication& app);
    ~BatchRun() override;

    // Takes queue's jobs and options and starts them (nothing for no job).
    void Start(const BatchQueue& queue);
    bool Running() const { return queue_.running != 0; }
    bool InBackground() const { return Running() && queue_.runInBackground; }
    const BatchQueue& Queue() const { return queue_; }
    // The job of the painting the runner starts; null between paintings.
    const BatchPainting* CurrentPainting() const { return painting_; }
    // The main window's size changed (restored from minimised, say).
    void MainWindowResized();
    // The main window's title while a job runs; empty otherwise.
    const QString& Title() const { return title_; }

    // BatchRunnerHost.
    std::optional<DocumentId> OpenJobFile(const std::string& path) override;
    bool DocumentOpen(DocumentId document) const override;
    int PaintJob(DocumentId document, int painter, const BatchPainting& painting) override;
    std::string PainterName(int painter) const override;
    bool AskResume() override;
    bool SaveJobDocument(DocumentId document, const std::string& path) override;
    void CloseJobDocument(DocumentId document) override;
    bool FileExists(const std::string& path) const override;
    void ShowJobTitle(const std::string& title) override;
    void ShowBusyIcon(bool busy) override;
    void Minimize() override;
    void ClearStatus() override;
    void Tile() override;
    void Beep() override;

private:
    void OnIdle();

    LaunchApplication& app_;
    BatchQueue queue_;
    BatchRunner runner_;
    QTimer idle_;
    const BatchPainting* painting_ = nullptr;
    QString title_;
};

}  // namespace canvora::launcher::ui
