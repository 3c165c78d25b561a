#include "DesignUI/Panels/FileExplorerSectionThumbnails.hpp"

#include "DesignUI/Panels/JpegSquareThumbnail.hpp"

#include <QBuffer>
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

// Decodes straight at the filling size, which JPEG and SVG readers do far cheaper than a full decode; a
// JPEG decodes only the rows and columns its square samples.
QImage decodedFilling(const QString& path, int side) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() == "jpeg") {
        if (std::optional<QImage> square = jpegSquareThumbnail(bytes, side)) {
            return oriented(std::move(*square), reader.transformation());
        }
    }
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
