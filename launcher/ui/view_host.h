// What an image view asks of the application around it.
#pragma once

#include <string>

namespace canvora::support {
class PainterRegistry;
}

namespace canvora::launcher {
struct LaunchSettings;
}

namespace canvora::launcher::ui {

class LaunchView;

class ViewHost {
public:
    virtual ~ViewHost() = default;
    // The document windows were last tiled (Window > Tile): fitting leaves
    // the frame's size alone and a fresh window renews the tiling.
    virtual bool Tiled() const = 0;
    // A batch paints in the background: new views start in Actual mode.
    virtual bool BatchInBackground() const = 0;
    virtual bool BatchRunning() const = 0;
    // Runs the Tile command once the current handler has ended.
    virtual void PostTile() = 0;
    virtual void SetBusy(bool busy, int stringId) = 0;
    // The view's mode as the [VIEW] ZOOMED setting (1 Full, 0 Actual).
    virtual void SetViewZoomed(bool full) = 0;
    // The view's picture, zoom or selection changed: the status bar follows
    // when it is the active view.
    virtual void ViewStatusChanged(LaunchView& view) = 0;
    // The active view, whose panes and cursors show.
    virtual bool IsActiveView(const LaunchView& view) const = 0;
    // Pane 4 while a band is drawn.
    virtual void ShowBandText(const std::string& text) = 0;
    // The size of the last band ([SELECTION] SIZEX, SIZEY).
    virtual void RememberedSelection(int& width, int& height) const = 0;
    virtual void SetRememberedSelection(int width, int height) = 0;

    // The painters of the menus and the current painter (Direct Paint's).
    virtual const support::PainterRegistry& Painters() const = 0;
    virtual int CurrentPainter() const = 0;
    virtual void SetCurrentPainter(int index) = 0;
    // Paints the view's picture with a painter of the registry or, with -1,
    // through the painting host; what the painting returned (1 painted),
    // 0 when it was refused (another painting runs).
    virtual int Paint(LaunchView& view, int painter) = 0;
    // The Profile dialog over the view: true when it ended with Paint.
    virtual bool ChoosePainter(LaunchView& view) = 0;
    // The text bar's message, font, colour and effects.
    virtual const LaunchSettings& TextSettings() const = 0;
};

// The busy state for a scope, ended also when a failure leaves it.
class BusyScope {
public:
    BusyScope(ViewHost& host, int stringId) : host_(host) { host_.SetBusy(true, stringId); }
    ~BusyScope() { host_.SetBusy(false, 0); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ViewHost& host_;
};

}  // namespace canvora::launcher::ui
