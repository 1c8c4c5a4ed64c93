/*
 * Supplies small pictures in place of file icons. When the view asks for a decoration, data
 * answers from read_ or queues a job through Ask and hands back the ordinary icon meanwhile. The
 * worker reads the file and posts the image to the application's thread, where Answer stores it
 * and signals the change so that the view asks again. asked_ and read_ belong to that thread; the
 * worker uses copies and the shared atomic flag.
 */
#include "launcher/ui/thumbnail_model.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <utility>

#include "imaging/image.h"
#include "launcher/core/open_thumbnails.h"
#include "launcher/ui/picture_images.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {

// One reader for the whole program: thumbnails come one after the other
// and never take more than one core from a painting.
QThreadPool& ThumbnailReader() {
    // Made on first use, which must come after the application object exists; as its child, the
    // pool is deleted with it.
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

// Runs on the worker, where an escaping exception would end the program; a failure therefore looks
// the same as a file without a thumbnail.
QImage ReadThumbnailImage(const std::string& programFolder, const QString& path) {
    try {
        Image thumbnail;
        if (!ReadThumbnail(programFolder, ToStdString(path), kThumbnailBox, thumbnail)) return {};
        return ToQImage(thumbnail);
    } catch (...) {
        return {};
    }
}

}  // namespace

ThumbnailModel::ThumbnailModel(std::string programFolder, QObject* parent)
    : QIdentityProxyModel(parent),
      programFolder_(std::move(programFolder)),
      closed_(std::make_shared<std::atomic<bool>>(false)) {}

// Jobs still queued outlive the model. They share this flag and skip their reading once it is set.
ThumbnailModel::~ThumbnailModel() { closed_->store(true); }

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DecorationRole || index.column() != 0) return QIdentityProxyModel::data(index, role);
    const QString path = QIdentityProxyModel::data(index, QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty() || !WantsThumbnail(ToStdString(path))) return QIdentityProxyModel::data(index, role);
    const auto found = read_.constFind(path);
    // A null icon means the file was read and has no thumbnail: it gets the ordinary icon and is
    // not asked for again. Only a path missing from read_ leads to Ask.
    if (found != read_.constEnd() && !found->isNull()) return *found;
    if (found == read_.constEnd()) Ask(path);
    return QIdentityProxyModel::data(index, role);
}

void ThumbnailModel::Ask(const QString& path) const {
    if (asked_.contains(path)) return;
    // The path stays here after its answer, so a file is queued at most once per model. Pending
    // relies on this: 5 asked and 3 read leaves 2.
    asked_.insert(path);
    // Copied here, on the window's thread; only read there again.
    QPointer<ThumbnailModel> model(const_cast<ThumbnailModel*>(this));
    ThumbnailReader().start([model, path, folder = programFolder_, closed = closed_] {
        const QImage thumbnail = closed->load() ? QImage() : ReadThumbnailImage(folder, path);
        // Posted to the application, not the model, which may be gone by now; the pointer is
        // tested on the thread that receives the call.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [model, path, thumbnail] {
            Guarded([&] {
                if (model) model->Answer(path, thumbnail);
            });
        }, Qt::QueuedConnection);
    });
}

void ThumbnailModel::Answer(const QString& path, const QImage& thumbnail) {
    // Pixmaps belong to the GUI thread, so the worker hands over a QImage and the conversion waits
    // until here.
    read_.insert(path, thumbnail.isNull() ? QIcon() : QIcon(QPixmap::fromImage(thumbnail)));
    if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
        // The file model gives a source index, but views know only the proxy's. It is invalid if
        // the file has gone from the model.
        const QModelIndex index = mapFromSource(files->index(path));
        if (index.isValid()) emit dataChanged(index, index, {Qt::DecorationRole});
    }
    emit ThumbnailRead(path);
}

void ShowThumbnails(QFileDialog& dialog, const std::string& programFolder) {
    // The proxy model and the list view found below exist only in Qt's own dialog, so this comes
    // first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ThumbnailModel(programFolder, &dialog));
    dialog.setViewMode(QFileDialog::List);
    if (auto* list = dialog.findChild<QListView*>("listView")) {
        const int box = kThumbnailBox;
        list->setViewMode(QListView::IconMode);
        list->setIconSize({box, box});
        // The extra space holds the file name: a box of 100 would give cells of 136 by 140.
        list->setGridSize({box + 36, box + 40});
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        list->setWordWrap(true);
        list->setUniformItemSizes(true);
    }
}

}  // namespace canvora::launcher::ui
