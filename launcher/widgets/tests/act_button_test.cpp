// The ACT button on the offscreen platform: the face it shows in each state
// (hover without taking the keyboard focus, press, latch, disabled, the
// owner's inactive switch), what it paints, and faces made outside painting
// and again after a resize. The pictures are a red square and a blue focus
// frame, so a pixel tells which face is on the screen.
#include <QTest>
#include <QEnterEvent>
#include <memory>

#include "act/client/act_lib.h"
#include "launcher/widgets/act_button.h"
#include "platform/message_recorder.h"
#include "platform/testing/temp_folder.h"

using namespace canvora;
using namespace canvora::launcher;
using canvora::launcher::widgets::ActButton;
using canvora::launcher::widgets::ActFaceSupply;

class ActButtonTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        supply_.library = &library_;
        supply_.pictures = ActPictureSource{nullptr, ACT_FACES_DIR};
        supply_.cache = ActFaceCache{folder_.Path(), CANVORA_PROGRAM_DIR};
        window_ = std::make_unique<QWidget>();
        window_->resize(200, 100);
        button_ = new ActButton(window_.get());
        button_->setGeometry(10, 10, 30, 30);
        button_->setFocusPolicy(Qt::NoFocus);
        ActButtonLook look;
        look.picture = "SQUARE";
        button_->SetAct(look, &supply_);
    }
    void cleanup() { window_.reset(); }

    void theFaceFollowsHoverPressLatchAndDisabling() {
        QVERIFY(button_->MakeFaces());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(button_->ShownFace(), ActFace::Up);

        QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
        QApplication::sendEvent(button_, &enter);
        QCOMPARE(button_->ShownFace(), ActFace::Focus);
        QVERIFY2(!button_->hasFocus(), "hovering takes no keyboard focus");

        QTest::mousePress(button_, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button_->ShownFace(), ActFace::Down);
        QTest::mouseRelease(button_, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button_->ShownFace(), ActFace::Focus);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button_, &leave);
        QCOMPARE(button_->ShownFace(), ActFace::Up);

        button_->SetLatched(true);
        QCOMPARE(button_->ShownFace(), ActFace::Down);
        button_->SetLatched(false);

        button_->setEnabled(false);
        QCOMPARE(button_->ShownFace(), ActFace::Inactive);
        button_->setEnabled(true);
        button_->SetActive(false);
        QCOMPARE(button_->ShownFace(), ActFace::Inactive);
    }

    void aClickIsReportedAndThePaintedFaceIsTheChosenOne() {
        QVERIFY(button_->MakeFaces());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        int clicks = 0;
        connect(button_, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
        QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button_, &leave);
        QImage up = button_->grab().toImage();
        QCOMPARE(QColor(up.pixel(3, 3)), QColor(Qt::red));
        QCOMPARE(QColor(up.pixel(29, 29)), QColor(Qt::white));

        button_->SetLatched(true);
        QImage down = button_->grab().toImage();
        QCOMPARE(QColor(down.pixel(0, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(down.pixel(27, 27)), QColor(Qt::red));

        button_->setEnabled(false);
        const QColor inactive(button_->grab().toImage().pixel(10, 10));
        QCOMPARE(inactive.red(), 255);
        QVERIFY(qAbs(inactive.green() - 127) <= 1);
    }

    void facesAreMadeFromTheEventLoopNeverWhilePainting() {
        platform::MessageRecorder boxes;
        // An owner whose Act.dl is missing: the binding says so once, when made.
        const act::ActLib missing("/nonexistent-folder");
        const std::size_t saidAtBinding = boxes.Messages().size();
        QVERIFY(saidAtBinding >= 1);
        supply_.library = &missing;

        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        ActButtonLook look;
        look.picture = "SQUARE";
        button_->SetAct(look, &supply_);
        button_->repaint();
        QVERIFY2(!button_->FacesReady(), "no face made in a paint event");
        QTRY_VERIFY(button_->FacesReady());
        QCOMPARE(boxes.Messages().size(), saidAtBinding);
        QCOMPARE(button_->Face(ActFace::Up).width, 30);

        // A new size: the faces follow from the event loop.
        button_->resize(40, 36);
        QTRY_COMPARE(button_->Face(ActFace::Up).width, 40);
        QCOMPARE(button_->Face(ActFace::Up).height, 36);
        button_->SetAct(ActButtonLook{}, nullptr);  // before the binding goes
    }

    void heldFacesWaitForTheOwnersNewBackground() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_VERIFY(button_->FacesReady());
        // The owner redraws its background: a resize makes no face over the old one.
        button_->HoldFaces();
        button_->resize(40, 36);
        button_->repaint();
        QTest::qWait(50);
        QCOMPARE(button_->Face(ActFace::Up).width, 30);
        // The new background releases the hold and the faces follow.
        ActButtonLook look;
        look.picture = "SQUARE";
        button_->SetAct(look, &supply_);
        QVERIFY(!button_->FacesHeld());
        QTRY_COMPARE(button_->Face(ActFace::Up).width, 40);
        button_->SetAct(ActButtonLook{}, nullptr);  // before the binding goes
    }

private:
    platform::testing::TempFolder folder_;
    act::ActLib library_{CANVORA_PROGRAM_DIR};
    ActFaceSupply supply_;
    std::unique_ptr<QWidget> window_;
    ActButton* button_ = nullptr;
};

QTEST_MAIN(ActButtonTest)
#include "act_button_test.moc"
