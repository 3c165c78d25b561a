#include "DesignUI/Panels/FileExplorerSectionThumbnails.hpp"

#include "DesignExporting/WorkspaceFiles.hpp"
#include "DesignUI/Panels/JpegSquareThumbnail.hpp"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The orientation a file names, applied to its upright square as Qt's readers apply it to a whole image:
// mirrored first, then turned.
QImage oriented(QImage square, QImageIOHandler::Transformations transformation) {
    square = std::move(square).mirrored(transformation.testFlag(QImageIOHandler::TransformationMirror),
                                        transformation.testFlag(QImageIOHandler::TransformationFlip));
    if (transformation.testFlag(QImageIOHandler::TransformationRotate90)) {
        square = square.transformed(QTransform().rotate(90));
    }
    return square;
}

// A JPEG's square decoded by libjpeg straight from the file, upright; none for any other file or when
// libjpeg gives up.
std::optional<QImage> jpegFilling(QFile& file, int side) {
    QImageReader reader(&file);
    if (reader.format() != "jpeg") {
        return std::nullopt;
    }
    const QImageIOHandler::Transformations transformation = reader.transformation();
    if (!file.seek(0)) {
        return std::nullopt;
    }
    std::optional<QImage> square = jpegSquareThumbnail(file, side);
    if (!square) {
        return std::nullopt;
    }
    return oriented(std::move(*square), transformation);
}

// Decodes straight at the filling size, which JPEG and SVG readers do far cheaper than a full decode; a
// JPEG decodes only the rows and columns its square samples. Both read the file as they go.
QImage decodedFilling(const QString& path, int side) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    if (std::optional<QImage> square = jpegFilling(file, side)) {
        return std::move(*square);
    }
    if (!file.seek(0)) {
        return {};
    }
    QImageReader reader(&file);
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

// A larger file is not read for a thumbnail at all, as the canvas reads no larger image: reading it would
// hold the window for as long as the disk takes.
bool isTooLargeForThumbnail(qint64 size) {
    return size > static_cast<qint64>(maximumWorkspaceFileBytes);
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
        QImage image = isTooLargeForThumbnail(size) ? QImage() : decodedFilling(path, side);
        found = entries_.insert(path, Entry{modified, size, side, std::move(image)});
    }
    if (found->image.isNull()) {
        return std::nullopt;
    }
    return found->image;
}

} // namespace zentik
