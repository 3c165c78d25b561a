#include "DesignUI/Panels/FileExplorerSectionThumbnails.hpp"

#include "DesignExporting/WorkspaceFiles.hpp"
#include "DesignUI/Panels/JpegSquareThumbnail.hpp"
#include "DesignUI/Services/ProgramEndThreads.hpp"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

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

// A larger file is not read for a thumbnail at all, as the canvas reads no larger image: reading it would
// take as long as the disk does.
bool isTooLargeForThumbnail(qint64 size) {
    return size > static_cast<qint64>(maximumWorkspaceFileBytes);
}

// An SVG's reader parses the whole document before it tells the picture's size, so its cost is known only
// from the file: its bytes, and none for a compressed one, whose document may be any size.
bool isWithinSvgBudget(QFile& file) {
    const bool compressed = file.peek(2) == QByteArrayLiteral("\x1f\x8b");
    const QByteArray format = QImageReader(&file).format();
    if (format != "svg" && format != "svgz") {
        return true;
    }
    return file.size() <= thumbnailSvgByteBudget && !compressed;
}

bool isWithinPixelBudget(QSize size) {
    return size.isValid() && !size.isEmpty() && qint64{size.width()} * size.height() <= thumbnailPixelBudget;
}

} // namespace

// Decodes straight at the filling size, which JPEG and SVG readers do far cheaper than a full decode; a
// JPEG decodes only the rows and columns its square samples. Both read the file as they go. The size comes
// from the header alone, before any pixel is decoded, once an SVG's bytes are within its budget.
QImage decodedThumbnail(const QString& path, int side) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || isTooLargeForThumbnail(file.size()) || !isWithinSvgBudget(file) ||
        !file.seek(0)) {
        return {};
    }
    QSize full;
    {
        QImageReader header(&file);
        full = header.size();
    }
    if (!isWithinPixelBudget(full) || !file.seek(0)) {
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
    const double scale = std::max(double(side) / full.width(), double(side) / full.height());
    reader.setScaledSize(QSize(std::max(side, int(std::ceil(full.width() * scale))),
                               std::max(side, int(std::ceil(full.height() * scale)))));
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    if (image.width() != side && image.height() != side) {
        image = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

FileExplorerSectionThumbnails::FileExplorerSectionThumbnails(std::function<void()> arrived, DecodeStep decode)
    : queue_(std::make_shared<Queue>()) {
    queue_->arrived = std::move(arrived);
    queue_->decode = decode ? std::move(decode) : DecodeStep(decodedThumbnail);
    ProgramEndThreads::shared().start([queue = queue_] { run(queue); });
}

FileExplorerSectionThumbnails::~FileExplorerSectionThumbnails() {
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        queue_->waiting.clear();
        queue_->finished.clear();
    }
    queue_->changed.notify_all();
}

std::optional<QImage> FileExplorerSectionThumbnails::thumbnail(const QString& path, int side) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        entries_.remove(path);
        return std::nullopt;
    }
    const Version version{info.lastModified().toMSecsSinceEpoch(), info.size(), side};
    auto found = entries_.find(path);
    if (found == entries_.end() || found->version != version) {
        ++decodeCount_;
        found = entries_.insert(path, Entry{version, false, QImage()});
        {
            const std::lock_guard lock(queue_->mutex);
            queue_->waiting.push_back(Request{path, version});
        }
        queue_->changed.notify_all();
    }
    if (!found->decoded || found->image.isNull()) {
        return std::nullopt;
    }
    return found->image;
}

bool FileExplorerSectionThumbnails::takeDecoded() {
    std::vector<Result> results;
    {
        const std::lock_guard lock(queue_->mutex);
        results = std::exchange(queue_->finished, {});
    }
    bool kept = false;
    for (Result& result : results) {
        const auto found = entries_.find(result.request.path);
        if (found == entries_.end() || found->decoded || found->version != result.request.version) {
            continue;
        }
        found->decoded = true;
        found->image = std::move(result.image);
        kept = kept || !found->image.isNull();
    }
    return kept;
}

void FileExplorerSectionThumbnails::forgetWaiting() {
    std::deque<Request> dropped;
    {
        const std::lock_guard lock(queue_->mutex);
        dropped = std::exchange(queue_->waiting, {});
    }
    // Forgotten too, so that a row that shows the file again asks for it again.
    for (const Request& request : dropped) {
        const auto found = entries_.find(request.path);
        if (found != entries_.end() && !found->decoded && found->version == request.version) {
            entries_.erase(found);
        }
    }
}

void FileExplorerSectionThumbnails::clear() {
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->waiting.clear();
        queue_->finished.clear();
    }
    entries_.clear();
}

void FileExplorerSectionThumbnails::waitForDecodes() {
    {
        std::unique_lock lock(queue_->mutex);
        queue_->changed.wait(lock, [this] { return queue_->waiting.empty() && !queue_->decoding; });
    }
    takeDecoded();
}

void FileExplorerSectionThumbnails::run(const std::shared_ptr<Queue>& queue) {
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->changed.wait(lock, [&queue] { return !queue->waiting.empty() || queue->stopping; });
        if (queue->stopping) {
            return;
        }
        const Request request = std::move(queue->waiting.front());
        queue->waiting.pop_front();
        queue->decoding = true;
        lock.unlock();
        QImage image = queue->decode(request.path, request.version.side);
        lock.lock();
        // The owner went while the file decoded: nobody is left to tell.
        if (queue->stopping) {
            return;
        }
        queue->finished.push_back(Result{request, std::move(image)});
        // Told under the lock, so that the owner cannot go while its news is handed over.
        if (queue->arrived) {
            queue->arrived();
        }
        // Only now, so that a wait for the decodes also sees their news handed over.
        queue->decoding = false;
        queue->changed.notify_all();
    }
}

} // namespace zentik
