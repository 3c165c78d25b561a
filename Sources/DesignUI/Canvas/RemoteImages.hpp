#pragma once

#include <QByteArray>
#include <QImage>
#include <QNetworkAccessManager>
#include <QUrl>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zentik {

// Fetches the bytes at a remote address; tests put a fake or a loopback server behind it.
class RemoteImageFetcher {
  public:
    using Done = std::function<void(std::optional<QByteArray>)>;

    virtual ~RemoteImageFetcher() = default;
    // Starts the fetch; `done` is called once, later, on this thread: with the bytes, or none on failure.
    virtual void fetch(const QUrl& url, Done done) = 0;
};

// Fetches over HTTP and HTTPS only, following redirects only to those, within a byte cap and a time limit.
class NetworkImageFetcher final : public RemoteImageFetcher {
  public:
    static constexpr qint64 defaultMaximumBytes = qint64{32} * 1024 * 1024;
    static constexpr std::chrono::milliseconds defaultTimeout{30'000};

    explicit NetworkImageFetcher(qint64 maximumBytes = defaultMaximumBytes,
                                 std::chrono::milliseconds timeout = defaultTimeout)
        : maximumBytes_(maximumBytes), timeout_(timeout) {}

    void fetch(const QUrl& url, Done done) override;

  private:
    QNetworkAccessManager network_;
    qint64 maximumBytes_;
    std::chrono::milliseconds timeout_;
};

// Whether an asset's remote address may be fetched: an http or https URL with a host.
bool isFetchableImageURL(const QUrl& url);

// The remote images of one window: each address is fetched once, when first drawn, and its outcome kept, a
// failure included, so an image is never fetched again on a redraw. A loaded image is decoded as the export
// decodes images.
class RemoteImages {
  public:
    // `loaded` is called when an image has arrived, so the window can draw again. Without a fetcher nothing
    // is fetched.
    RemoteImages(std::unique_ptr<RemoteImageFetcher> fetcher, std::function<void()> loaded)
        : loaded_(std::move(loaded)), fetcher_(std::move(fetcher)) {}

    // The image at the address; null while it loads, when it failed, or when the address may not be fetched.
    QImage image(std::string_view address);

  private:
    struct Loading {};
    struct Failed {};
    using Outcome = std::variant<Loading, Failed, QImage>;

    void arrive(const std::string& address, std::optional<QByteArray> bytes);

    std::function<void()> loaded_;
    std::map<std::string, Outcome, std::less<>> outcomes_;
    // Declared last so that it and its requests end before the outcomes they report to.
    std::unique_ptr<RemoteImageFetcher> fetcher_;
};

} // namespace zentik
