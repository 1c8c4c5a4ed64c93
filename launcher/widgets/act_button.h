// ActButton: a push button drawn entirely from an ACT picture, with four
// faces made once per size (act_face_set.h): up, down (pressed, or latched
// by its owner), focus (shown while the mouse is over it or it holds the
// keyboard focus) and inactive (disabled, or every button while the owner
// sets it so). Both applications' ACT buttons are this widget.
//
// Faces are made at the button's size in device pixels, never inside a
// paint event: the owner calls MakeFaces once its buttons are placed (and
// the button makes them again, from the event loop, when its size
// changes), so any box the renderer binding shows opens outside painting.
// Until its faces exist a button paints nothing.
//
//     ActFaceSupply supply{&library, {&CanvoraFindResource, {}}, {cacheFolder, programFolder}};
//     button->SetAct(look, &supply);
//     button->MakeFaces();
#pragma once

#include <QAbstractButton>
#include <functional>

#include "act/client/act_lib.h"
#include "launcher/core/act_button_faces.h"
#include "launcher/core/act_face_set.h"

namespace canvora::launcher::widgets {

// What an owner's buttons make their faces with: one renderer binding they
// share (so a missing Act.dl is reported once, when the owner makes it), where
// the pictures come from, and the face cache. reportFailure, when set, hears
// the failure code of a face-making that raised (-1: out of memory); the
// button then stays without faces.
struct ActFaceSupply {
    const act::ActLib* library = nullptr;
    ActPictureSource pictures;
    ActFaceCache cache;
    std::function<void(int code)> reportFailure;
};

class ActButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ActButton(QWidget* parent = nullptr);
    ~ActButton() override;

    // The picture, press offset and the owner's background under the button
    // (look.place in the background's pixels; device pixels when the owner
    // draws at device pixels); supply outlives the button. active false
    // shows the inactive face whatever the state. Forgets faces made before.
    void SetAct(const ActButtonLook& look, const ActFaceSupply* supply, bool active = true);
    // The owner's background moved or was redrawn: the faces are made again.
    void SetBackgroundPlace(const ImageRect& place);
    // The owner is redrawing its background (a resize in progress): no face
    // is made over the old one until the next SetAct.
    void HoldFaces() { held_ = true; }
    bool FacesHeld() const { return held_; }

    void SetActive(bool active);
    bool Active() const { return active_; }
    // A latched button shows its down face.
    void SetLatched(bool latched);
    bool Latched() const { return latched_; }

    // Makes the faces at the button's current size in device pixels, reading
    // the cache first; nothing when they have that size already. True when
    // the button has faces. Raises what face-making raises.
    bool MakeFaces();
    bool FacesReady() const { return faces_.Ready(); }
    // The face the button shows now.
    ActFace ShownFace() const;
    // A face as made (empty before MakeFaces).
    const Image& Face(ActFace which) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The button's size in device pixels.
    QSize DeviceSize() const;
    // Makes the faces from the event loop when the size no longer fits them.
    void RemakeLater();
    void MakeFacesGuarded();

    ActButtonLook look_;
    const ActFaceSupply* supply_ = nullptr;
    mutable ActFaceSet faces_;
    bool active_ = true;
    bool latched_ = false;
    bool hovered_ = false;
    bool remakePending_ = false;
    bool held_ = false;
};

}  // namespace canvora::launcher::widgets
