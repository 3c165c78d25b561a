/*
 * Turns an asset's address into a decoded image without making the drawing wait. `image` answers
 * from a map of outcomes or starts a fetch and returns null; the fetcher reports later to
 * `arrive`, which decodes the bytes, stores the outcome and, for an image, asks for another draw
 * that then finds it in the map. The network fetcher follows the transfer through the reply's
 * signals and ends it early when a redirect or the size is refused.
 */
#include "DesignUI/Canvas/RemoteImages.hpp"

#include "DesignUI/Canvas/DecodedQImage.hpp"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <vector>

namespace zentik {

namespace {

constexpr int maximumRedirects = 5;

} // namespace

bool isFetchableImageURL(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

void NetworkImageFetcher::fetch(const QUrl& url, Done done) {
    QNetworkRequest request(url);
    // Every redirect is checked below: another scheme (file:, ftp:, data:) is never followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
    request.setTransferTimeout(static_cast<int>(timeout_.count()));
    QNetworkReply* reply = network_.get(request);
    const qint64 maximumBytes = maximumBytes_;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isFetchableImageURL(target)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maximumBytes](qint64 received, qint64 total) {
                         // The total is -1 when the server announces no length, so the received
                         // count is tested too; an announced length over the cap stops the
                         // transfer at once.
                         if (received > maximumBytes || total > maximumBytes) {
                             reply->abort();
                         }
                     });
    // `abort` also leads here, with an error set, so a refused redirect, an oversized body and a
    // timeout all reach `done` as no bytes.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, maximumBytes, done = std::move(done)] {
        reply->deleteLater();
        const bool fetched =
            reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= maximumBytes;
        done(fetched ? std::optional(reply->readAll()) : std::nullopt);
    });
}

QImage RemoteImages::image(std::string_view address) {
    const auto found = outcomes_.find(address);
    if (found != outcomes_.end()) {
        const QImage* image = std::get_if<QImage>(&found->second);
        return image ? *image : QImage();
    }
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    // A refused address leaves no entry in the map, so it is tested again at the next draw.
    if (!fetcher_ || !isFetchableImageURL(url)) {
        return {};
    }
    const std::string key(address);
    // The entry must stand before the fetch starts: a redraw in the meantime finds Loading and
    // sends no second request.
    outcomes_.emplace(key, Loading{});
    fetcher_->fetch(url, [this, key](std::optional<QByteArray> bytes) { arrive(key, std::move(bytes)); });
    return {};
}

void RemoteImages::arrive(const std::string& address, std::optional<QByteArray> bytes) {
    QImage image = bytes ? decodedQImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end())) : QImage();
    // No redraw is asked for here, since a loading and a failed image both come back null from
    // `image`.
    if (image.isNull()) {
        outcomes_.insert_or_assign(address, Failed{});
        return;
    }
    outcomes_.insert_or_assign(address, std::move(image));
    if (loaded_) {
        loaded_();
    }
}

} // namespace zentik
