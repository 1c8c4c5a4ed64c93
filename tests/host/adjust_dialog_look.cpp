// Shows the adjust dialog over a photo with a program folder's painters and
// draws a focus loop on it, to look at:
//   adjust_dialog_look <program folder> <photo> <out prefix> [x y a b]
// The loop is an ellipse at (x, y) with semi-axes a and b, in hundredths of
// the preview frame. Writes <prefix>_first.png (the first preview),
// <prefix>_editing.png (the cursor on the loop: the picture and the loops),
// <prefix>_focused.png (the preview painted with the loop) and
// <prefix>_full.png (eight points: the text line refuses a ninth).
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "act/client/act_lib.h"
#include "host/core/main_app.h"
#include "host/ui/order_dialog.h"
#include "tests/host/look_photo.h"
#include "tests/host/send_mouse.h"

using namespace canvora;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "adjust_dialog_look <program folder> <photo> <out prefix> [x y a b]\n");
        return 2;
    }
    QApplication application(argc, argv);
    Image picture(VMEM_VIRTUAL);
    host::CMainApp app(argv[1], std::make_unique<host::NoDialogs>());
    if (!tests::OpenLookContext(app, argv[2], picture)) return 1;
    app.focusCount = 0;
    app.focusText.clear();
    const int loop[4] = {argc > 7 ? std::atoi(argv[4]) : 50, argc > 7 ? std::atoi(argv[5]) : 40,
                         argc > 7 ? std::atoi(argv[6]) : 20, argc > 7 ? std::atoi(argv[7]) : 15};
    {
        const act::ActLib act(argv[1]);
        host::ui::OrderDialog dialog(app, &act);
        dialog.show();
        dialog.resize(1100, 700);
        const std::string prefix = argv[3];
        const auto save = [&](const char* name) { dialog.grab().save(QString::fromStdString(prefix + name)); };
        int step = 0;
        QPoint centre;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const ImageRect frame = dialog.PreviewFrame();
            const bool rested = dialog.Runs().PreviewEverDone() && !dialog.Runs().Running();
            if (step == 0 && rested && frame.Width() > 500) {
                save("_first.png");
                centre = QPoint(frame.left + frame.Width() * loop[0] / 100, frame.top + frame.Height() * loop[1] / 100);
                tests::HoverMouse(dialog, QPoint(2, 2));
                tests::MouseGesture(dialog, tests::DrawnLoop(centre, frame.Width() * loop[2] / 100,
                                                             frame.Height() * loop[3] / 100));
                tests::HoverMouse(dialog, centre);
                save("_editing.png");
                step = 1;
            } else if (step == 1 && dialog.Runs().Running()) {
                step = 2;
            } else if (step == 2 && rested) {
                tests::HoverMouse(dialog, QPoint(2, 2));
                save("_focused.png");
                for (int i = 1; i < kMaxFocusSpots; ++i)
                    tests::MouseGesture(dialog, {QPoint(frame.left + 30 + 40 * i, frame.bottom - 30)});
                tests::HoverMouse(dialog, QPoint(frame.left + 30, frame.bottom - 80));
                save("_full.png");
                dialog.findChild<QAbstractButton*>("515")->click();
                poll.stop();
            }
        });
        poll.start(50);
        dialog.exec();
    }
    app.CloseContext();
    return 0;
}
