// Shows the main painting dialog over a photo with a program folder's
// painters, to look at: main_dialog_look <program folder> <photo> <out prefix>
// writes <prefix>_preview.png once the first preview is shown and
// <prefix>_painting.png while OK's painting runs.
#include <QApplication>
#include <QImage>
#include <QAbstractButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

#include "act/client/act_lib.h"
#include "host/core/main_app.h"
#include "host/ui/main_dialog.h"
#include "tests/host/look_photo.h"

using namespace canvora;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "main_dialog_look <program folder> <photo> <out prefix>\n");
        return 2;
    }
    QApplication application(argc, argv);
    Image picture(VMEM_VIRTUAL);
    host::CMainApp app(argv[1], std::make_unique<host::NoDialogs>());
    if (!tests::OpenLookContext(app, argv[2], picture)) return 1;
    {
        const act::ActLib act(argv[1]);
        host::ui::MainDialog dialog(app, &act);
        dialog.resize(960, 680);
        dialog.show();
        const std::string prefix = argv[3];
        bool shot = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!shot && dialog.Runs().PreviewDone()) {
                shot = true;
                dialog.grab().save(QString::fromStdString(prefix + "_preview.png"));
                dialog.findChild<QAbstractButton*>("514")->click();
            } else if (shot && dialog.Runs().FullPainting() && !dialog.Runs().ProgressText().empty()) {
                dialog.grab().save(QString::fromStdString(prefix + "_painting.png"));
                poll.stop();
            }
        });
        poll.start(50);
        dialog.exec();
        std::printf("result %d\n", dialog.Result());
    }
    app.CloseContext();
    return 0;
}
