/*
 * Runs update checks against a tiny HTTP server on the local machine and compares the status posts
 * that reach the notification hub. The server sends a prepared answer, the HTTP backend reads it
 * under small limits, the manager turns the outcome into posts, and a recorder collects them in
 * order. The server has to listen before its address is asked for, and the recorder has to be
 * attached before the manager starts, or early posts would be lost. A manager given a wait of zero
 * checks by itself, while a wait of one hour leaves the check to a request from the user.
 */
#include "DesignUI/Services/DirectUpdateNotifications.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/UpdateTesting.hpp"
#include "desktop/DirectUpdateManager.hpp"
#include "desktop/HttpFeedBackend.hpp"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace zentik {

namespace {

using test_support::updateStatus;
using test_support::UpdateStatusRecorder;

// 65536 bytes, the number that the message about a feed that is too large repeats.
constexpr qint64 feedLimit = 64 * 1024;
// Appears as "0.3 seconds" in the message, and keeps the test of a silent server short.
constexpr std::chrono::milliseconds answerLimit{300};

// A feed on 127.0.0.1 that answers every request with the same bytes, or never when there are none.
class FeedServer final : public QObject {
  public:
    explicit FeedServer(std::optional<QByteArray> answer) : answer_(std::move(answer)) {
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
        // Port 0 lets the system pick a free port, so runs side by side do not clash. The port is
        // known only once listening has succeeded, which is why callers check isListening before
        // they use url().
        listening_ = server_.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return listening_; }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(server_.serverPort()));
    }

    // Content-Length is counted from the body, so the client can tell when the answer is complete,
    // also for the oversized body.
    static QByteArray http(const QByteArray& status, const QByteArray& body) {
        return "HTTP/1.1 " + status +
               "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

  private:
    void accept() {
        // One signal can stand for several waiting connections, so the loop runs until none is
        // left.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_ += socket->readAll();
                // A request may arrive in pieces. The answer waits for the blank line that ends
                // the headers; without a prepared answer the connection just stays open, which is
                // what makes the client run into its time limit.
                if (answer_ && request_.contains("\r\n\r\n")) {
                    socket->write(*answer_);
                    // Closes only after the bytes still waiting have been written.
                    socket->disconnectFromHost();
                }
            });
        }
    }

    std::optional<QByteArray> answer_;
    QTcpServer server_;
    QByteArray request_;
    bool listening_ = false;
};

// The address is captured by value because the factory may be called after the caller's QUrl is
// gone. "0.1" is the version that the feeds in these tests are measured against.
UpdateBackendFactory feedBackend(const QUrl& url) {
    return [url](UpdateUserDriver& driver, UpdateBackendDelegate& delegate) {
        return std::make_unique<HttpFeedBackend>(url, "0.1", driver, delegate,
                                                 HttpFeedLimits{feedLimit, answerLimit});
    };
}

// A check that fails has no "version" entry, unlike a failed installation, which names the version
// it was about.
QVariantMap failedFeedCheck(const QString& message) {
    return {{QStringLiteral("state"), QStringLiteral("failed")}, {QStringLiteral("message"), message}};
}

// The posts of a background check of a feed that answers `answer`.
std::vector<QVariantMap> backgroundCheckPosts(std::optional<QByteArray> answer, qsizetype expectedPosts) {
    FeedServer server(std::move(answer));
    if (!server.isListening()) {
        // An empty list makes the caller's comparison fail, since each caller expects at least two
        // posts.
        return {};
    }
    DirectUpdateNotifications hub;
    UpdateStatusRecorder recorder(hub);
    DirectUpdateManager manager(hub, feedBackend(server.url()), std::chrono::milliseconds(0));
    // The wait ends as soon as the expected number of posts is there, so a post that came later
    // would not be seen. Locals are destroyed in reverse order: the manager goes first and the
    // server last.
    manager.start();
    // The caller compares what arrived, so a missing post shows in its failure.
    static_cast<void>(QTest::qWaitFor([&] { return recorder.count() >= expectedPosts; }, 5000));
    return recorder.posts();
}

} // namespace

class HttpFeedBackendTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aNewerVersionIsAnnounced() {
        const auto posts = backgroundCheckPosts(
            FeedServer::http("200 OK",
                             "{\"version\": \"0.2\", \"url\": \"https://example.com/zentik-0.2.tar.gz\"}"),
            3);
        const auto available = updateStatus(QStringLiteral("available"), QStringLiteral("0.2"));
        QCOMPARE(posts,
                 (std::vector<QVariantMap>{updateStatus(QStringLiteral("checking")), available, available}));
    }

    void theDisplayVersionIsAnnounced() {
        const auto posts = backgroundCheckPosts(
            FeedServer::http("200 OK", "{\"version\": \"0.2.0\", \"displayVersion\": \"0.2\"}"), 2);
        // The size is checked first because a failed QVERIFY leaves the test before posts[1] is
        // read.
        QVERIFY(posts.size() >= 2);
        QCOMPARE(posts[1], updateStatus(QStringLiteral("available"), QStringLiteral("0.2")));
    }

    void theSameOrAnOlderVersionIsNoUpdate() {
        // Versions are compared part by part as numbers and a missing part counts as 0, so 0.1.0
        // equals 0.1, and 0.0.9 is older because its second part is 0 against 1.
        for (const QByteArray& version : {QByteArray("0.1"), QByteArray("0.1.0"), QByteArray("0.0.9")}) {
            const auto posts =
                backgroundCheckPosts(FeedServer::http("200 OK", "{\"version\": \"" + version + "\"}"), 2);
            QCOMPARE(posts, (std::vector<QVariantMap>{updateStatus(QStringLiteral("checking")),
                                                      updateStatus(QStringLiteral("idle"))}));
        }
    }

    void badAnswersFailWithTheirReason() {
        struct Case {
            std::optional<QByteArray> answer;
            QString message;
        };
        // The status is judged before the body, so the 404 is reported although "{}" is valid
        // JSON. The body of 65 * 1024 = 66560 blanks is over the limit of 65536 and is refused for
        // its size, not for its content. The last case has no answer and fails after 300
        // milliseconds.
        const std::vector<Case> cases{
            {FeedServer::http("404 Not Found", "{}"),
             QStringLiteral("The update feed answered with HTTP status 404.")},
            {FeedServer::http("200 OK", "{\"displayVersion\": \"0.2\"}"),
             QStringLiteral("The update feed names no \"version\".")},
            {FeedServer::http("200 OK", "{\"version\": \"0.2-beta\"}"),
             QStringLiteral("The update feed's version '0.2-beta' is not a dotted version number.")},
            {FeedServer::http("200 OK", "[\"0.2\"]"),
             QStringLiteral("The update feed is not a valid JSON object: the feed is not an object.")},
            {FeedServer::http("200 OK", QByteArray(65 * 1024, ' ')),
             QStringLiteral("The update feed is larger than 65536 bytes.")},
            {std::nullopt, QStringLiteral("The update feed did not answer within 0.3 seconds.")},
        };
        for (const Case& testCase : cases) {
            const auto posts = backgroundCheckPosts(testCase.answer, 2);
            QCOMPARE(posts, (std::vector<QVariantMap>{updateStatus(QStringLiteral("checking")),
                                                      failedFeedCheck(testCase.message)}));
        }
    }

    void textThatIsNotJSONFailsWithTheReadersExplanation() {
        const auto posts = backgroundCheckPosts(FeedServer::http("200 OK", "version 0.2"), 2);
        QCOMPARE(posts.size(), std::size_t{2});
        QCOMPARE(posts[1].value(QStringLiteral("state")).toString(), QStringLiteral("failed"));
        // Only the start is compared, because the rest is the JSON reader's own wording.
        QVERIFY(posts[1]
                    .value(QStringLiteral("message"))
                    .toString()
                    .startsWith(QStringLiteral("The update feed is not a valid JSON object: ")));
    }

    void aUserCheckOfADownloadableUpdateTellsWhereToGetIt() {
        FeedServer server(FeedServer::http("200 OK", "{\"version\": \"0.2\", \"informationOnly\": false, "
                                                     "\"url\": \"https://example.com/zentik-0.2.tar.gz\"}"));
        QVERIFY(server.isListening());
        DirectUpdateNotifications hub;
        UpdateStatusRecorder recorder(hub);
        // With an hour to wait, no background check adds posts of its own to the four expected
        // here.
        DirectUpdateManager manager(hub, feedBackend(server.url()), std::chrono::hours(1));
        manager.start();
        // This one signal leads through the check and the announcement to the attempted
        // installation, which ends in a failure that tells the user the feed's download address.
        Q_EMIT hub.installRequested();
        QTRY_COMPARE(recorder.count(), 4);
        const QString version = QStringLiteral("0.2");
        QCOMPARE(
            recorder.posts(),
            (std::vector<QVariantMap>{
                updateStatus(QStringLiteral("checking")), updateStatus(QStringLiteral("available"), version),
                updateStatus(QStringLiteral("installing"), version),
                QVariantMap{
                    {QStringLiteral("state"), QStringLiteral("failed")},
                    {QStringLiteral("version"), version},
                    {QStringLiteral("message"),
                     QStringLiteral("Installing updates in place is not supported on this system; get "
                                    "version 0.2 from https://example.com/zentik-0.2.tar.gz.")}}}));
    }

    void onlyAWebFeedAddressStarts() {
        // An empty address, two schemes other than the web's, and a web scheme without a host.
        for (const QString& address : {QString(), QStringLiteral("ftp://example.com/feed.json"),
                                       QStringLiteral("file:///tmp/feed.json"), QStringLiteral("https://")}) {
            DirectUpdateNotifications hub;
            UpdateStatusRecorder recorder(hub);
            DirectUpdateManager manager(hub, feedBackend(QUrl(address)), std::chrono::milliseconds(0));
            manager.start();
            // The second start must not repeat the message: exactly one post is expected.
            manager.start();
            // Gives a check with zero wait the time to run, so that an unwanted "checking" post
            // would show up in the comparison.
            QTest::qWait(20);
            QCOMPARE(recorder.posts(), std::vector<QVariantMap>{
                                           failedFeedCheck(QStringLiteral("No update feed is configured."))});
        }
    }
};

ZENTIK_QT_TEST(HttpFeedBackendTests)

} // namespace zentik

#include "HttpFeedBackendTests.moc"
