#include "DesignUI/Canvas/DroppedImage.hpp"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace zentik {

namespace {

bool dropFirstIsFileURL(const QMimeData& data) {
    return data.hasUrls() && !data.urls().isEmpty() &&
           data.urls().constFirst().scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) == 0;
}

DroppedImage dropFileOf(const QUrl& url) {
    if (!url.isValid() || url.toLocalFile().isEmpty()) {
        return DroppedImageFailure{QString::fromLatin1(ImageDropReading::unreadableFileMessage)};
    }
    // The file system's own bytes, so a name that is not UTF-8 still finds its file.
    return DroppedImageFile{std::filesystem::path(QFile::encodeName(url.toLocalFile()).toStdString())};
}

// PNG keeps the pixels whole and compressed, and every reader of an exported SVG shows it.
DroppedImage dropPngOf(const QMimeData& data) {
    const QImage image = qvariant_cast<QImage>(data.imageData());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
        bytes.isEmpty()) {
        return DroppedImageFailure{QString::fromLatin1(ImageDropReading::unusableImageMessage)};
    }
    return DroppedImageData{std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend())};
}

} // namespace

bool ImageDropReading::accepts(const QMimeData& data) {
    return dropFirstIsFileURL(data) || data.hasImage();
}

std::optional<DroppedImage> ImageDropReading::read(const QMimeData& data) {
    if (dropFirstIsFileURL(data)) {
        return dropFileOf(data.urls().constFirst());
    }
    if (data.hasImage()) {
        return dropPngOf(data);
    }
    return std::nullopt;
}

} // namespace zentik
