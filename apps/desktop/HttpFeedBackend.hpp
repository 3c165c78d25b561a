#pragma once

#include "desktop/UpdateBackend.hpp"
#include "desktop/UpdateFeedError.hpp"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <string>

namespace zentik {

// How much of the feed's answer is read, and how long it may take.
struct HttpFeedLimits {
    qint64 maximumFeedBytes = 64 * 1024;
    std::chrono::milliseconds answerTimeout{15000};
};

// The updater of this system: it reads a small JSON feed over HTTP(S),
// `{"version": "0.2", "displayVersion": "0.2", "informationOnly": true, "url": "https://…"}`, and announces a
// version newer than the running one. It never downloads or installs: the package manager does that.
class HttpFeedBackend final : public QObject, public UpdateBackend {
    Q_OBJECT

  public:
    HttpFeedBackend(QUrl feedURL, std::string currentVersion, UpdateUserDriver& driver,
                    UpdateBackendDelegate& delegate, HttpFeedLimits limits = {});
    ~HttpFeedBackend() override;

    std::optional<QString> start() override;
    bool sessionInProgress() const override { return reply_ != nullptr; }
    bool canCheckForUpdates() const override { return started_ && reply_ == nullptr; }
    void checkForUpdateInformation() override;
    void checkForUpdates() override;

  private:
    void beginCheck(bool userInitiated);
    // Ends the running check without a report.
    void abandonCheck();
    void readAnswer(QNetworkReply& reply);
    void finishCheck(QNetworkReply& reply);
    void report(const QByteArray& feedText);
    void reportFailure(const UpdateFeedError& error);

    QUrl feedURL_;
    std::string currentVersion_;
    UpdateUserDriver& driver_;
    UpdateBackendDelegate& delegate_;
    HttpFeedLimits limits_;
    QNetworkAccessManager network_;
    bool started_ = false;
    bool userInitiated_ = false;
    bool exceededLimit_ = false;
    QPointer<QNetworkReply> reply_;
};

} // namespace zentik
