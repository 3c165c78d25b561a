#include "DesignUI/Panels/FileExplorerSectionThumbnails.hpp"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Decodes straight at the filling size, which JPEG and SVG readers do far cheaper than a full decode.
QImage decodedFilling(const QString& path, int side) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        const double scale = std::max(double(side) / full.width(), double(side) / full.height());
        reader.setScaledSize(QSize(std::max(side, int(std::ceil(full.width() * scale))),
                                   std::max(side, int(std::ceil(full.height() * scale)))));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    if (image.width() != side && image.height() != side) {
        image = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

} // namespace

std::optional<QImage> FileExplorerSectionThumbnails::thumbnail(const QString& path, int side) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        entries_.remove(path);
        return std::nullopt;
    }
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    const qint64 size = info.size();
    auto found = entries_.find(path);
    if (found == entries_.end() || found->modified != modified || found->size != size ||
        found->side != side) {
        ++decodeCount_;
        found = entries_.insert(path, Entry{modified, size, side, decodedFilling(path, side)});
    }
    if (found->image.isNull()) {
        return std::nullopt;
    }
    return found->image;
}

} // namespace zentik
