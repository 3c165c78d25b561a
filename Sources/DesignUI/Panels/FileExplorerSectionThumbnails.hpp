#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

namespace zentik {

// The files tab's image thumbnails: each file decoded once at the size it is drawn, scaled to fill a square
// and cropped to it, and kept while its modification time and size stay the same. A file that cannot be
// read as an image has none, remembered the same way, so a corrupt file is not decoded again on every paint.
class FileExplorerSectionThumbnails {
  public:
    // The square thumbnail of `side` device pixels, or none when the file cannot be read as an image.
    std::optional<QImage> thumbnail(const QString& path, int side);

    int decodeCount() const noexcept { return decodeCount_; }

  private:
    struct Entry {
        qint64 modified = 0;
        qint64 size = 0;
        int side = 0;
        QImage image; // null when the file is not a readable image
    };

    QHash<QString, Entry> entries_;
    int decodeCount_ = 0;
};

} // namespace zentik
