/*
 * Fetches the update feed with one HTTP GET at a time, parses it and tells the delegate and the
 * user driver how the check ended. Both kinds of check go through beginCheck, which does nothing
 * until start has accepted the feed address. readAnswer watches the size while data arrives,
 * finishCheck sorts failures from a usable answer, and report compares versions. A set reply_
 * marks a running check, so it is cleared before an outcome is reported.
 */
#include "desktop/HttpFeedBackend.hpp"

#include "DesignUI/Services/DottedVersion.hpp"
#include "Platform/Json.hpp"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <string_view>
#include <utility>

namespace zentik {

namespace {

struct FeedAnswer {
    std::string version;
    UpdateItem item;
    std::string address;
};

// Throws UpdateFeedError for anything but a JSON object naming a dotted "version".
FeedAnswer readFeed(std::string_view text) {
    try {
        const JsonDocument document = JsonDocument::parse(text);
        const JsonReader feed(document);
        if (!feed.isObject()) {
            throw UpdateFeedError::notJSON("the feed is not an object.");
        }
        const std::optional<JsonReader> version = feed.optional("version");
        if (!version) {
            throw UpdateFeedError::missingVersion();
        }
        FeedAnswer answer;
        answer.version = version->string();
        // report parses this version again and dereferences the result unchecked, so an unparsable
        // one must be refused here.
        if (!DottedVersion::parse(answer.version)) {
            throw UpdateFeedError::invalidVersion(answer.version);
        }
        const std::string displayVersion =
            feed.decodeIfPresent<std::string>("displayVersion").value_or(answer.version);
        answer.item.displayVersion = QString::fromStdString(displayVersion);
        // A feed that leaves this out announces for information only; it must say false before the
        // silent driver can answer install.
        answer.item.informationOnly = feed.decodeIfPresent<bool>("informationOnly").value_or(true);
        answer.address = feed.decodeIfPresent<std::string>("url").value_or("");
        return answer;
    } catch (const JsonReadError& error) {
        // report catches UpdateFeedError alone, so a reading error is turned into one here.
        throw UpdateFeedError::notJSON(error.what());
    }
}

bool isWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}

} // namespace

HttpFeedBackend::HttpFeedBackend(QUrl feedURL, std::string currentVersion, UpdateUserDriver& driver,
                                 UpdateBackendDelegate& delegate, HttpFeedLimits limits)
    : feedURL_(std::move(feedURL)), currentVersion_(std::move(currentVersion)), driver_(driver),
      delegate_(delegate), limits_(limits) {}

HttpFeedBackend::~HttpFeedBackend() {
    abandonCheck();
}

std::optional<QString> HttpFeedBackend::start() {
    // On a refused address started_ stays false, and later checks return without a request.
    if (!isWebAddress(feedURL_)) {
        return QString::fromStdString(UpdateFeedError::notConfigured().message());
    }
    started_ = true;
    return std::nullopt;
}

void HttpFeedBackend::checkForUpdateInformation() {
    beginCheck(false);
}

void HttpFeedBackend::checkForUpdates() {
    driver_.userInitiatedCheckStarted([this] { abandonCheck(); });
    beginCheck(true);
}

void HttpFeedBackend::beginCheck(bool userInitiated) {
    // A call during a running check starts nothing, and that check keeps its own userInitiated_.
    if (!started_ || reply_) {
        return;
    }
    userInitiated_ = userInitiated;
    exceededLimit_ = false;
    QNetworkRequest request(feedURL_);
    request.setTransferTimeout(static_cast<int>(limits_.answerTimeout.count()));
    QNetworkReply* reply = network_.get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readAnswer(*reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishCheck(*reply); });
}

void HttpFeedBackend::abandonCheck() {
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        // Disconnect before aborting: abort emits finished, and finishCheck would then report the
        // abandoned check as timed out.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpFeedBackend::readAnswer(QNetworkReply& reply) {
    // Stop before an oversized answer fills memory.
    if (reply.bytesAvailable() > limits_.maximumFeedBytes) {
        // Set before abort, which runs finishCheck before it returns. Nothing is read until the
        // end, so bytesAvailable is the total so far: at the default limit 65536 bytes pass and
        // 65537 do not.
        exceededLimit_ = true;
        reply.abort();
    }
}

void HttpFeedBackend::finishCheck(QNetworkReply& reply) {
    // The reply is still emitting its signal here, so it can't be deleted directly.
    reply.deleteLater();
    reply_ = nullptr;
    // Zero when no HTTP answer came. The order of the tests matters: an oversized reply was
    // aborted and would also look timed out, and Qt sets an error for a status such as 404, which
    // would hide the number.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (exceededLimit_ || reply.bytesAvailable() > limits_.maximumFeedBytes) {
        reportFailure(UpdateFeedError::tooLarge(limits_.maximumFeedBytes));
    } else if (status >= 400) {
        reportFailure(UpdateFeedError::httpStatus(status));
    } else if (reply.error() == QNetworkReply::OperationCanceledError) {
        // The transfer timeout ends the reply as cancelled; a check given up is no longer connected.
        reportFailure(UpdateFeedError::timedOut(limits_.answerTimeout.count()));
    } else if (reply.error() != QNetworkReply::NoError) {
        reportFailure(UpdateFeedError::unreachable(reply.errorString().toStdString()));
    } else {
        report(reply.readAll());
    }
}

void HttpFeedBackend::report(const QByteArray& feedText) {
    FeedAnswer answer;
    try {
        answer = readFeed(std::string_view(feedText.constData(), static_cast<std::size_t>(feedText.size())));
    } catch (const UpdateFeedError& error) {
        reportFailure(error);
        return;
    }
    // With "0.2" running, a feed naming "0.2" ends as up to date. If the running version can't be
    // parsed, every valid feed version counts as an update.
    const auto current = DottedVersion::parse(currentVersion_);
    if (current && *DottedVersion::parse(answer.version) <= *current) {
        delegate_.noUpdateFound();
        driver_.noUpdateFound(QString::fromStdString(UpdateFeedError::upToDate(currentVersion_).message()),
                              [] {});
        return;
    }
    delegate_.validUpdateFound(answer.item);
    // Without a "url" in the feed, the message names the feed's own address.
    const std::string address = answer.address.empty() ? feedURL_.toString().toStdString() : answer.address;
    // The callback owns copies of the version and address, since answer is gone once report
    // returns. Choosing install ends in an error report because this updater can't install.
    driver_.updateFound(
        answer.item, UpdateCheckState{.userInitiated = userInitiated_},
        [this, version = answer.item.displayVersion.toStdString(), address](UpdateChoice choice) {
            if (choice == UpdateChoice::install) {
                reportFailure(UpdateFeedError::inPlaceInstallUnsupported(version, address));
            }
        });
}

void HttpFeedBackend::reportFailure(const UpdateFeedError& error) {
    driver_.updaterError(QString::fromStdString(error.message()), [] {});
}

} // namespace zentik
