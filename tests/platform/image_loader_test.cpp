/*
 * Checks the image loader through picture views and a local test peer. A cached URL is fetched
 * once, simultaneous wants share one request, and failed or oversize bodies leave the placeholder
 * and are not cached. Redirects are followed without keeping their cookie, cancelled callbacks
 * never run, and the byte-bounded cache drops its oldest entry. The PictureServer fixture gives
 * each test a fresh peer and its own loader, and settled() waits until no request is in flight
 * before anything is checked. The last tests check that a reused table row shows only its current
 * row's picture and that a circular view clips to its circle.
 */
#include "list_fixtures.h"
#include "platform/ImageView.h"
#include "support/TestPeer.h"

#include <QBuffer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Hue steps by 37 degrees modulo 360, so 0 gives 0, 1 gives 37 and 10 gives 10; since 37 and 360
// share no factor, rows 0 to 359 each get a distinct colour, which lets one row's picture be told
// from any other's.
QColor colourFor(int n) {
    return QColor::fromHsv((n * 37) % 360, 255, 255);
}

// Encodes a square filled with one colour as PNG bytes in memory, so the peer serves a real,
// decodable picture whose every pixel has that colour.
QByteArray png(const QColor& colour, int side = 20) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// delayMs holds the answer back so a test can act while the request is still in flight.
PeerReply picture(const QColor& colour, int delayMs = 0) {
    PeerReply reply;
    reply.contentType = "image/png";
    reply.body = png(colour);
    reply.delayMs = delayMs;
    return reply;
}

// A gray placeholder, so a view still showing it reads gray at any sampled pixel.
QPixmap placeholder() {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::gray);
    return pixmap;
}

// Samples one inner pixel; every test picture is a single flat colour, so that pixel stands for
// the whole image.
QRgb shownColour(const ImageView& view) {
    return view.image().toImage().pixel(5, 5);
}

// A peer serving pictures, and a loader of our own so every test starts with an empty cache.
struct PictureServer : testing::Test {
    QUrl url(const QString& path) const { return peer.baseUrl().resolved(QUrl(path)); }
    // Returns false if requests are still in flight when qWaitFor times out, which is why tests
    // wrap it in ASSERT_TRUE.
    bool settled() {
        return QTest::qWaitFor([&] { return loader.requestsInFlight() == 0; });
    }
    TestPeer peer;
    ImageLoader loader;
};

TEST_F(PictureServer, TheSecondWantOfACachedUrlSendsNothing) {
    peer.reply("/red.png", picture(Qt::red));
    ImageView first;
    first.setImageUrl(url("red.png"), placeholder(), &loader);
    // Nothing is cached yet, so the view shows the placeholder until the reply arrives.
    EXPECT_TRUE(first.showsPlaceholder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.showsPlaceholder(); }));
    EXPECT_EQ(shownColour(first), qRgb(255, 0, 0));

    ImageView second;
    second.setImageUrl(url("red.png"), placeholder(), &loader);
    // The cache answers at once: the second view never shows its placeholder.
    EXPECT_FALSE(second.showsPlaceholder());
    EXPECT_EQ(shownColour(second), qRgb(255, 0, 0));
    // Gives any stray second request time to reach the peer before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(peer.count("/red.png"), 1);
    EXPECT_GT(loader.cachedBytes(), 0);
}

TEST_F(PictureServer, ManyWantsOfOneUrlAtOnceShareOneRequest) {
    peer.reply("/slow.png", picture(Qt::blue, 200));
    std::vector<std::unique_ptr<ImageView>> views;
    for (int i = 0; i < 5; ++i) {
        views.push_back(std::make_unique<ImageView>());
        views.back()->setImageUrl(url("slow.png"), placeholder(), &loader);
    }
    // A row that goes away before the picture arrives is simply left out.
    views.back().reset();
    // reset() has destroyed the last view while its 200 ms reply is still pending, so delivery
    // must cope with a want whose view is gone; pop_back then drops the empty pointer before the
    // loop dereferences each entry.
    views.pop_back();
    ASSERT_TRUE(settled());
    // Five wants, one request.
    EXPECT_EQ(peer.count("/slow.png"), 1);
    for (const auto& view : views) {
        EXPECT_FALSE(view->showsPlaceholder());
        EXPECT_EQ(shownColour(*view), qRgb(0, 0, 255));
    }
}

TEST_F(PictureServer, ABrokenUrlOrABodyThatIsNoPictureKeepsThePlaceholder) {
    PeerReply text;
    text.contentType = "text/html";
    text.body = "<html>not a picture</html>";
    peer.reply("/page.png", text);
    PeerReply truncated = picture(Qt::red);
    // Cuts the encoded picture short so it cannot be decoded.
    truncated.body.truncate(30);
    peer.reply("/truncated.png", truncated);
    PeerReply dropped;
    dropped.dropConnection = true;
    peer.reply("/dropped.png", dropped);
    PeerReply refused = picture(Qt::red);
    refused.status = 500;
    peer.reply("/refused.png", refused);
    // A real picture with more bytes behind it than any picture has: given up, not held.
    PeerReply huge = picture(Qt::red);
    // Appending MaximumBodyBytes zeros to a non-empty PNG puts the body past the limit by at least
    // the PNG's own size.
    huge.body.append(QByteArray(ImageLoader::MaximumBodyBytes, '\0'));
    peer.reply("/huge.png", huge);

    // missing.png is never registered with the peer.
    const QStringList paths{"missing.png", "page.png",    "truncated.png",
                            "dropped.png", "refused.png", "huge.png"};
    for (const QString& path : paths) {
        ImageView view;
        QSignalSpy loaded(&view, &ImageView::imageLoaded);
        view.setImageUrl(url(path), placeholder(), &loader);
        ASSERT_TRUE(settled()) << path.toStdString();
        // Runs any delivery queued after the last request finished, so a late imageLoaded signal
        // or image change would be caught by the checks below.
        QCoreApplication::processEvents();
        EXPECT_TRUE(view.showsPlaceholder()) << path.toStdString();
        EXPECT_EQ(shownColour(view), QColor(Qt::gray).rgb()) << path.toStdString();
        EXPECT_EQ(loaded.size(), 0);
        EXPECT_TRUE(loader.cachedImage(url(path)).isNull());
    }
    // A failure is not remembered: the next want asks again.
    ImageView again;
    again.setImageUrl(url("page.png"), placeholder(), &loader);
    ASSERT_TRUE(settled());
    // Two requests for page.png: one from the loop and one from this view.
    EXPECT_EQ(peer.count("/page.png"), 2);
}

TEST_F(PictureServer, APictureThatMovedIsFollowedAndItsHostsCookieIsNotKept) {
    peer.reply("/red.png", picture(Qt::red));
    PeerReply moved;
    moved.status = 302;
    moved.contentType.clear();
    // The 302 points back at red.png on the same peer and sets a cookie; the loader must follow it
    // without storing that cookie.
    moved.headers.append({"Location", url("red.png").toString().toUtf8()});
    moved.setCookies = {"picturecdn=1; Path=/"};
    peer.reply("/moved.png", moved);
    ImageView view;
    view.setImageUrl(url("moved.png"), placeholder(), &loader);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.showsPlaceholder(); }));
    EXPECT_EQ(shownColour(view), qRgb(255, 0, 0));
    // One request for moved.png, then one for red.png; the last one is the followed redirect.
    ASSERT_EQ(peer.requests().size(), 2);
    EXPECT_TRUE(peer.requests().last().cookies.isEmpty()) << "a picture host's cookie is not kept";
}

TEST_F(PictureServer, ACancelledWantIsNotAnsweredAndOthersStillAre) {
    peer.reply("/slow.png", picture(Qt::blue, 100));
    int cancelledCalls = 0;
    QImage received;
    // Both loads name the same URL and so share one request; cancelling the first ticket must stop
    // only its callback.
    const ImageLoader::Ticket cancelled =
        loader.load(url("slow.png"), nullptr, [&](const QImage&) { ++cancelledCalls; });
    loader.load(url("slow.png"), nullptr, [&](const QImage& image) { received = image; });
    loader.cancel(cancelled);
    ASSERT_TRUE(settled());
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(received.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(peer.count("/slow.png"), 1);
}

TEST_F(PictureServer, AnEmptyOrRelativeUrlAsksNothingAndKeepsThePlaceholder) {
    // Neither an empty URL nor a relative one has a host to ask, so each view keeps its
    // placeholder and the peer sees no request.
    for (const QUrl& url : {QUrl(), QUrl("picture.png")}) {
        ImageView view;
        view.setImageUrl(url, placeholder(), &loader);
        QTest::qWait(20);
        EXPECT_TRUE(view.showsPlaceholder());
    }
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(PictureServer, TheCacheStaysWithinItsByteBoundDroppingTheOldest) {
    const qint64 oneImage = QImage(20, 20, QImage::Format_ARGB32).sizeInBytes();
    // A 20 by 20 ARGB32 image takes 20*20*4 = 1600 bytes, so the limit is 4000: room for two
    // decoded pictures but not three.
    loader.setCacheLimitBytes(oneImage * 5 / 2);
    for (int i = 0; i < 3; ++i) {
        peer.reply(QString("/%1.png").arg(i).toUtf8(), picture(colourFor(i)));
        ImageView view;
        view.setImageUrl(url(QString("%1.png").arg(i)), placeholder(), &loader);
        ASSERT_TRUE(settled());
        EXPECT_LE(loader.cachedBytes(), loader.cacheLimitBytes());
    }
    // Loading 2.png pushed out 0.png, the oldest of the three, while the newest stays.
    EXPECT_TRUE(loader.cachedImage(url("0.png")).isNull());
    EXPECT_FALSE(loader.cachedImage(url("2.png")).isNull());

    ImageView view;
    view.setImageUrl(url("0.png"), placeholder(), &loader);
    ASSERT_TRUE(settled());
    // The evicted URL is fetched again.
    EXPECT_EQ(peer.count("/0.png"), 2);
}

// Rows with one picture each; row 0's picture is slow to come.
class PictureRows : public TableDataSource {
public:
    PictureRows(const QUrl& base, ImageLoader* loader) : m_base(base), m_loader(loader) {}
    int numberOfRows(TableView*, int) override { return 100; }
    int heightForRow(TableView*, IndexPath) override { return 133; }
    // Builds the ImageView only for a fresh cell; a dequeued cell already has one and is
    // re-pointed at the new row's URL, which is the path the reuse test exercises.
    TableCell* cellForRow(TableView* table, IndexPath path) override {
        TableCell* cell = table->dequeueReusableCell("PictureCell");
        if (!cell) {
            cell = new TableCell("PictureCell");
            auto* picture = new ImageView(cell);
            picture->setObjectName("picture");
            picture->setGeometry(22, 21, 85, 85);
        }
        auto* picture = cell->findChild<ImageView*>("picture");
        picture->setImageUrl(m_base.resolved(QUrl(QString("row/%1.png").arg(path.row))),
                             placeholder(), m_loader);
        return cell;
    }

private:
    QUrl m_base;
    ImageLoader* m_loader;
};

TEST_F(PictureServer, ARowReusedForAnotherUrlNeverShowsTheEarlierPicture) {
    peer.setHandler([](const PeerRequest& request) {
        // Takes the row number from the path, so /row/7.png gives 7; row 0's picture is held back
        // 400 ms.
        const int row = QString(request.path).section('/', -1).section('.', 0, 0).toInt();
        return picture(colourFor(row), row == 0 ? 400 : 0);
    });
    PictureRows rows(peer.baseUrl(), &loader);
    QWidget window;
    window.resize(375, 667);
    auto* table = new TableView(TableView::Style::Plain, &window);
    table->setGeometry(window.rect());
    table->setDataSource(&rows);
    table->reloadData();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TableCell* firstRow = table->cellForRow({0, 0});

    // Row 0's picture is still on its way when its row widget is handed to another row.
    table->setContentOffset(20 * 133);
    const auto reusedFor = table->indexPathForCell(firstRow);
    ASSERT_TRUE(reusedFor.has_value());
    // Row 0's request must have been sent, so its late reply could land on the reused cell.
    ASSERT_TRUE(peer.waitForRequest("/row/0.png"));
    ASSERT_TRUE(settled());

    for (TableCell* cell : table->visibleCells()) {
        const int row = table->indexPathForCell(cell)->row;
        auto* picture = cell->findChild<ImageView*>("picture");
        EXPECT_FALSE(picture->showsPlaceholder()) << row;
        EXPECT_EQ(shownColour(*picture), colourFor(row).rgb()) << row;
    }
    // The reused cell shows its new row's colour, not row 0's late picture.
    EXPECT_EQ(shownColour(*firstRow->findChild<ImageView*>("picture")),
              colourFor(reusedFor->row).rgb());
}

} // namespace

TEST(ImageViewShape, ACircularViewShowsThePictureOnlyInsideItsCircle) {
    QPixmap red(58, 58);
    red.fill(Qt::red);
    ImageView view;
    view.resize(58, 58);
    view.setImage(red);
    view.setCircular(true);
    QPixmap canvas(58, 58);
    canvas.fill(Qt::white);
    // Renders onto a white canvas so any pixel the view leaves unpainted stays white.
    view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage drawn = canvas.toImage();
    // On a 58-pixel square the circle's radius is 29; the centre (29,29) lies inside, while (2,2)
    // is about 38 pixels from the centre and lies outside.
    EXPECT_EQ(drawn.pixel(29, 29), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(2, 2), qRgb(255, 255, 255)) << "a corner lies outside the circle";
    view.setCircular(false);
    canvas.fill(Qt::white);
    view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    // Without the circle the whole square is painted, corners included.
    EXPECT_EQ(canvas.toImage().pixel(2, 2), qRgb(255, 0, 0));
}
