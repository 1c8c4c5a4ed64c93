// The question box and the wait window on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "datasweep/qt/question_box.h"
#include "datasweep/qt/wait_window.h"

using namespace canvora::datasweep;

namespace {

// Shares one QApplication among its tests, as Qt allows only one at a time. AnswerWith must be
// called before AskYesNo: its timer fires once events are processed, which is while the box is up
// and waiting.
class SweepWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "datasweep_window_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) application_ = new QApplication(argc, argv);
    }
    // Presses button of the message box once it is up; records what it saw.
    void AnswerWith(QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Text and default button are read before the click, since the click closes the box.
            text_ = box->text();
            defaultIsNo_ = static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No);
            box->button(button)->click();
        });
    }
    static QApplication* application_;
    QString text_;
    bool defaultIsNo_ = false;
};
QApplication* SweepWindowTest::application_ = nullptr;

TEST_F(SweepWindowTest, TheQuestionIsAnsweredByItsButtonsAndNoIsTheDefault) {
    AnswerWith(QMessageBox::Yes);
    EXPECT_TRUE(AskYesNo("Datasweep", "Remove?"));
    EXPECT_EQ(text_, "Remove?");
    EXPECT_TRUE(defaultIsNo_);
    // The second round presses No, so a function that returned true whatever the answer would
    // fail.
    AnswerWith(QMessageBox::No);
    EXPECT_FALSE(AskYesNo("Datasweep", "Remove?"));
}

TEST_F(SweepWindowTest, TheWaitWindowShowsItsTextBesideAnIcon) {
    WaitWindow window("Removing the settings...");
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text(), "Removing the settings...");
    EXPECT_GE(window.width(), 260);
    // Setting this variable to a file path saves a picture of the window for viewing; no check
    // depends on it.
    const char* look = std::getenv("DATASWEEP_WINDOW_PNG");
    if (look) window.grab().save(look);
}

}  // namespace
