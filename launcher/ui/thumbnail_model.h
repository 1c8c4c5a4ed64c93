// The open dialog's file list with thumbnails: a proxy over the dialog's
// file model whose icons are the pictures themselves, read one at a time on
// a worker thread of their own so a large or broken file never holds up the
// dialog. Until a file's thumbnail is read, and for a file that has none,
// the list shows the file's ordinary icon.
#pragma once

#include <QHash>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QSet>
#include <atomic>
#include <memory>
#include <string>

class QFileDialog;

namespace canvora::launcher::ui {

class ThumbnailModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    ThumbnailModel(std::string programFolder, QObject* parent);
    ~ThumbnailModel() override;

    QVariant data(const QModelIndex& index, int role) const override;

    // Files asked for and not yet answered.
    int Pending() const { return static_cast<int>(asked_.size()) - static_cast<int>(read_.size()); }

signals:
    void ThumbnailRead(const QString& path);

private:
    void Ask(const QString& path) const;
    void Answer(const QString& path, const QImage& thumbnail);

    std::string programFolder_;
    mutable QSet<QString> asked_;
    QHash<QString, QIcon> read_;  // a null icon: the file has no thumbnail
    std::shared_ptr<std::atomic<bool>> closed_;
};

// Puts a non-native file dialog's list into icons with thumbnails.
void ShowThumbnails(QFileDialog& dialog, const std::string& programFolder);

}  // namespace canvora::launcher::ui
