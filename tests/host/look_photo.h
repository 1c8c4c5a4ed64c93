// A photo read by Qt into a 24-bit picture (rows bottom-up, BGR) of at most
// side x side pixels, and a painting context opened over it as KaLaunch
// opens one, for the tools that show main's dialogs to look at.
#pragma once

#include <QImage>
#include <QString>

#include "host/core/main_app.h"
#include "imaging/image.h"

namespace canvora::tests {

inline bool LoadLookPhoto(const QString& path, int side, Image& picture) {
    QImage photo = QImage(path).convertToFormat(QImage::Format_RGB888);
    if (photo.isNull()) return false;
    photo = photo.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!picture.Create(photo.width(), photo.height(), 24)) return false;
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
    return true;
}

// The photo at most 900 pixels across, painted in place by app's context.
inline bool OpenLookContext(host::CMainApp& app, const char* photo, Image& picture) {
    if (!LoadLookPhoto(QString::fromLocal8Bit(photo), 900, picture)) return false;
    KaParam record{};
    record.outWidth = static_cast<std::uint32_t>(picture.width);
    record.outHeight = static_cast<std::uint32_t>(picture.height);
    record.image = &picture;
    return app.BeginFromParam(&record) == 1;
}

}  // namespace canvora::tests
