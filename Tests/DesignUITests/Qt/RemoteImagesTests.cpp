/*
 * Checks how images with a remote address are fetched and drawn, using real HTTP requests to a
 * small server inside the test process. Each test stores responses by path, points the document's
 * one remote asset at an address, renders, and compares a pixel with the placeholder or the
 * image's red. Server and fetcher both need the event loop, so nothing arrives until a test waits.
 * The server's request counts show what was asked for, the setup's load count what became an
 * image.
 */
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RenderTesting.hpp"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace zentik {

using test_support::placeholderFill;
using test_support::red;
using test_support::RenderSetup;

namespace {

QByteArray redPNG() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(test_support::red);
    return test_support::pngBytes(image);
}

// An HTTP server on the loopback interface that answers every request with the response stored for its path
// (404 for any other) and counts the requests per path.
class LoopbackServer {
  public:
    LoopbackServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Without a port argument the system picks a free one, which url() then reads back;
        // addresses can be built only after this call.
        server_.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    void serve(const QByteArray& path, QByteArray response) { responses_[path] = std::move(response); }
    int requests(const QByteArray& path) const {
        const auto found = requests_.find(path);
        return found == requests_.end() ? 0 : found->second;
    }
    int allRequests() const {
        int all = 0;
        for (const auto& [path, count] : requests_) {
            all += count;
        }
        return all;
    }

    static QByteArray ok(const QByteArray& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    static QByteArray redirect(const QByteArray& location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }

  private:
    void answer(QTcpSocket& socket) {
        QByteArray& request = pending_[&socket];
        // A request can arrive in pieces, so the bytes are collected per socket until the blank
        // line that ends the headers.
        request += socket.readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        // The request line "GET /pic.png HTTP/1.1" splits at its spaces, and part 1 is "/pic.png".
        const QByteArray path = request.split(' ').value(1);
        // `request` refers into this map and is invalid from here on; the path was copied out
        // first.
        pending_.erase(&socket);
        ++requests_[path];
        const auto found = responses_.find(path);
        socket.write(
            found != responses_.end()
                ? found->second
                : QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        // Qt sends the bytes still waiting to be written before it closes, so the response is not
        // cut short.
        socket.disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QByteArray, QByteArray> responses_;
    std::map<QByteArray, int> requests_;
    std::map<QTcpSocket*, QByteArray> pending_;
};

// The frame fills the 40 x 40 drawing, so the pixel the tests read at (5, 5) lies inside the
// image.
RenderImage remoteImage() {
    return RenderImage{"img", "remote", {0, 0, 40, 40}, ImageContentMode::stretch, {}, 1};
}

// The asset id must match the "remote" named by the render command, or the command would not find
// this address.
void useAddress(RenderSetup& setup, const QString& address) {
    setup.document.assets.insert(
        ImageAsset{AssetID("remote"), "image", AssetSource::remoteURL(CanonicalText(address.toStdString()))});
}

} // namespace

class RemoteImagesTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void anAddressIsFetchedOnceAndDrawnWhenItArrives() {
        LoopbackServer server;
        server.serve("/pic.png", LoopbackServer::ok(redPNG()));
        RenderSetup setup(std::make_unique<NetworkImageFetcher>());
        useAddress(setup, server.url("/pic.png"));
        QCOMPARE(setup.render({remoteImage()}, {40, 40}).pixelColor(5, 5), placeholderFill);
        // With the draw above this makes 50 draws before the test waits for the image; together
        // they may cause one request.
        for (int draw = 0; draw < 49; ++draw) {
            setup.render({remoteImage()}, {40, 40});
        }
        QTRY_COMPARE(setup.remoteImagesLoaded, 1);
        QCOMPARE(setup.render({remoteImage()}, {40, 40}).pixelColor(5, 5), red);
        QCOMPARE(server.requests("/pic.png"), 1);
    }

    void aFailedFetchShowsThePlaceholderAndIsNotRetried() {
        LoopbackServer server;
        RenderSetup setup(std::make_unique<NetworkImageFetcher>());
        useAddress(setup, server.url("/missing.png"));
        setup.render({remoteImage()}, {40, 40});
        QTRY_COMPARE(server.requests("/missing.png"), 1);
        // The server counts a request before the client has read its answer, so the wait lets the
        // 404 arrive before the draws that could trigger a retry.
        QTest::qWait(200);
        for (int draw = 0; draw < 10; ++draw) {
            QCOMPARE(setup.render({remoteImage()}, {40, 40}).pixelColor(5, 5), placeholderFill);
        }
        // Gives a wrongly repeated request time to reach the server before the count is read.
        QTest::qWait(200);
        QCOMPARE(server.requests("/missing.png"), 1);
        QCOMPARE(setup.remoteImagesLoaded, 0);
    }

    void onlyHTTPAddressesAreFetchedAndRedirectsStayOnHTTP() {
        QTemporaryDir folder;
        const QString localFile = folder.filePath("pic.png");
        QFile file(localFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds a valid image, so a placeholder for its address means that it was not
        // loaded, not that it could not be decoded.
        file.write(redPNG());
        file.close();
        LoopbackServer server;
        server.serve("/to-file", LoopbackServer::redirect(QUrl::fromLocalFile(localFile).toEncoded()));
        server.serve("/to-pic", LoopbackServer::redirect(server.url("/pic.png").toUtf8()));
        server.serve("/pic.png", LoopbackServer::ok(redPNG()));
        for (const QString& address :
             {QUrl::fromLocalFile(localFile).toString(), QStringLiteral("ftp://127.0.0.1/pic.png"),
              server.url("/to-file"), QStringLiteral("not a url")}) {
            // A fresh setup for each address starts the load count at zero and keeps one result
            // from affecting the next.
            RenderSetup setup(std::make_unique<NetworkImageFetcher>());
            useAddress(setup, address);
            setup.render({remoteImage()}, {40, 40});
            QTest::qWait(300);
            QVERIFY2(setup.render({remoteImage()}, {40, 40}).pixelColor(5, 5) == placeholderFill,
                     qPrintable(address));
            QCOMPARE(setup.remoteImagesLoaded, 0);
        }
        QCOMPARE(server.requests("/pic.png"), 0);
        // The redirect itself was requested, so the placeholder came from not following it to a
        // file address.
        QCOMPARE(server.requests("/to-file"), 1);
        // The counterpart: a redirect from HTTP to HTTP is followed and ends in a loaded image.
        RenderSetup followed(std::make_unique<NetworkImageFetcher>());
        useAddress(followed, server.url("/to-pic"));
        followed.render({remoteImage()}, {40, 40});
        QTRY_COMPARE(followed.remoteImagesLoaded, 1);
    }

    void anImageOverTheByteCapShowsThePlaceholder() {
        LoopbackServer server;
        const QByteArray png = redPNG();
        server.serve("/pic.png", LoopbackServer::ok(png));
        // The cap is one byte less than the body, the smallest excess there can be.
        RenderSetup setup(std::make_unique<NetworkImageFetcher>(png.size() - 1));
        useAddress(setup, server.url("/pic.png"));
        setup.render({remoteImage()}, {40, 40});
        // The request does go out: the size limit shows in the result, not in a missing fetch.
        QTRY_COMPARE(server.requests("/pic.png"), 1);
        QTest::qWait(200);
        QCOMPARE(setup.render({remoteImage()}, {40, 40}).pixelColor(5, 5), placeholderFill);
        QCOMPARE(setup.remoteImagesLoaded, 0);
    }
};

ZENTIK_QT_TEST(RemoteImagesTests)

} // namespace zentik

#include "RemoteImagesTests.moc"
