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

using namespace canvora;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "main_dialog_look <program folder> <photo> <out prefix>\n");
        return 2;
    }
    QApplication application(argc, argv);
    QImage photo = QImage(argv[2]).convertToFormat(QImage::Format_RGB888);
    if (photo.isNull()) return 1;
    photo = photo.scaled(900, 900, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image picture(VMEM_VIRTUAL);
    if (!picture.Create(photo.width(), photo.height(), 24)) return 1;
    for (int y = 0; y < photo.height(); ++y) {
        const uchar* from = photo.constScanLine(y);
        std::uint8_t* to = picture.GetRow(photo.height() - 1 - y);
        for (int x = 0; x < photo.width(); ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    picture.Release();
    host::CMainApp app(argv[1], std::make_unique<host::NoDialogs>());
    KaParam record{};
    record.outWidth = static_cast<std::uint32_t>(photo.width());
    record.outHeight = static_cast<std::uint32_t>(photo.height());
    record.image = &picture;
    if (app.BeginFromParam(&record) != 1) return 1;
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
