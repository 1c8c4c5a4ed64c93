/*
 * Draws a document's picture in an MDI child window, stretched into the client (Full) or pixel for
 * pixel behind scroll bars (Actual), and turns mouse and menu input into selections, edits and
 * paintings. Edits run through ChangePicture, while paintings are handed to the host. A paste or
 * text stays above the picture as a pending overlay until it is confirmed or cancelled.
 * UpdateStatus closes most changes: it refreshes the text overlay, then the zoom, then tells the
 * host. Painting in Full mode may draw from a cached preview, which previewDirty_ marks for
 * rebuilding after the pixels change.
 */
#include "launcher/ui/launch_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "imaging/operations/image_resize.h"
#include "imaging/operations/image_rotate.h"
#include "imaging/operations/image_trim.h"
#include "imaging/qt/image_draw.h"
#include "imaging/scale/image_scale.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/painter_menu.h"
#include "launcher/core/command_table.h"
#include "launcher/core/image_limits.h"
#include "launcher/core/painting_script.h"
#include "launcher/core/paste_placement.h"
#include "launcher/core/status_panes.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/picture_images.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"
#include "launcher/ui/text_render.h"
#include "launcher/ui/view_cursors.h"
#include "launcher/ui/view_host.h"

namespace canvora::launcher::ui {

namespace {

// Built from corner and size, because QRect's two-point constructor counts the right and bottom
// pixels in and would come out one pixel larger.
QRect ToQRect(const LayoutRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

LaunchView::LaunchView(ImageDocument& document, ViewHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), host_(host) {
    setFrameShape(QFrame::NoFrame);
    // Every pixel of the client is painted: the picture or the button face.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

LaunchView::~LaunchView() {
    preview_.Clear();
    overlay_.reset();
}

// An invalid picture counts as 0 wide, and PictureHeight does the same, so the layout code gets an
// empty picture instead of leftover measures.
int LaunchView::PictureWidth() const {
    const Image& picture = document_.CurrentImage();
    return picture.valid ? picture.width : 0;
}

int LaunchView::PictureHeight() const {
    const Image& picture = document_.CurrentImage();
    return picture.valid ? picture.height : 0;
}

// Null when the parent is no MDI child window, or there is no parent, so callers have to check it.
QMdiSubWindow* LaunchView::Frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// Without a frame or an area this is QSize(), which is -1 by -1 and not 0 by 0.
QSize LaunchView::MdiClientSize() const {
    QMdiSubWindow* frame = Frame();
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    return area ? area->viewport()->size() : QSize();
}

// FitWindow, KeepZoom and SetFramePlacement call this before they set a size, so that the size
// goes to the normal window and not to a maximised one.
void LaunchView::RestoreFrame() {
    if (QMdiSubWindow* frame = Frame(); frame && frame->isMaximized()) frame->showNormal();
}

// The picture's place in viewport coordinates for the current mode; the zoom, the hit test and the
// band in Full mode are all worked out from it.
LayoutRect LaunchView::Displayed() const {
    const int w = PictureWidth(), h = PictureHeight();
    const QSize client = viewport()->size();
    if (full_) return LayOutFull(w, h, client.width(), client.height()).displayed;
    return LayOutActual(w, h, client.width(), client.height(), horizontalScrollBar()->value(),
                        verticalScrollBar()->value())
        .displayed;
}

void LaunchView::OnInitialUpdate() {
    // As large as the MDI client, held inside it from the cascaded corner.
    if (QMdiSubWindow* frame = Frame()) {
        const QSize mdi = MdiClientSize();
        // With an MDI client of 800 by 600 and the frame at (30, 30) this gives 770 by 570. A
        // frame left of or above the client counts as being at 0, and the minimum size hint is the
        // floor when little room is left.
        frame->resize(std::max(frame->minimumSizeHint().width(), mdi.width() - std::max(0, frame->x())),
                      std::max(frame->minimumSizeHint().height(), mdi.height() - std::max(0, frame->y())));
    }
    // Recorded now so that a later OnUpdate refits the window only when the picture's size has
    // really changed.
    lastSize_ = {document_.Width(), document_.Height()};
    previewDirty_ = true;
    overlayMode_ = kNoOverlay;
    // A scroll bar here starts at 0, so -1 cannot be a real position: it stands until OnViewFull
    // has stored one.
    rememberedScroll_ = {-1, -1};
    // A batch painting in the background keeps its windows cheap to paint.
    full_ = !host_.BatchInBackground();
    FitWindow();
    if (document_.Invalid()) {
        if (QMdiSubWindow* frame = Frame()) frame->hide();
    }
    // FitWindow leaves the frame's size alone while the windows are tiled, so the host has to make
    // room for the new one.
    if (host_.Tiled()) host_.PostTile();
}

// Changed pixels need only a fresh preview and a repaint; a changed size refits the window as
// well.
void LaunchView::OnUpdate() {
    previewDirty_ = true;
    const PictureSize size{document_.Width(), document_.Height()};
    if (!(size == lastSize_)) {
        lastSize_ = size;
        const BusyScope busy(host_, strings::kProcessing);
        // zoom_ still holds the percentage from before the change. This must come ahead of
        // FitWindow, whose UpdateStatus works out a new one.
        if (full_) KeepZoom(zoom_);
        FitWindow();
    }
    viewport()->update();
}

void LaunchView::OnViewActualSize() {
    if (!full_) return;
    full_ = false;
    host_.SetViewZoomed(false);
    // full_ has to be false by now, or the ranges would stay 0, and the ranges have to be set
    // before the values below, because a scroll bar clamps its value to its range.
    UpdateScrollRanges();
    const QSize view = size();
    const std::optional<PictureSize> back =
        ReturnScroll({rememberedScroll_.x(), rememberedScroll_.y()}, PictureWidth(), PictureHeight(),
                     {view.width(), view.height()}, {rememberedViewSize_.width(), rememberedViewSize_.height()});
    // A PictureSize carries the scroll position here: width is the horizontal offset, height the
    // vertical one. Without a result the bars stay where they are.
    if (back) {
        horizontalScrollBar()->setValue(back->width);
        verticalScrollBar()->setValue(back->height);
    }
    viewport()->update();
    UpdateStatus();
}

void LaunchView::OnViewFull() {
    if (full_) return;
    full_ = true;
    host_.SetViewZoomed(true);
    // Read before UpdateScrollRanges, which sets both ranges to 0 in Full mode and so pulls the
    // positions to 0. OnViewActualSize uses the pair to find its way back.
    rememberedScroll_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    rememberedViewSize_ = size();
    UpdateScrollRanges();
    viewport()->update();
    UpdateStatus();
}

void LaunchView::OnViewToggleZoom() {
    if (full_)
        OnViewActualSize();
    else
        OnViewFull();
}

void LaunchView::ResizeParentToFit(PictureSize extent, bool shrinkOnly) {
    QMdiSubWindow* frame = Frame();
    if (!frame) return;
    // The client as if there were no scroll bars: the whole view widget.
    const PictureSize client{width(), height()};
    const PictureSize fitted = ResizeClientToFit(client, extent, shrinkOnly);
    // The frame changes by as much as the client does, which leaves its borders and title bar as
    // they are. A frame of 416 by 338 around a client of 400 by 300, fitted to 500 by 400, becomes
    // 516 by 438.
    frame->resize(frame->width() + fitted.width - client.width, frame->height() + fitted.height - client.height);
}

// Sizes the frame for the current mode, then brings scroll ranges, picture and status up to date.
// While the windows are tiled the size is left alone and only that second part has an effect,
// though a maximised frame is still restored.
void LaunchView::FitWindow() {
    const int w = document_.Width(), h = document_.Height();
    if (w <= 0 || h <= 0) return;
    QMdiSubWindow* frame = Frame();
    const QSize mdi = MdiClientSize();
    RestoreFrame();
    if (full_) {
        if (width() <= 0 || height() <= 0) return;
        const PictureSize fit = FullFitSize(w, h, mdi.width(), mdi.height(), width(), height());
        // When the wanted client is larger than the MDI client in either direction, the window may
        // only shrink. An MDI client of 800 by 600 and a fit of 900 by 500 is such a case.
        if (!host_.Tiled()) ResizeParentToFit(fit, mdi.width() < fit.width || mdi.height() < fit.height);
    } else if (!host_.Tiled() && frame) {
        if (w > mdi.width() || h > mdi.height()) {
            // What the frame adds around the view. The callback below takes it and the scroll bars
            // off a proposed frame size to tell which client would remain.
            const PictureSize decoration{frame->width() - width(), frame->height() - height()};
            const int bar = ScrollBarThickness();
            const PictureSize outer =
                ActualFrameSize(w, h, mdi.width(), mdi.height(), [&](PictureSize frameSize) {
                    return ScrollViewClient(frameSize, decoration, bar, {w, h});
                });
            frame->resize(outer.width, outer.height);
        } else {
            ResizeParentToFit({w, h}, false);
        }
    }
    // Comes after the resizing, because the ranges are computed from the view's width and height.
    UpdateScrollRanges();
    viewport()->update();
    UpdateStatus();
}

// Resizes the window so that the picture shows at percent; in Actual mode it does no more than
// restore a maximised frame. UpdateStatus then measures the zoom again, so zoom_ ends as what the
// window really shows, which can differ from percent when the frame could not take the wanted
// size.
void LaunchView::KeepZoom(double percent) {
    RestoreFrame();
    if (!full_) return;
    zoom_ = percent;
    const PictureSize extent = KeepZoomSize(document_.Width(), document_.Height(), percent);
    const QSize mdi = MdiClientSize();
    if (!host_.Tiled()) ResizeParentToFit(extent, mdi.width() < extent.width || mdi.height() < extent.height);
    UpdateStatus();
}

void LaunchView::SetFramePlacement(const QRect& normal) {
    RestoreFrame();
    if (QMdiSubWindow* frame = Frame()) frame->setGeometry(normal);
    OnViewFull();
}

void LaunchView::RestoreAndFit() {
    RestoreFrame();
    FitWindow();
}

// Takes ownership of overlay and replaces a pending one. A null overlay also ends in kNoOverlay,
// so a mode other than kNoOverlay always comes with an image.
void LaunchView::SetOverlay(std::unique_ptr<Image> overlay, OverlayMode mode) {
    overlay_ = mode == kNoOverlay ? nullptr : std::move(overlay);
    overlayMode_ = overlay_ ? mode : kNoOverlay;
    viewport()->update();
}

void LaunchView::OpenContextMenu(const QPoint& globalPoint) {
    // The window is made active first, so that the menu belongs to the window the user sees in
    // front.
    if (QMdiSubWindow* frame = Frame()) {
        if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    }
    QMenu menu(this);
    // A pending overlay has to be settled first: the menu then offers just confirm and cancel, and
    // no painter.
    if (overlayMode_ != kNoOverlay) {
        const QAction* confirm =
            menu.addAction(ToQString(SplitMenuText(FindCommand(commands::kOverlayConfirm)->text).label));
        menu.addAction(ToQString(SplitMenuText(FindCommand(commands::kOverlayCancel)->text).label));
        const QAction* chosen = menu.exec(globalPoint);
        if (!chosen) return;
        if (chosen == confirm)
            OnOverlayConfirm();
        else
            OnOverlayCancel();
        return;
    }
    for (const MenuItem& item : BuildPainterMenu(FreshPainterMenu(), host_.Painters(), host_.CurrentPainter())) {
        QAction* action = menu.addAction(ToQString(item.text));
        // The command travels in the action's data, and PainterOfCommand turns it back into a
        // painter's index after the choice. A negative result starts nothing.
        action->setData(item.command);
        // Must precede setChecked, which has no effect on an action that is not checkable.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
    if (menu.isEmpty()) return;
    const QAction* chosen = menu.exec(globalPoint);
    if (!chosen) return;
    const int painter = PainterOfCommand(chosen->data().toInt());
    if (painter >= 0) OnPaintPainter(painter);
}

// Runs an edit on the picture and its selection; change returns false when it failed. In that case
// the document is not marked as modified, and neither status nor viewport is refreshed here.
template <typename Change>
void LaunchView::ChangePicture(Change change) {
    const BusyScope busy(host_, strings::kProcessing);
    // A failed edit keeps the undo picture of the last one.
    if (!document_.Edit(change)) return;
    document_.SetModified();
    UpdateStatus();
    viewport()->update();
}

void LaunchView::OnEditSelectAll() {
    // Right and bottom are exclusive, so they equal the picture's width and height. A selection of
    // the whole picture is drawn without a frame.
    document_.Selection() = {0, 0, document_.Width(), document_.Height()};
    UpdateStatus();
    viewport()->update();
}

void LaunchView::OnEditCopy() {
    const BusyScope busy(host_, strings::kProcessing);
    // Takes the selected part of the document's own picture; a pending overlay is not in it. A
    // null image is reported as lack of memory, and the clipboard keeps what it had.
    const QImage copy = ToQImage(document_.CurrentImage(), document_.Selection());
    if (copy.isNull()) {
        ShowMessageId(strings::kInsufficientMemory);
        return;
    }
    QGuiApplication::clipboard()->setImage(copy);
}

void LaunchView::OnEditPaste() {
    const QImage pasted = QGuiApplication::clipboard()->image();
    // Nothing to place: the selection and the picture stay as they are.
    if (!ClipboardPictureUsable(pasted.width(), pasted.height())) return;
    const BusyScope busy(host_, strings::kProcessing);
    // Held locally until the placing has worked, so an early return below leaves the selection and
    // an overlay already pending untouched.
    auto overlay = std::make_unique<Image>(VMEM_SECTION);
    if (!FromQImage(pasted, *overlay)) return;
    const int w = PictureWidth(), h = PictureHeight();
    // Full mode shows the whole picture, so there is no offset; in Actual mode the paste is placed
    // with regard to the part scrolled into view.
    const int sx = full_ ? 0 : horizontalScrollBar()->value();
    const int sy = full_ ? 0 : verticalScrollBar()->value();
    const LayoutRect place = PasteSelection(overlay->width, overlay->height, sx, sy, w, h);
    if (place.IsEmpty()) return;
    document_.Selection() = {place.left, place.top, place.right, place.bottom};
    SetOverlay(std::move(overlay), kPastePending);
    UpdateStatus();
}

void LaunchView::OnOverlayConfirm() {
    if (overlayMode_ == kNoOverlay || !overlay_) return;
    ChangePicture([this](Image& picture, ImageRect& selection) {
        // The height turns the selection's rows over: in a picture 100 high, rows 10 to 30 from
        // the top become rows 70 to 90 from the bottom.
        const int h = picture.height;
        // The stretch works in stored rows, bottom-up.
        const ImageRect target{selection.left, h - selection.bottom, selection.right, h - selection.top};
        const ImageRect whole{0, 0, overlay_->width, overlay_->height};
        constexpr int kStretchFlags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;  // bicubic enlarging, masked reducing
        const bool stretched = IMAGE_Scale(&picture, overlay_.get(), &target, &whole, kStretchFlags, 0) != 0;
        // Dropped only after success, so that a failed stretch leaves the overlay pending and it
        // can be confirmed again.
        if (stretched) SetOverlay(nullptr, kNoOverlay);
        return stretched;
    });
}

// The picture was never touched by the overlay, so dropping it is enough. The selection stays
// where it is.
void LaunchView::OnOverlayCancel() {
    SetOverlay(nullptr, kNoOverlay);
    UpdateStatus();
}

void LaunchView::OnEditUndo() {
    // With an overlay pending, Undo takes back just that overlay and leaves the document's undo
    // picture for the next call.
    if (overlayMode_ != kNoOverlay) {
        OnOverlayCancel();
        return;
    }
    const BusyScope busy(host_, strings::kProcessing);
    document_.Undo();
    // Going back is a change too: the picture may now differ from the saved file.
    document_.SetModified();
    UpdateStatus();
    viewport()->update();
}

void LaunchView::OnEditTrim() {
    // The selection goes in by address, here as in Rotate and ResizePicture, so that the operation
    // can fit it to the changed picture.
    ChangePicture([](Image& picture, ImageRect& selection) { return IMAGE_Trim(&picture, &selection, 1) != 0; });
}

void LaunchView::Rotate(int kind) {
    ChangePicture([kind](Image& picture, ImageRect& selection) {
        return IMAGE_Rotate(&picture, kind, &selection) != 0;
    });
}

void LaunchView::ResizePicture(int width, int height) {
    ChangePicture([width, height](Image& picture, ImageRect& selection) {
        constexpr int kResizeFlags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;  // bicubic enlarging, masked reducing
        return IMAGE_Resize(&picture, width, height, &selection, kResizeFlags, 0) != 0;
    });
}

int LaunchView::Paint(int painter) { return host_.Paint(*this, painter); }

void LaunchView::OnPaintHost() { Paint(kHostRoute); }

void LaunchView::OnPaintDirect() {
    // A batch starts its own paintings.
    if (host_.BatchRunning()) return;
    Paint(host_.CurrentPainter());
}

// The index goes to the host first, because OnPaintDirect asks the host for the current painter.
// While a batch runs the choice is still passed on, but no painting starts.
void LaunchView::OnPaintPainter(int index) {
    host_.SetCurrentPainter(index);
    UpdateStatus();
    OnPaintDirect();
}

void LaunchView::OnPaintProfile() {
    if (!host_.ChoosePainter(*this)) return;
    UpdateStatus();
    OnPaintDirect();
}

void LaunchView::ShowPainted() {
    // A painting can change pixels while size and depth stay the same, which EnsurePreview could
    // not notice by itself.
    previewDirty_ = true;
    UpdateStatus();
    viewport()->update();
}

void LaunchView::FreezePicture(bool frozen) {
    // The grab is taken before frozen_ changes. From then on paintEvent shows this pixmap and does
    // not read the document's picture, until a call with false empties it.
    frozen_ = frozen ? viewport()->grab() : QPixmap();
    viewport()->update();
}

// The room a bar takes from the client. Some styles draw the frame around the contents only and
// leave a gap before the bar: an extent of 16 and a spacing of 2 then make 18.
int LaunchView::ScrollBarThickness() const {
    int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this))
        thickness += style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, this);
    return thickness;
}

void LaunchView::UpdateScrollRanges() {
    const int w = PictureWidth(), h = PictureHeight();
    // The client the bars will leave, decided from the whole view: measured
    // with the bars as they are now, a bar would keep itself.
    const int frame = 2 * frameWidth();
    const PictureSize client = ScrollViewClient({width(), height()}, {frame, frame}, ScrollBarThickness(), {w, h});
    // Full mode stretches the picture over the client: nothing to scroll.
    const int rangeX = full_ ? 0 : std::max(0, w - client.width);
    const int rangeY = full_ ? 0 : std::max(0, h - client.height);
    // The range is the part of the picture that does not fit: 1000 columns over a client of 800
    // give 0 to 200, and at 200 the last column is at the right edge.
    horizontalScrollBar()->setRange(0, rangeX);
    verticalScrollBar()->setRange(0, rangeY);
    horizontalScrollBar()->setPageStep(std::max(1, client.width));
    verticalScrollBar()->setPageStep(std::max(1, client.height));
    // A tenth of the client for a step, but at least 1: a client 8 pixels wide would otherwise
    // give 0, and the arrows would not move.
    horizontalScrollBar()->setSingleStep(std::max(1, client.width / 10));
    verticalScrollBar()->setSingleStep(std::max(1, client.height / 10));
}

void LaunchView::OnEditText() {
    if (overlayMode_ == kTextPending) return;
    // The image starts without pixels; UpdateStatus below leads to RenderTextOverlay, which
    // creates it at the selection's size. A pending paste is replaced.
    SetOverlay(std::make_unique<Image>(VMEM_SECTION), kTextPending);
    UpdateStatus();
}

// Renders the pending text over a copy of the picture beneath the selection. It is skipped when
// nothing relevant has changed, unless force is set. That matters because UpdateStatus calls it
// even for plain mouse moves.
void LaunchView::RenderTextOverlay(bool force) {
    if (overlayMode_ != kTextPending || !overlay_) return;
    const ImageRect& s = document_.Selection();
    const int w = s.right - s.left, h = s.bottom - s.top;
    if (w < 1 || h < 1) return;
    // A selection moved without a change of size needs rendering as well, since other pixels lie
    // under it; that is why its corner is compared too.
    const bool sizeChanged = !overlay_->valid || overlay_->width != w || overlay_->height != h;
    if (!TextOverlayNeedsRender(sizeChanged, textCorner_, {s.left, s.top}, force)) return;
    const BusyScope busy(host_, strings::kProcessing);
    if (sizeChanged && !overlay_->Create(w, h, 24)) return;
    Image& picture = document_.CurrentImage();
    const ImageRect under{s.left, picture.height - s.bottom, s.right, picture.height - s.top};
    const ImageRect whole{0, 0, w, h};
    // The ground is copied afresh before the text is drawn, or earlier text would show through the
    // new one.
    if (!IMAGE_CopyRect(overlay_.get(), &picture, &whole, &under)) return;
    RenderText(*overlay_, host_.TextSettings());
    viewport()->update();
}

// The order matters: the overlay and zoom_ are brought up to date before the host is told that
// this view's status has changed.
void LaunchView::UpdateStatus() {
    RenderTextOverlay(false);
    const QSize client = viewport()->size();
    zoom_ = ZoomPercent(full_, Displayed(), PictureWidth(), PictureHeight(), client.width(), client.height());
    host_.ViewStatusChanged(*this);
}

// Returns the view's own reduced copy, or null when it could not be made. It is replaced only when
// too small or of another depth: a preview of 800 by 600 also serves a request for 640 by 480. If
// the scaling fails, previewDirty_ stays set and the next paint tries again.
Image* LaunchView::EnsurePreview(PictureSize size) {
    Image& picture = document_.CurrentImage();
    if (preview_.width < size.width || preview_.height < size.height ||
        preview_.bitsPerPixel != picture.bitsPerPixel) {
        if (!preview_.Create(size.width, size.height, picture.bitsPerPixel)) return nullptr;
        previewDirty_ = true;
    }
    if (previewDirty_) {
        if (!IMAGE_Scale(&preview_, &picture, nullptr, nullptr, 0, 0)) return nullptr;
        previewDirty_ = false;
    }
    return &preview_;
}

void LaunchView::paintEvent(QPaintEvent*) {
    GuardedQuietly([&] {
        QPainter painter(viewport());
        if (!frozen_.isNull()) {
            // The window may have grown since the grab, so the area the pixmap does not cover
            // needs a colour.
            painter.fillRect(viewport()->rect(), palette().color(QPalette::Button));
            painter.drawPixmap(0, 0, frozen_);
            return;
        }
        PaintPicture(painter);
        if (band_) PaintBand(painter, band_->band);
    });
}

void LaunchView::PaintPicture(QPainter& painter) {
    const QColor face = palette().color(QPalette::Button);
    Image& picture = document_.CurrentImage();
    const int cw = viewport()->width(), ch = viewport()->height();
    if (picture.valid && (picture.width < 1 || picture.height < 1)) return;
    if (!picture.valid || cw <= 0 || ch <= 0) {
        painter.fillRect(viewport()->rect(), face);
        return;
    }
    const int w = picture.width, h = picture.height;
    LayoutRect target;
    LayoutRect logicalPicture;
    Image* source = &picture;
    ImageRect sourceRect{0, 0, w, h};
    if (full_) {
        const FullLayout layout = LayOutFull(w, h, cw, ch);
        target = layout.displayed;
        logicalPicture = layout.picture;
        // The preview is measured in device pixels, to keep it sharp on scaled screens: a client
        // 800 wide at a ratio of 1.5 asks for 1200.
        const qreal ratio = viewport()->devicePixelRatioF();
        if (const auto copy = FullPreviewSize(layout, w, h, static_cast<int>(std::lround(cw * ratio)),
                                              static_cast<int>(std::lround(ch * ratio)))) {
            // Without a preview, source and sourceRect still name the full picture, which is then
            // drawn directly.
            if (Image* preview = EnsurePreview(*copy)) {
                source = preview;
                sourceRect = {0, 0, preview->width, preview->height};
            }
        }
    } else {
        const ActualLayout layout =
            LayOutActual(w, h, cw, ch, horizontalScrollBar()->value(), verticalScrollBar()->value());
        target = layout.target;
        sourceRect = {layout.source.left, layout.source.top, layout.source.right, layout.source.bottom};
        // Stays in picture coordinates; PaintSelection takes the scroll position off later.
        logicalPicture = {0, 0, w, h};
    }
    // The button face around the picture, then the picture.
    QRegion outside(viewport()->rect());
    outside -= ToQRect(target);
    for (const QRect& part : outside) painter.fillRect(part, face);
    ImageRect destination{target.left, target.top, target.right, target.bottom};
    // The viewport is marked as opaque, so Qt does not clear it: if drawing fails, the area still
    // has to be filled here.
    if (!DrawImageRect(&painter, source, &destination, &sourceRect)) painter.fillRect(ToQRect(target), face);
    PaintSelection(painter, logicalPicture, cw, ch);
}

void LaunchView::PaintSelection(QPainter& painter, const LayoutRect& picture, int cw, int ch) {
    const int w = PictureWidth(), h = PictureHeight();
    const ImageRect& selection = document_.Selection();
    const bool entire = IsWholePicture(selection, w, h);
    // A selection of the whole picture needs no frame, but an overlay lying on it must still be
    // drawn.
    if (entire && overlayMode_ == kNoOverlay) return;
    const LayoutRect frame = SelectionFrame(picture, w, h, selection);
    // Logical units to client pixels: Full mode stretches, Actual mode scrolls.
    LayoutRect corners;
    LayoutRect overlayArea;
    if (full_) {
        corners = LogicalToClient(frame, w, h, cw, ch);
        // The frame names the last selected pixel, while a destination ends one past it. The 1 is
        // added before the stretch, so that the last pixel is covered at its full enlarged width.
        overlayArea = LogicalToClient({frame.left, frame.top, frame.right + 1, frame.bottom + 1}, w, h, cw, ch);
    } else {
        const int sx = cw < w ? horizontalScrollBar()->value() : 0;
        const int sy = ch < h ? verticalScrollBar()->value() : 0;
        corners = {frame.left - sx, frame.top - sy, frame.right - sx, frame.bottom - sy};
        overlayArea = {corners.left, corners.top, corners.right + 1, corners.bottom + 1};
    }
    if (overlayMode_ != kNoOverlay && overlay_) {
        ImageRect destination{overlayArea.left, overlayArea.top, overlayArea.right, overlayArea.bottom};
        ImageRect whole{0, 0, overlay_->width, overlay_->height};
        DrawImageRect(&painter, overlay_.get(), &destination, &whole);
    }
    if (entire) return;
    // A cosmetic pen outlines a QRect at its left and left + width: the
    // frame runs through the first and the last selected pixels.
    const QRect rect(corners.left, corners.top, corners.right - corners.left, corners.bottom - corners.top);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(rect);
    // White dots over the solid black line keep the frame visible on dark and light pictures
    // alike.
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.drawRect(rect);
}

void LaunchView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Guarded([&] {
        UpdateScrollRanges();
        // In Full mode the client's size determines the zoom, so the status has to follow the
        // resize.
        if (full_) UpdateStatus();
    });
}

// Setting a bar's value ends up here, so dragging the picture needs no repaint of its own.
void LaunchView::scrollContentsBy(int, int) { viewport()->update(); }

std::optional<PicturePoint> LaunchView::ToPicture(const QPoint& client) const {
    return ClientToPicture(client.x(), client.y(), full_, Displayed(), PictureWidth(), PictureHeight(),
                           horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void LaunchView::HitTestAt(const QPoint& client, Qt::KeyboardModifiers keys) {
    const LayoutRect shown = Displayed();
    // Also true for a picture that Full mode shows reduced, so HitTest gets full_ along with it.
    const bool partShown = shown.Width() < PictureWidth() || shown.Height() < PictureHeight();
    hit_ = HitTest(keys.testFlag(Qt::ShiftModifier), full_, partShown, document_.Selection(), PictureWidth(),
                   PictureHeight(), ToPicture(client));
    viewport()->setCursor(host_.IsActiveView(*this) ? CursorForHit(hit_) : QCursor(Qt::ArrowCursor));
    UpdateStatus();
}

void LaunchView::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        // A second press while the left button is held is ignored, so a running drag keeps its
        // starting point.
        if (event->button() != Qt::LeftButton || buttonDown_) return;
        buttonDown_ = true;
        const QPoint at = event->position().toPoint();
        HitTestAt(at, event->modifiers());
        if (hit_ == kHitScroll) {
            // A set scrollPress_ marks this drag as scrolling, a set band_ as selecting. One press
            // sets at most one of them, and the release clears both.
            scrollPress_ = at;
            scrollStart_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
            return;
        }
        if (!event->modifiers().testFlag(Qt::ShiftModifier) || hit_ == kHitNothing) return;
        const std::optional<PicturePoint> point = ToPicture(at);
        if (!point) return;
        int rememberedWidth = 1, rememberedHeight = 1;
        host_.RememberedSelection(rememberedWidth, rememberedHeight);
        band_ = StartBand(static_cast<HitType>(hit_), event->modifiers().testFlag(Qt::ControlModifier), *point,
                          document_.Selection(), rememberedWidth, rememberedHeight);
        // StartBand may decide on another kind of band than the hit test did; hit_ and the cursor
        // then follow it.
        if (band_->kind != hit_) {
            hit_ = band_->kind;
            viewport()->setCursor(CursorForHit(hit_));
        }
        const Band& b = band_->band;
        host_.ShowBandText(BandText(b.left, b.top, b.right, b.bottom));
        viewport()->update();
    });
}

void LaunchView::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        const QPoint at = event->position().toPoint();
        if (!buttonDown_) {
            HitTestAt(at, event->modifiers());
            return;
        }
        if (scrollPress_) {
            // The picture follows the hand: from scroll position 100, a press at x 300 and a move
            // to 250 lead to 150.
            const QPoint to = scrollStart_ + *scrollPress_ - at;
            horizontalScrollBar()->setValue(to.x());  // the bars hold it to their ranges
            verticalScrollBar()->setValue(to.y());
            return;
        }
        if (!band_) return;
        // Outside the viewport the band stays at the nearest edge. The inner max keeps the upper
        // bound from falling below 0 in an empty viewport, which std::clamp does not allow.
        const QPoint held(std::clamp(at.x(), 0, std::max(0, viewport()->width() - 1)),
                          std::clamp(at.y(), 0, std::max(0, viewport()->height() - 1)));
        const std::optional<PicturePoint> point = ToPicture(held);
        if (!point) return;
        band_->band = MoveBand(*band_, *point);
        const Band& b = band_->band;
        host_.ShowBandText(BandText(b.left, b.top, b.right, b.bottom));
        viewport()->update();
    });
}

void LaunchView::mouseReleaseEvent(QMouseEvent* event) {
    Guarded([&] {
        if (event->button() != Qt::LeftButton || !buttonDown_) return;
        buttonDown_ = false;
        scrollPress_.reset();
        if (!band_) return;
        const BandRelease release = ReleaseBand(band_->band, PictureWidth(), PictureHeight());
        band_.reset();
        host_.SetRememberedSelection(release.rememberedWidth, release.rememberedHeight);
        // The document's selection changes only now, not during the drag. A release that yields
        // none keeps the old one, while the remembered size is passed on either way.
        if (release.selection) document_.Selection() = *release.selection;
        viewport()->update();
        UpdateStatus();
    });
}

void LaunchView::PaintBand(QPainter& painter, const Band& band) {
    const int w = PictureWidth(), h = PictureHeight();
    if (w < 1 || h < 1) return;
    // The band may have been drawn in any direction, so its edges are put in order first.
    const int left = std::min(band.left, band.right), right = std::max(band.left, band.right);
    const int top = std::min(band.top, band.bottom), bottom = std::max(band.top, band.bottom);
    QRect rect;
    if (full_) {
        const LayoutRect shown = Displayed();
        // The product is taken in long long to avoid overflow. For a picture 100 wide shown 300
        // wide from x 20, columns 10 to 19 cover pixels 50 to 79: the start of column 20 is 80,
        // less 1 because QRect's corners are included.
        const auto x = [&](long long v) { return static_cast<int>(v * shown.Width() / w + shown.left); };
        const auto y = [&](long long v) { return static_cast<int>(v * shown.Height() / h + shown.top); };
        rect = QRect(QPoint(x(left), y(top)), QPoint(x(right + 1LL) - 1, y(bottom + 1LL) - 1));
    } else {
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        rect = QRect(QPoint(left, top) - scroll, QPoint(right, bottom) - scroll);
    }
    // Black and white dashes read on any picture; a cosmetic pen outlines
    // the first and the last pixel of the band.
    const QRect outline(rect.x(), rect.y(), std::max(0, rect.width() - 1), std::max(0, rect.height() - 1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(outline);
    painter.setPen(QPen(Qt::white, 0, Qt::DashLine));
    painter.drawRect(outline);
}

void LaunchView::contextMenuEvent(QContextMenuEvent* event) {
    Guarded([&] { OpenContextMenu(event->globalPos()); });
}

}  // namespace canvora::launcher::ui
