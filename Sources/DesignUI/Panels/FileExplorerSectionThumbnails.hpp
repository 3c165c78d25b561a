#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zentik {

// The most pixels a picture's header may name for it to get a thumbnail (a 6000 x 4000 photo). A reader
// holds the whole picture, or for a progressive JPEG all its coefficients, while it shrinks it, so a few
// hundred bytes that claim 20000 x 20000 would take gigabytes; beyond this they show the generic icon.
inline constexpr qint64 thumbnailPixelBudget = qint64{24'000'000};
// The most bytes an SVG file may hold for it to get a thumbnail. Its reader parses the whole document,
// whatever size it is drawn at, and holds about twelve bytes for each byte of the file meanwhile: this keeps
// an SVG's decode within the memory of the largest picture the pixel budget lets through (four bytes a
// pixel).
inline constexpr qint64 thumbnailSvgByteBudget = thumbnailPixelBudget * 4 / 12;

// The square thumbnail of `side` device pixels of the file, scaled to fill the square and cropped to it;
// a null image when the file cannot be read as an image, is larger than the workspace file limit, is an SVG
// of more than thumbnailSvgByteBudget bytes or a compressed one, or its header names no size or more than
// thumbnailPixelBudget pixels. Safe on any thread.
QImage decodedThumbnail(const QString& path, int side);

// The files tab's image thumbnails, decoded on a thread of their own so that no picture holds the window:
// each file once at the size it is drawn, kept while its modification time and size stay the same. A file
// that cannot be read as an image has none, remembered the same way, so a corrupt file is not decoded again
// on every paint.
class FileExplorerSectionThumbnails {
  public:
    using DecodeStep = std::function<QImage(const QString& path, int side)>;

    // `arrived` is called on the decoding thread after each decode while this object lives; it hands the news
    // to the window's thread, which then calls takeDecoded. `decode` is decodedThumbnail unless a test slows
    // it down.
    explicit FileExplorerSectionThumbnails(std::function<void()> arrived = {}, DecodeStep decode = {});
    // Drops the waiting decodes and never waits for the one that runs: the decoding thread finishes it on its
    // own and ends; the program joins it when its application object goes.
    ~FileExplorerSectionThumbnails();
    FileExplorerSectionThumbnails(const FileExplorerSectionThumbnails&) = delete;
    FileExplorerSectionThumbnails& operator=(const FileExplorerSectionThumbnails&) = delete;

    // The thumbnail of the file as it is now; none when it cannot be read as an image, and none while it
    // is being decoded, a decode it asks for when the file is new or changed.
    std::optional<QImage> thumbnail(const QString& path, int side);
    // Keeps the decodes finished since the last call; one made for a file that has changed since, or for
    // one no longer asked for, is dropped. True when a kept one may change what is drawn.
    bool takeDecoded();
    // Drops the decodes not yet started, for the rows shown have changed; the rows shown then ask again.
    void forgetWaiting();
    // Forgets every thumbnail, as a tab shown afresh starts.
    void clear();
    // Waits until every decode asked for is finished, then keeps them as takeDecoded does.
    void waitForDecodes();

    int decodeCount() const noexcept { return decodeCount_; }

  private:
    struct Version {
        qint64 modified = 0;
        qint64 size = 0;
        int side = 0;
        bool operator==(const Version&) const = default;
    };
    struct Entry {
        Version version;
        bool decoded = false;
        QImage image; // null when the file is not a readable image
    };
    struct Request {
        QString path;
        Version version;
    };
    struct Result {
        Request request;
        QImage image;
    };

    // What the decoding thread shares with this object; it keeps it while it finishes a decode this object
    // no longer waits for.
    struct Queue {
        std::function<void()> arrived;
        DecodeStep decode;
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Request> waiting;
        bool decoding = false;
        bool stopping = false;
        std::vector<Result> finished;
    };

    static void run(const std::shared_ptr<Queue>& queue);

    // Read and written on the window's thread only.
    QHash<QString, Entry> entries_;
    int decodeCount_ = 0;

    std::shared_ptr<Queue> queue_;
};

} // namespace zentik
