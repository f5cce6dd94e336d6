// The painted artwork: the resistor mock-up under the band slots and the
// program icon.
#include "ui/artwork.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace quorbel::ui;

namespace {

// A logical pixel of the picture, read from the device pixel at its middle.
QRgb logicalPixel(const QImage& image, qreal ratio, int x, int y)
{
    return image.pixel(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio));
}

QString describe(QRgb c)
{
    return QStringLiteral("RGB %1, %2, %3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resistorPicture_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << 1.0;
        QTest::newRow("ratio 2") << 2.0;
    }
    void resistorPicture()
    {
        QFETCH(qreal, ratio);
        const QPixmap pixmap = quorbel::ui::resistorPicture(ratio);
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(227, 47));
        QCOMPARE(pixmap.size(), QSize(qRound(227 * ratio), qRound(47 * ratio)));

        // Every device pixel is checked, so that a blurred or shifted edge
        // at ratio 2 shows up as well.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside(56, 11, 116, 25);
        const QRect outline = inside.adjusted(-1, -1, 1, 1);
        for (int dy = 0; dy < image.height(); ++dy) {
            for (int dx = 0; dx < image.width(); ++dx) {
                const QPoint logical(static_cast<int>(dx / ratio), static_cast<int>(dy / ratio));
                const QRgb c = image.pixel(dx, dy);
                if (inside.contains(logical)) {
                    QVERIFY2(
                        c == qRgb(219, 219, 219),
                        qPrintable(
                            QStringLiteral("body at %1, %2 is %3").arg(logical.x()).arg(logical.y()).arg(describe(c))));
                } else if (outline.contains(logical)) {
                    QVERIFY2(c == qRgb(0, 0, 0), qPrintable(QStringLiteral("outline at %1, %2 is %3")
                                                                .arg(logical.x())
                                                                .arg(logical.y())
                                                                .arg(describe(c))));
                }
            }
        }

        for (const QPoint corner : {QPoint(0, 0), QPoint(226, 0), QPoint(0, 46), QPoint(226, 46)}) {
            QCOMPARE(logicalPixel(image, ratio, corner.x(), corner.y()), qRgb(255, 255, 255));
        }

        // Each cap stands taller than the body.
        for (const int x : {48, 179}) {
            QVERIFY(logicalPixel(image, ratio, x, 8) != qRgb(255, 255, 255));
            QVERIFY(logicalPixel(image, ratio, x, 38) != qRgb(255, 255, 255));
        }

        // A lead bends down on each side, and runs into the bottom edge:
        // the bottom row is white except where the leads cross it.
        QList<int> leadColumns;
        for (int x = 0; x < 227; ++x) {
            if (logicalPixel(image, ratio, x, 46) != qRgb(255, 255, 255)) {
                leadColumns.append(x);
            }
        }
        QVERIFY2(!leadColumns.isEmpty(), "no lead reaches the bottom edge");
        QVERIFY2(leadColumns.first() < 40 && leadColumns.last() > 187,
                 "a lead is missing on one side of the bottom edge");
        for (const int x : leadColumns) {
            QVERIFY2(x < 40 || x > 187, qPrintable(QStringLiteral("bottom edge touched at column %1").arg(x)));
        }
        // The leads join the caps at the body's middle height.
        QVERIFY(logicalPixel(image, ratio, 30, 23) != qRgb(255, 255, 255));
        QVERIFY(logicalPixel(image, ratio, 196, 23) != qRgb(255, 255, 255));
        QCOMPARE(logicalPixel(image, ratio, 30, 15), qRgb(255, 255, 255));
    }

    // The sizes that show the icon: title bars, task bars and window
    // switchers take 16 to 48 px, the About window shows it at 256 px. Each is
    // painted at its own size; programIconSizes() names the same ones.
    void programIconSizes()
    {
        const QList<QSize> sizes = programIcon().availableSizes();
        for (const int size : {16, 24, 32, 48, 256}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QStringLiteral("no %1 px icon").arg(size)));
        }
        QList<QSize> named;
        for (const int size : quorbel::ui::programIconSizes()) {
            named.append(QSize(size, size));
        }
        QCOMPARE(named, sizes);
    }

    // The windows carry the small sizes only (the large ones cost start-up
    // time when a window is shown), each the program icon's own picture.
    void windowIconIsTheSmallSizesOfTheProgramIcon()
    {
        const QIcon window = quorbel::ui::programWindowIcon();
        const QList<QSize> sizes = window.availableSizes();
        for (const int size : {16, 24, 32, 48}) {
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QStringLiteral("no %1 px window icon").arg(size)));
        }
        for (const QSize& size : sizes) {
            QVERIFY2(size.width() <= 48, qPrintable(QStringLiteral("a %1 px window icon").arg(size.width())));
            QCOMPARE(window.pixmap(size, 1.0).toImage(), programIcon().pixmap(size, 1.0).toImage());
        }
    }

    // At every size the icon is a resistor on a transparent ground, and its
    // brown band keeps its exact colour.
    void programIconShowsBands_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d px", size) << size;
        }
    }
    void programIconShowsBands()
    {
        QFETCH(int, size);
        const QImage image =
            programIcon().pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        bool brownBand = false;
        for (int y = 0; y < size && !brownBand; ++y) {
            for (int x = 0; x < size && !brownBand; ++x) {
                brownBand = image.pixel(x, y) == qRgb(128, 0, 0);
            }
        }
        QVERIFY2(brownBand, "no pixel of the brown band");
    }

    // The installed scalable icon and the painted one are one drawing: the
    // SVG rendered beside the painted icon, pixel by pixel. Edges may differ
    // by their smoothing, never by a band, a colour or a shape.
    void scalableIconIsThePaintedOne_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("64 px") << 64;
        QTest::newRow("256 px") << 256;
    }
    void scalableIconIsThePaintedOne()
    {
        QFETCH(int, size);
        QSvgRenderer svg(QStringLiteral(QUORBEL_ICON_SVG));
        QVERIFY(svg.isValid());
        QImage rendered(size, size, QImage::Format_ARGB32);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        svg.render(&painter);
        painter.end();
        const QImage painted =
            programIcon().pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);

        int differing = 0; // by more than 16 levels in a channel
        int worst = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = rendered.pixel(x, y);
                const QRgb b = painted.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                worst = std::max(worst, d);
                differing += d > 16 ? 1 : 0;
            }
        }
        // Smoothing moves a pixel by a few levels, along the edges only (about
        // 0.4 % of the pixels here); a band moved by one unit or recoloured
        // touches 3 % or more.
        QVERIFY2(differing * 100 < size * size,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(size * size)));
        QVERIFY2(worst <= 96, qPrintable(QStringLiteral("a pixel differs by %1 levels").arg(worst)));
    }
};

QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"
