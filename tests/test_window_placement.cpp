// Where a tool window opens beside the main window, and windows moved onto a
// screen: the screens people have (1024×768, 1366×768, 1920×1080 at 150 %, in
// logical pixels), each place checked against every place on the screen.
#include "placement/window_placement.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

using namespace quorbel::placement;

Q_DECLARE_METATYPE(Rect)
Q_DECLARE_METATYPE(Size)
Q_DECLARE_METATYPE(std::vector<Rect>)

namespace {

// The main window's frame at its start position: its client area at 287, 240,
// 562 × 407 with a 20-pixel menu bar above it, a 1-pixel border and a
// 21-pixel title bar.
constexpr Rect kMain{286, 198, 564, 450};
// Frames the size of the tool windows: the details, the value-to-marking
// window, the other readings and the log.
constexpr Size kDetails{562, 492};
constexpr Size kMarking{274, 387};
constexpr Size kReadings{1062, 462};
constexpr Size kLog{902, 442};

constexpr Rect kScreen1024{0, 0, 1024, 768};
constexpr Rect kScreen1366{0, 0, 1366, 768};
constexpr Rect kScreen1920At150{0, 0, 1280, 720};

// Area shared, written out here rather than taken from the code under test.
long long shared(const Rect& a, const Rect& b)
{
    const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

struct Weight {
    long long others = 0;
    long long main = 0;
    friend bool operator==(const Weight&, const Weight&) = default;
    friend bool operator<(const Weight& a, const Weight& b)
    {
        return a.others != b.others ? a.others < b.others : a.main < b.main;
    }
};

Weight weigh(const Rect& place, const Rect& main, const std::vector<Rect>& others)
{
    Weight weight{0, shared(place, main)};
    for (const Rect& other : others) {
        weight.others += shared(place, other);
    }
    return weight;
}

// The least weight of any place of this size wholly on the screen, found by
// trying every one.
Weight leastWeight(const Rect& screen, const Rect& main, const std::vector<Rect>& others, int w, int h)
{
    Weight least{-1, -1};
    for (int y = screen.y; y + h <= screen.y + screen.height; ++y) {
        for (int x = screen.x; x + w <= screen.x + screen.width; ++x) {
            const Weight weight = weigh({x, y, w, h}, main, others);
            if (least.others < 0 || weight < least) {
                least = weight;
            }
        }
    }
    return least;
}

bool within(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

QByteArray text(const Rect& r)
{
    return QByteArray::number(r.x) + "," + QByteArray::number(r.y) + " " + QByteArray::number(r.width) + "x" +
           QByteArray::number(r.height);
}

// A place is right when it has the size asked for, cut to the screen, lies
// wholly on the screen, and covers no more than the least any place covers.
void checkPlace(const Rect& place, const Rect& screen, const Rect& main, const std::vector<Rect>& others, Size size)
{
    const int w = std::min(size.width, screen.width);
    const int h = std::min(size.height, screen.height);
    QCOMPARE(place.width, w);
    QCOMPARE(place.height, h);
    QVERIFY2(within(place, screen), text(place));
    const Weight got = weigh(place, main, others);
    const Weight least = leastWeight(screen, main, others, w, h);
    QVERIFY2(got == least, text(place) + ": covers " + QByteArray::number(got.others) + " of the others and " +
                               QByteArray::number(got.main) + " of the main window; least " +
                               QByteArray::number(least.others) + " and " + QByteArray::number(least.main));
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toolWindowOpens_data()
    {
        QTest::addColumn<Rect>("screen");
        QTest::addColumn<Rect>("main");
        QTest::addColumn<std::vector<Rect>>("others");
        QTest::addColumn<Size>("size");
        // Where it must open when the order of preference decides; an empty
        // rectangle when only the least cover is asked for.
        QTest::addColumn<Rect>("expected");

        const Rect detailsRight{kMain.x + kMain.width + kGap, kMain.y, kDetails.width, kDetails.height};
        const Rect markingRight{kMain.x + kMain.width + kGap, kMain.y, kMarking.width, kMarking.height};
        const Rect kScreen1920{0, 0, 1920, 1080};
        QTest::newRow("1920x1080: the details right of the main window")
            << kScreen1920 << kMain << std::vector<Rect>{} << kDetails << detailsRight;
        QTest::newRow("1920x1080: the other readings with the details open")
            << kScreen1920 << kMain << std::vector<Rect>{detailsRight} << kReadings << Rect{};
        QTest::newRow("1920x1080: the log with two windows open")
            << kScreen1920 << kMain << std::vector<Rect>{detailsRight, Rect{0, 618, 1062, 462}} << kLog << Rect{};
        QTest::newRow("1920x1080 at 150 %: the marking window right of the main window")
            << kScreen1920At150 << kMain << std::vector<Rect>{} << kMarking << markingRight;
        QTest::newRow("1920x1080 at 150 %: the details with the marking window open")
            << kScreen1920At150 << kMain << std::vector<Rect>{markingRight} << kDetails << Rect{};
        QTest::newRow("1920x1080 at 150 %: the other readings with two windows open")
            << kScreen1920At150 << kMain << std::vector<Rect>{markingRight, Rect{0, 0, 562, 492}} << kReadings
            << Rect{};
        QTest::newRow("1366x768: the marking window right of the main window")
            << kScreen1366 << kMain << std::vector<Rect>{} << kMarking << markingRight;
        QTest::newRow("1366x768: no room beside for the details, which cover least")
            << kScreen1366 << kMain << std::vector<Rect>{} << kDetails << Rect{};
        QTest::newRow("1366x768: the details with the marking window open")
            << kScreen1366 << kMain << std::vector<Rect>{markingRight} << kDetails << Rect{};
        QTest::newRow("1366x768: the other readings with two windows open")
            << kScreen1366 << kMain << std::vector<Rect>{markingRight, Rect{0, 0, 562, 492}} << kReadings << Rect{};
        QTest::newRow("1024x768: the details cover least")
            << kScreen1024 << kMain << std::vector<Rect>{} << kDetails << Rect{};
        QTest::newRow("1024x768: the marking window with the details open")
            << kScreen1024 << kMain << std::vector<Rect>{Rect{462, 276, 562, 492}} << kMarking << Rect{};
        // Wider than the screen: cut to its width.
        QTest::newRow("1024x768: the other readings, wider than the screen")
            << kScreen1024 << kMain << std::vector<Rect>{} << kReadings << Rect{};
        QTest::newRow("taller than the screen: cut to its height")
            << Rect{0, 0, 1024, 300} << Rect{0, 0, 400, 300} << std::vector<Rect>{} << Size{400, 500}
            << Rect{400 + kGap, 0, 400, 300};
        // A smaller window, for the order of preference.
        const Size small{424, 414};
        QTest::newRow("no room on the right: left of it, aligned to its top")
            << kScreen1366 << Rect{700, 100, 564, 450} << std::vector<Rect>{} << small
            << Rect{700 - kGap - small.width, 100, small.width, small.height};
        QTest::newRow("no room either side: below it, aligned to its left")
            << Rect{0, 0, 1024, 1000} << Rect{230, 0, 564, 450} << std::vector<Rect>{} << small
            << Rect{230, 450 + kGap, small.width, small.height};
        QTest::newRow("room only above it") << Rect{0, 0, 1024, 1000} << Rect{230, 500, 564, 450} << std::vector<Rect>{}
                                            << small << Rect{230, 500 - kGap - small.height, small.width, small.height};
        QTest::newRow("right of it, moved up onto the screen")
            << kScreen1366 << Rect{286, 400, 564, 300} << std::vector<Rect>{} << small
            << Rect{858, 768 - small.height, small.width, small.height};
        QTest::newRow("right of it, touching, where the gap does not fit")
            << Rect{0, 0, 1000, 768} << Rect{0, 0, 576, 400} << std::vector<Rect>{} << small
            << Rect{576, 0, small.width, small.height};
        QTest::newRow("a second screen right of the first, below a panel")
            << Rect{1366, 24, 1920, 1056} << Rect{1500, 200, 564, 450} << std::vector<Rect>{} << small
            << Rect{2072, 200, small.width, small.height};
        // The right is taken by an open window: the left side, still clear
        // of the main window, before any place over either.
        QTest::newRow("right taken: left of it")
            << kScreen1366 << Rect{500, 100, 300, 300} << std::vector<Rect>{Rect{808, 100, 424, 414}} << small
            << Rect{500 - kGap - small.width, 100, small.width, small.height};
        // Clear of the open window, though that covers more of the main one.
        QTest::newRow("over the main window rather than over another tool window")
            << Rect{0, 0, 800, 600} << Rect{0, 0, 600, 600} << std::vector<Rect>{Rect{600, 0, 200, 600}}
            << Size{300, 300} << Rect{};
        QTest::newRow("no place clear of the others: least of them covered")
            << Rect{0, 0, 800, 600} << Rect{0, 0, 400, 300}
            << std::vector<Rect>{Rect{400, 0, 400, 300}, Rect{0, 300, 400, 300}, Rect{450, 350, 300, 200}}
            << Size{300, 200} << Rect{};
    }

    void toolWindowOpens()
    {
        QFETCH(Rect, screen);
        QFETCH(Rect, main);
        QFETCH(std::vector<Rect>, others);
        QFETCH(Size, size);
        QFETCH(Rect, expected);
        const Rect place = placeBeside(screen, main, others, size);
        checkPlace(place, screen, main, others, size);
        if (expected != Rect{}) {
            QCOMPARE(text(place), text(expected));
        }
    }

    // Rectangles of every kind on small screens, where every place can be tried.
    void randomLayoutsCoverLeast()
    {
        std::mt19937 random(20261225);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        for (int round = 0; round < 400; ++round) {
            const Rect screen{pick(-50, 50), pick(-50, 50), pick(60, 160), pick(60, 160)};
            const auto any = [&] {
                return Rect{pick(screen.x - 40, screen.x + screen.width), pick(screen.y - 40, screen.y + screen.height),
                            pick(1, 120), pick(1, 120)};
            };
            const Rect main = any();
            std::vector<Rect> others(static_cast<std::size_t>(pick(0, 4)));
            std::generate(others.begin(), others.end(), any);
            const Size size{pick(1, 200), pick(1, 200)};
            checkPlace(placeBeside(screen, main, others, size), screen, main, others, size);
            if (QTest::currentTestFailed()) {
                qWarning("round %d: screen %s main %s size %dx%d", round, text(screen).constData(),
                         text(main).constData(), size.width, size.height);
                return;
            }
        }
    }

    void clampOntoScreen_data()
    {
        QTest::addColumn<Rect>("frame");
        QTest::addColumn<Rect>("screen");
        QTest::addColumn<Rect>("clamped");
        QTest::addColumn<Rect>("fitted");
        QTest::newRow("wholly on the screen: left as it is") << kMain << kScreen1366 << kMain << kMain;
        // The main window at its start position on 1366x768 at 150 %: its
        // answer line would lie below the screen's edge.
        QTest::newRow("1366x768 at 150 %: moved up just enough")
            << kMain << Rect{0, 0, 910, 512} << Rect{286, 62, 564, 450} << Rect{286, 62, 564, 450};
        QTest::newRow("off the left and the top")
            << Rect{-30, -10, 300, 200} << kScreen1024 << Rect{0, 0, 300, 200} << Rect{0, 0, 300, 200};
        QTest::newRow("off the right, on a screen with an offset")
            << Rect{3200, 100, 300, 200} << Rect{1366, 24, 1920, 1056} << Rect{2986, 100, 300, 200}
            << Rect{2986, 100, 300, 200};
        QTest::newRow("larger than the screen: its corner on the screen's, or cut to it")
            << Rect{100, 100, 1060, 900} << kScreen1024 << Rect{0, 0, 1060, 900} << Rect{0, 0, 1024, 768};
        QTest::newRow("wider only") << Rect{100, 700, 1060, 100} << kScreen1024 << Rect{0, 668, 1060, 100}
                                    << Rect{0, 668, 1024, 100};
    }

    void clampOntoScreen()
    {
        QFETCH(Rect, frame);
        QFETCH(Rect, screen);
        QFETCH(Rect, clamped);
        QFETCH(Rect, fitted);
        QCOMPARE(text(clampOnto(frame, screen)), text(clamped));
        QCOMPARE(text(fitOnto(frame, screen)), text(fitted));
    }

    void screenOfAFrame_data()
    {
        QTest::addColumn<Rect>("frame");
        QTest::addColumn<int>("screen");
        QTest::newRow("wholly on the first") << Rect{100, 100, 300, 200} << 0;
        QTest::newRow("mostly on the second") << Rect{1200, 100, 400, 200} << 1;
        QTest::newRow("on neither, off the second's right: the nearer") << Rect{4000, 100, 300, 200} << 1;
        QTest::newRow("on neither, off the first's left") << Rect{-900, 100, 300, 200} << 0;
        QTest::newRow("as much on each: the first") << Rect{1266, 100, 200, 200} << 0;
    }

    void screenOfAFrame()
    {
        QFETCH(Rect, frame);
        QFETCH(int, screen);
        const std::vector<Rect> screens{kScreen1366, Rect{1366, 0, 1920, 1080}};
        QCOMPARE(int(screenOf(frame, screens)), screen);
    }
};

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
