// The main frame's status bar: five panes (messages, painter, picture size,
// zoom, selection), whose widths follow the design's sizing texts, and a
// progress bar painted over the first pane while a percentage above 0 is set.
#pragma once

#include <QColor>
#include <QLabel>
#include <QStatusBar>
#include <array>

namespace canvora::launcher::ui {

// Pane 0: the message text, or the progress bar over it.
class ProgressPane : public QLabel {
    Q_OBJECT
public:
    explicit ProgressPane(QWidget* parent = nullptr);
    void SetPercent(int percent) { percent_ = percent; }
    int Percent() const { return percent_; }
    // Whether the bar is painted, and in which colour.
    void SetBar(bool shown, const QColor& colour) {
        barShown_ = shown;
        colour_ = colour;
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int percent_ = 0;
    bool barShown_ = false;
    QColor colour_{255, 0, 0};
};

class ProgressStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kMessagePane = 0;

    explicit ProgressStatusBar(QWidget* parent = nullptr);

    // Pane 0 to 4; the text shows at once, also while the program is busy.
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    // The pane the bar is painted over (-1: none) and its colour.
    void SetProgressPane(int pane, const QColor& colour);
    // Held to 0..100 and painted at once; 0 shows the pane's text again.
    void SetPercent(int percent);
    int Percent() const;

private:
    std::array<QLabel*, 5> panes_{};
    ProgressPane* messagePane_ = nullptr;
    int progressPane_ = -1;
};

}  // namespace canvora::launcher::ui
