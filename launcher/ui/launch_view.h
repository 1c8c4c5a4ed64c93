// The view of one picture document in its MDI child window: the picture in
// Full mode (the whole picture fitted to the window, drawn from a reduced
// copy when shown smaller) or Actual mode (one picture pixel per logical
// pixel, with scroll bars), the selection frame and a pending paste or text
// overlay, and the fitting of its window to the picture.
//
// Where things go is decided by view_layout.h; this widget measures, calls
// those rules and paints. High-DPI screens: Actual mode maps a picture pixel
// to a logical pixel; the Full-mode copy is made at device pixels, so a
// reduced picture is never scaled twice.
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <memory>
#include <optional>

#include "imaging/image.h"
#include "launcher/core/image_document.h"
#include "launcher/core/selection_band.h"
#include "launcher/core/text_stamp.h"
#include "launcher/core/view_layout.h"

class QMdiSubWindow;

namespace canvora::launcher::ui {

class ViewHost;

class LaunchView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // What an overlay is, the view's overlay mode.
    enum OverlayMode { kNoOverlay = 0, kPastePending = 1, kTextPending = 2 };

    LaunchView(ImageDocument& document, ViewHost& host, QWidget* parent = nullptr);
    ~LaunchView() override;

    ImageDocument& Document() { return document_; }
    bool IsFull() const { return full_; }
    // 100 in Actual mode; in Full mode the scale of the last status update.
    double Zoom() const { return zoom_; }
    // Where the picture lies in the client area, as the rules place it now.
    LayoutRect Displayed() const;

    // Once the window is shown: as large as the MDI client, then fitted.
    void OnInitialUpdate();
    // The document's picture changed: the copy is made again and, when the
    // size changed, the window keeps its zoom and is fitted again.
    void OnUpdate();
    void OnViewActualSize();
    void OnViewFull();
    // The toolbar's zoom button: Full to Actual, otherwise to Full.
    void OnViewToggleZoom();
    // Fits the child window to the picture (Ctrl+Space, the first update,
    // after a size change, Cascade).
    void FitWindow();
    // After the picture's size changed in Full mode: the window shows it at percent.
    void KeepZoom(double percent);
    // The Tile arrangement: the frame restored, given normal, then Full mode.
    void SetFramePlacement(const QRect& normal);
    // Cascade: the frame restored, then fitted.
    void RestoreAndFit();

    // The pasted picture or rendered text over the selection until it is
    // confirmed; mode kNoOverlay drops it.
    void SetOverlay(std::unique_ptr<Image> overlay, OverlayMode mode);
    OverlayMode Overlay() const { return overlayMode_; }
    const Image* OverlayPicture() const { return overlay_.get(); }
    // Text: a text overlay over the selection (a pending paste is dropped);
    // nothing while one is pending.
    void OnEditText();
    // Draws the text bar's text again over the picture under the selection:
    // when the selection's size or corner changed since this view last drew
    // it, or when forced (the text bar's settings changed).
    void RenderTextOverlay(bool force);
    // What the pointer was last over (HitType), and the band while a
    // Shift-drag draws one.
    int Hit() const { return hit_; }
    const std::optional<BandDrag>& Dragged() const { return band_; }

    // The pop-up menu at a screen point: the painters, each painting
    // straight with itself; over a pending overlay, Confirm and Cancel.
    void OpenContextMenu(const QPoint& globalPoint);

    // The editing commands. Those that change pixels keep the picture as it
    // was for Undo, check the result and mark the document modified.
    void OnEditSelectAll();
    // The selection to the clipboard as an image.
    void OnEditCopy();
    // The clipboard's image as an overlay at the visible corner, until
    // Confirm stretches it into the selection or Cancel drops it. An empty,
    // unreadable or oversized clipboard image does nothing.
    void OnEditPaste();
    void OnOverlayConfirm();
    void OnOverlayCancel();
    // A pending overlay goes; otherwise the picture and the undo picture
    // change places, so a second Undo redoes.
    void OnEditUndo();
    // The picture cropped to the selection, which becomes all of it.
    void OnEditTrim();
    // kind: 0 anticlockwise, 1 clockwise, 2 half a turn, 3 flip vertically,
    // 4 flip horizontally; the selection turns with the picture.
    void Rotate(int kind);
    // Resamples the picture (and its selection alike) to width x height.
    void ResizePicture(int width, int height);

    // The paint commands. Paint: through the painting host. Direct Paint:
    // the current painter, unless a batch runs. A painter entry makes its
    // painter current (whatever follows) and paints directly. Profile: the
    // painter chooser, then a direct painting when it ended with Paint.
    int Paint(int painter);
    void OnPaintHost();
    void OnPaintDirect();
    void OnPaintPainter(int index);
    void OnPaintProfile();
    // A painting ended with a new picture: the view shows it and its status.
    void ShowPainted();
    // While a painting works on the picture the view shows what it showed
    // when the painting began, and never reads the picture the module is
    // writing.
    void FreezePicture(bool frozen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The pattern every pixel-changing command follows around change, which
    // says whether it changed the picture.
    template <typename Change>
    void ChangePicture(Change change);
    QMdiSubWindow* Frame() const;
    QSize MdiClientSize() const;
    void RestoreFrame();
    // The frame grown or shrunk so the view's client (without scroll bars)
    // becomes extent; with shrinkOnly only where it is larger.
    void ResizeParentToFit(PictureSize extent, bool shrinkOnly);
    int ScrollBarThickness() const;
    void UpdateScrollRanges();
    void UpdateStatus();
    // The reduced copy at least size large, refilled when the picture changed;
    // null when the picture cannot be reduced into it.
    Image* EnsurePreview(PictureSize size);
    void PaintPicture(QPainter& painter);
    void PaintSelection(QPainter& painter, const LayoutRect& picture, int cw, int ch);
    int PictureWidth() const;
    int PictureHeight() const;
    // A viewport point in picture pixels (nothing in a window too small to map).
    std::optional<PicturePoint> ToPicture(const QPoint& client) const;
    // The hit at a viewport point, with its cursor and status.
    void HitTestAt(const QPoint& client, Qt::KeyboardModifiers keys);
    void PaintBand(QPainter& painter, const Band& band);

    ImageDocument& document_;
    ViewHost& host_;
    bool full_ = true;
    bool previewDirty_ = true;
    Image preview_{VMEM_VIRTUAL};
    double zoom_ = 100.0;
    QPoint rememberedScroll_{-1, -1};
    QSize rememberedViewSize_;
    std::unique_ptr<Image> overlay_;
    OverlayMode overlayMode_ = kNoOverlay;
    TextCorner textCorner_;  // where this view last drew its text
    PictureSize lastSize_;
    QPixmap frozen_;
    int hit_ = kHitNothing;
    bool buttonDown_ = false;
    std::optional<BandDrag> band_;
    // Drag-scrolling: the press point and the scroll position then.
    std::optional<QPoint> scrollPress_;
    QPoint scrollStart_;
};

}  // namespace canvora::launcher::ui
