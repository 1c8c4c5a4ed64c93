// What an image view asks of the application around it.
#pragma once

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
    // Runs the Tile command once the current handler has ended.
    virtual void PostTile() = 0;
    virtual void SetBusy(bool busy, int stringId) = 0;
    // The view's mode as the [VIEW] ZOOMED setting (1 Full, 0 Actual).
    virtual void SetViewZoomed(bool full) = 0;
    // The view's picture, zoom or selection changed: the status bar follows
    // when it is the active view.
    virtual void ViewStatusChanged(LaunchView& view) = 0;
};

}  // namespace canvora::launcher::ui
