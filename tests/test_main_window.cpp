// The main window as a user meets it: its start state, the etched rule, a
// reading clicked through real swatches, the answer line and the clipboard.
#include "support/url_catcher.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"
#include "ui/click_label.h"
#include "ui/form1.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

using namespace quorbel;
using quorbel::test::UrlCatcher;
using quorbel::ui::ClickLabel;
using quorbel::ui::Form1;

// Drives the real main window with mouse, key and wheel events and checks what it shows: swatch
// states, slot colours, the answer line, fonts, menus and the clipboard. Each test, or each row of
// its data, gets a fresh window from init() and loses it in cleanup(), so no window state carries
// over. A reading needs a fixed order: the band count first, then one swatch in each row that
// count uses, because a row opens when the one before it is picked. Controls are found by object
// name, so renaming one in the window breaks the tests that ask for it.
class TestMainWindow : public QObject, private quorbel::test::WindowFixture {
    Q_OBJECT

    template <typename T> T* child(const QString& name) const { return quorbel::test::control<T>(m_form.get(), name); }
    // Row and index are the pair that also appears in the object name "color4_11". They are not
    // grid positions: index 8 of row 5 sits in the fourth column.
    ClickLabel* swatch(int row, int index) const { return quorbel::test::swatchOf(m_form.get(), row, index); }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }

    void chooseBandCount(const QString& count) const { quorbel::test::chooseBandCount(m_form.get(), count); }
    void click(int row, int index) const { quorbel::test::clickSwatch(m_form.get(), row, index); }
    // A key that Qt's test keys cannot spell (a Cyrillic letter), as the keyboard gives it.
    static void typeKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const bool letter = key > 0xff && key <= 0xffff; // F10 and the like have no text
        const QString text = letter ? QString(QChar(static_cast<char16_t>(key))).toLower() : QString();
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
    }
    // Reads the palette rather than grabbed pixels, so a "?" drawn in the slot cannot disturb the
    // comparison. Slots are numbered from 1 to 6.
    QColor slotColour(int k) const { return label(QString("col%1").arg(k))->palette().color(QPalette::Window); }

private Q_SLOTS:
    // Runs before each test and each data row. The window has to be really shown, because
    // isVisible() is false for a child of a hidden window and the visibility checks would then
    // mean nothing.
    void init()
    {
        openWindow(folderPath()); // no series files: the checks have none to read
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    // Destroys the window even after a failed test, which also drops the connections made to its
    // swatches.
    void cleanup() { m_form.reset(); }

    void startState()
    {
        QCOMPARE(m_form->windowTitle(), QString("Quorbel v.1.20"));
        QCOMPARE(m_form->client()->size(), QSize(562, 407));
        QCOMPARE(m_form->client()->mapTo(m_form.get(), QPoint(0, 0)).x(), 0);
        // The list holds four band counts but none is chosen, and that is why the swatches below
        // are all disabled.
        QCOMPARE(child<QComboBox>("Combo1")->currentText(), QString());
        QCOMPARE(child<QComboBox>("Combo1")->count(), 4);
        for (ClickLabel* s : m_form->findChildren<ClickLabel*>()) {
            QVERIFY2(!s->isEnabled(), qPrintable(s->objectName()));
            QVERIFY(s->text().isEmpty());
        }
        // These three take no part in a reading until the tolerance of a six-band one is picked;
        // the six-band test sees number 8 appear then.
        for (const int hidden : {8, 9, 10}) {
            QVERIFY(!swatch(5, hidden)->isVisible());
        }
        QVERIFY(!label("labnom")->isVisible());
        QVERIFY(label("otvt")->text().isEmpty());
        QVERIFY(label("warning")->text().isEmpty());
        QVERIFY(!child<QWidget>("pol1")->isVisible());
        QVERIFY(!child<QWidget>("pol2")->isVisible());
        // Before a band count is chosen the slots are grey and blank. A slot that waits for its
        // band shows "?" instead, as the new-reading test checks.
        for (int k = 1; k <= 6; ++k) {
            QCOMPARE(slotColour(k), QColor(224, 220, 224));
            QVERIFY(label(QString("col%1").arg(k))->text().isEmpty());
        }
        QCOMPARE(swatch(4, 11)->toolTip(), QString("Золотой"));
        // The top left corner is (320, 280). Columns are 24 pixels apart from x = 248, so by its
        // index this swatch would stand at 248 + 24 * 8 = 440; it takes the fourth column instead.
        QCOMPARE(swatch(5, 8)->geometry().topLeft(), QPoint(248 + 24 * 3, 248 + 32));
        QCOMPARE(swatch(1, 1)->geometry(), QRect(272, 152, 17, 17));
        // Row 3's black in the column of rows 2 and 4's.
        QCOMPARE(swatch(3, 0)->geometry(), QRect(248, 216, 17, 17));
        QCOMPARE(swatch(3, 0)->geometry().x(), swatch(2, 0)->geometry().x());
        QCOMPARE(swatch(3, 0)->geometry().x(), swatch(4, 0)->geometry().x());
        QCOMPARE(swatch(3, 0)->toolTip(), QString("Черный"));
    }

    // Each swatch shows its colour, and a picked one its marker in its caption colour.
    void swatchesShowTheirColours()
    {
        // Pixel (1, 1) lies in the corner, away from the caption, so it gives the plain background
        // colour.
        QCOMPARE(QColor(swatch(4, 11)->grab().toImage().pixel(1, 1)), QColor(255, 255, 192));
        // A failing QCOMPARE or QVERIFY2 returns from the lambda only: the test is marked as
        // failed, but the code after the call still runs.
        const auto verifyMarked = [this](int row, int index, const QColor& back) {
            const QImage marked = swatch(row, index)->grab().toImage();
            QCOMPARE(QColor(marked.pixel(1, 1)), back);
            // One pixel of pure cyan is enough. The scan does not fix where the marker stands, so
            // a different font may move it without breaking the test.
            bool cyan = false;
            for (int y = 0; y < marked.height() && !cyan; ++y) {
                for (int x = 0; x < marked.width() && !cyan; ++x) {
                    cyan = QColor(marked.pixel(x, y)) == QColor(0, 255, 255);
                }
            }
            QVERIFY2(cyan, "the marker is drawn in cyan");
        };
        chooseBandCount("5");
        click(1, 1); // brown, still enabled while row 2 is open
        verifyMarked(1, 1, QColor(128, 0, 0));
        click(2, 0);
        click(3, 0); // row 3's black, inked as row 2's
        verifyMarked(3, 0, QColor(0, 0, 0));
    }

    // Each control's font at the layout's size and weight, in an installed
    // family with Cyrillic glyphs that stands in for the classic Windows
    // family the layout names; monospaced where that family is.
    void controlFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("fixedPitch");
        QTest::newRow("title, System 9.75 bold") << "Label1" << 13 << true << false;
        QTest::newRow("slot, MS Sans Serif 12 bold") << "col3" << 16 << true << false;
        QTest::newRow("band count caption, MS Sans Serif 8.25 bold") << "Label2" << 11 << true << false;
        QTest::newRow("band count list, the window's font") << "Combo1" << 11 << false << false;
        QTest::newRow("row heading, Courier New 9") << "lab2" << 12 << false << true;
        QTest::newRow("swatch, MS Sans Serif 9.75 bold") << "color4_11" << 13 << true << false;
        QTest::newRow("answer, MS Sans Serif 12 bold") << "otvt" << 16 << true << false;
        QTest::newRow("warning line, Garamond 11.25") << "warning" << 15 << false << false;
        QTest::newRow("clock, Terminal 13.5") << "timer" << 18 << false << true;
    }
    void controlFonts()
    {
        QFETCH(QString, name);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, fixedPitch);
        const QFont font = child<QWidget>(name)->font();
        // QFontInfo describes the font that was really matched, while QFont holds just the
        // request. Checking the request alone would pass even where the family is not installed.
        const QFontInfo used(font);
        QCOMPARE(used.pixelSize(), pixels);
        QCOMPARE(used.bold(), bold);
        QCOMPARE(used.fixedPitch(), fixedPitch);
        // The font names the family it gets: no fallback search at its first use.
        QCOMPARE(font.families().size(), 1);
        QCOMPARE(used.family(), font.families().constFirst());
        QVERIFY2(QFontDatabase::families(QFontDatabase::Cyrillic).contains(used.family()), qPrintable(used.family()));
    }

    void etchedRuleUnderTheMenu()
    {
        // The grab paints the client area into an image, so the rule is checked as drawn: a grey
        // line at y = 0 and a white one right below it.
        const QImage image = m_form->client()->grab().toImage();
        const int clockLeft = label("timer")->x();
        for (int x = 0; x < image.width(); ++x) {
            if (x >= clockLeft) {
                break; // the clock covers the rule's right end
            }
            QCOMPARE(QColor(image.pixel(x, 0)), QColor(128, 128, 128));
            QCOMPARE(QColor(image.pixel(x, 1)), QColor(255, 255, 255));
        }
        // A second paint has to draw the rule again; a rule drawn once, outside the paint
        // handling, would be lost here.
        m_form->client()->update();
        QCOMPARE(QColor(m_form->client()->grab().toImage().pixel(10, 0)), QColor(128, 128, 128));
    }

    void fourBandReadingWithTheMouse()
    {
        // Four bands use rows 1, 2, 4 and 5 and skip row 3, the third digit. Yellow 4 and violet 7
        // make 47, red multiplies by 100, and 4700 Ohm is shown as 4,7 кОм.
        chooseBandCount("4");
        QVERIFY(child<QWidget>("pol1")->isVisible());
        QVERIFY(!child<QWidget>("pol2")->isVisible());
        click(1, 4);
        click(2, 7);
        click(4, 2);
        click(5, 7);
        // The window writes the number with the system's decimal separator, so the expected text
        // is adapted to the machine the test runs on.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("4,7 кОм ±5%").replace(',', QLocale::system().decimalPoint()));
        // The label holds the clipboard text plus one trailing space, and that space counts in the
        // width used for centring below.
        const QString answer = QGuiApplication::clipboard()->text() + " ";
        QCOMPARE(label("otvt")->text(), answer);
        QVERIFY(label("labnom")->isVisible());
        QCOMPARE(slotColour(1), QColor(255, 255, 0));
        QCOMPARE(slotColour(2), QColor(255, 0, 255));
        // Slots fill without gaps although row 3 was skipped: the multiplier from row 4 lands in
        // slot 3 and the tolerance from row 5 in slot 4. Slot 5 stays unused and has the grey of
        // an absent band.
        QCOMPARE(slotColour(3), QColor(255, 0, 0));
        QCOMPARE(slotColour(4), QColor(255, 255, 192));
        QCOMPARE(slotColour(5), QColor(219, 219, 219));
        QCOMPARE(swatch(5, 7)->text(), QString("X"));
        // Once the last band is picked the reading is closed, and no swatch can be clicked until a
        // new one is started.
        for (ClickLabel* s : m_form->findChildren<ClickLabel*>()) {
            QVERIFY2(!s->isEnabled(), qPrintable(s->objectName()));
        }
        // Centred: labnom at (562 - 177 - 10 n) / 2, otvt right after it.
        const double left = (562.0 - 177.0 - 10.0 * static_cast<double>(answer.size())) / 2.0;
        QCOMPARE(m_form->view().labnomLeft(), static_cast<float>(left));
        QCOMPARE(label("labnom")->x(), static_cast<int>(std::lround(left)));
        QCOMPARE(label("otvt")->x(), static_cast<int>(std::lround(left + 177)));
    }

    void sixBandReadingKeepsTheTcrOffTheClipboard()
    {
        chooseBandCount("6");
        // Red, red and violet give 227, brown multiplies by 10, and 2270 Ohm is shown as 2,27 кОм.
        // Brown in row 5 is the 1% tolerance.
        click(1, 2);
        click(2, 2);
        click(3, 7);
        click(4, 1);
        click(5, 0);
        // The tolerance does not finish a six-band reading. Row 5 is used a second time for the
        // sixth band: its prompt changes, swatch 8 appears and swatch 7 goes.
        QVERIFY(label("otvt")->text().isEmpty());
        QCOMPARE(label("lab5")->text(), QString("Выберите цвет шестой полосы"));
        QVERIFY(swatch(5, 8)->isVisible());
        QVERIFY(!swatch(5, 7)->isVisible());
        click(5, 8);
        const QString number = QString("2,27").replace(',', QLocale::system().decimalPoint());
        // The clipboard gets the value and tolerance alone, while the label also carries the
        // temperature coefficient. The two texts therefore differ here by more than the trailing
        // space of the four-band case.
        QCOMPARE(QGuiApplication::clipboard()->text(), number + " кОм ±1%");
        QCOMPARE(label("otvt")->text(), number + " кОм ±1% TKC = 15 ppm/C");
        QCOMPARE(slotColour(6), QColor(255, 128, 0));
        QCOMPARE(slotColour(5), QColor(128, 0, 0));
    }

    // The second press of a double-click is no pick: a double-click on the
    // six-band tolerance must not also pick the TCR swatch that the switch of
    // row 5 puts under the pointer.
    void doubleClickIsOnePick_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<QPoint>>("picks"); // (row, index) before the double-click
        QTest::addColumn<QPoint>("target");
        QTest::newRow("six bands, brown tolerance over the brown TCR swatch")
            << "6" << QList<QPoint>{{1, 1}, {2, 0}, {3, 1}, {4, 2}} << QPoint(5, 0);
        QTest::newRow("first digit") << "4" << QList<QPoint>{} << QPoint(1, 4);
        QTest::newRow("multiplier of five bands") << "5" << QList<QPoint>{{1, 1}, {2, 0}, {3, 1}} << QPoint(4, 2);
    }
    void doubleClickIsOnePick()
    {
        QFETCH(QString, count);
        QFETCH(QList<QPoint>, picks);
        QFETCH(QPoint, target);
        chooseBandCount(count);
        // These picks bring the window to the row of the target, since a swatch in a row that is
        // not open yet ignores the clicks of the double-click under test.
        for (const QPoint& p : picks) {
            click(p.x(), p.y());
        }
        QList<int> picked;
        // Listens to the whole set of swatches and not just the target, so a pick that landed on
        // another one would show up in the list too.
        for (ClickLabel* s : m_form->findChildren<ClickLabel*>()) {
            connect(s, &ClickLabel::clicked, this, [&picked, s] { picked << s->index(); });
        }
        // As the mouse gives it: press, release, then the second press as a
        // double-click event, and its release.
        ClickLabel* label = swatch(target.x(), target.y());
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseDClick(label, Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton);
        // A second pick of the same swatch would make this list two entries long; in the six-band
        // row it would be {0, 0}.
        QCOMPARE(picked, QList<int>{target.y()});
        // The sixth band must still be waiting: its slot shows "?" and there is no answer. Swatch
        // 0 of row 5 is enabled again, now as a choice for that band, which is how a stray second
        // press could have taken it.
        if (count == "6") {
            QCOMPARE(this->label("lab5")->text(), QString("Выберите цвет шестой полосы"));
            QCOMPARE(this->label("col6")->text(), QString("?"));
            QVERIFY(this->label("otvt")->text().isEmpty());
            QVERIFY(swatch(5, 0)->isEnabled());
        }
    }

    // The wheel over the band count changes nothing: a reading half done keeps
    // its picks, with or without the focus on the box.
    void wheelLeavesTheBandCount_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("delta");
        QTest::newRow("no focus, wheel down") << false << -120;
        QTest::newRow("no focus, wheel up") << false << 120;
        QTest::newRow("focus on the box, wheel down") << true << -120;
    }
    void wheelLeavesTheBandCount()
    {
        QFETCH(bool, focused);
        QFETCH(int, delta);
        chooseBandCount("5");
        click(1, 4);
        click(2, 7);
        auto* combo = child<QComboBox>("Combo1");
        if (focused) {
            combo->setFocus();
        } else {
            // Moves the focus to a definite other control, so the case does not depend on where
            // choosing the count left it.
            child<QWidget>("clear")->setFocus();
        }
        const QPointF at = QRectF(combo->rect()).center();
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event is sent straight to the box, so neither the real pointer position nor the
        // window system plays a part.
        QApplication::sendEvent(combo, &wheel);
        // A changed count would start the reading over, so the two markers, the colour of slot 2
        // and the open third row are checked along with the text.
        QCOMPARE(combo->currentText(), QString("5"));
        QCOMPARE(swatch(1, 4)->text(), QString("X"));
        QCOMPARE(swatch(2, 7)->text(), QString("X"));
        QCOMPARE(slotColour(2), QColor(255, 0, 255));
        QVERIFY(swatch(3, 1)->isEnabled());
    }

    void disabledSwatchIgnoresClicks()
    {
        chooseBandCount("3");
        QTest::mouseClick(swatch(2, 5), Qt::LeftButton); // row 2 is not open yet
        // Slot 2 still waits for its band and the swatch has no marker, so the click left no trace
        // in either place.
        QCOMPARE(label("col2")->text(), QString("?"));
        QVERIFY(swatch(2, 5)->text().isEmpty());
    }

    // Whoever listens to `picked` sees the pick handled, even when connected
    // before the window's own handler: a receiver of `picked` connected first
    // still runs after every receiver of `clicked`.
    void pickedComesAfterThePickIsHandled()
    {
        chooseBandCount("4");
        ClickLabel* yellow = swatch(1, 4);
        QStringList seen;
        // The probe is the context of both connections and is declared after the list. It is
        // destroyed first, which cuts the connections before the list they write to goes away,
        // while the window lives on until cleanup().
        QWidget probe;
        // Connected ahead of a second receiver of `clicked`, the window's own
        // having been connected when it was built.
        connect(yellow, &ClickLabel::picked, &probe, [&](int row, int index) {
            // The text records the window's state at the moment of the signal: by then slot 1 must
            // have turned yellow and row 2 must be open. Checking after the click would not show
            // the order.
            seen << QString("picked %1 %2, col1 %3, row 2 %4")
                        .arg(row)
                        .arg(index)
                        .arg(slotColour(1).name(), swatch(2, 0)->isEnabled() ? "open" : "closed");
        });
        connect(yellow, &ClickLabel::clicked, &probe, [&](int index) { seen << QString("clicked %1").arg(index); });
        QTest::mouseClick(yellow, Qt::LeftButton);
        // `picked` was connected first and still arrives second, so the order comes from how the
        // swatch emits its signals and not from the order of connection.
        QCOMPARE(seen, (QStringList{"clicked 4", "picked 1 4, col1 #ffff00, row 2 open"}));
    }

    void newReadingFromMenuAndButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+N") << "ctrl+n";
        QTest::newRow("clear button") << "clear";
    }
    void newReadingFromMenuAndButton()
    {
        QFETCH(QString, how);
        chooseBandCount("5");
        click(1, 1);
        click(2, 0);
        if (how == "clear") {
            QTest::mouseClick(child<QWidget>("clear"), Qt::LeftButton);
        } else {
            // Ctrl+N works as a menu shortcut, and Qt matches those against the active window.
            m_form->activateWindow();
            QTest::keyClick(m_form.get(), Qt::Key_N, Qt::ControlModifier);
        }
        // The band count stays chosen, so slot 1 waits with "?" on white rather than going back to
        // the grey start state. Row 1 is open again and row 2 closed.
        QCOMPARE(label("col1")->text(), QString("?"));
        QCOMPARE(slotColour(1), QColor(255, 255, 255));
        QVERIFY(swatch(1, 1)->isEnabled());
        QVERIFY(!swatch(2, 0)->isEnabled());
        QVERIFY(swatch(1, 1)->text().isEmpty());
    }

    void menuShortcuts()
    {
        QCOMPARE(m_form->mnuNew->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(m_form->mnuOptions->shortcut(), QKeySequence("F3"));
        QCOMPARE(m_form->mnuExit->shortcut(), QKeySequence("F4"));
        QCOMPARE(m_form->mnuSved->shortcut(), QKeySequence("F1"));
        QCOMPARE(m_form->nmuAbout->shortcut(), QKeySequence("F2"));
        QVERIFY(m_form->mnuWeb->shortcut().isEmpty());
    }

    // Every caption as it is shown, and each level's letters: one per menu
    // or item, none taken twice, none an Alt key of the window's own.
    void menuLetters()
    {
        // Walks the bar in order and builds one flat list, each menu's title followed by its
        // items. Adding, renaming or moving an item means changing the expected list too.
        QMenuBar* bar = m_form->menuBar();
        QStringList shown;
        QList<QKeySequence> barKeys;
        for (QAction* menu : bar->actions()) {
            shown << QString(menu->text()).remove('&');
            barKeys << QKeySequence::mnemonic(menu->text());
            QStringList items;
            QList<QKeySequence> itemKeys;
            for (QAction* item : menu->menu()->actions()) {
                if (item->isSeparator()) {
                    continue;
                }
                items << QString(item->text()).remove('&');
                const QKeySequence key = QKeySequence::mnemonic(item->text());
                // mnemonic() gives an empty sequence for a caption without "&", so this demands a
                // letter of each item. The list of keys starts empty for each menu, as the same
                // letter may serve in two different menus.
                QVERIFY2(!key.isEmpty(), qPrintable(item->text()));
                QVERIFY2(!itemKeys.contains(key), qPrintable(item->text()));
                itemKeys << key;
            }
            shown << items;
        }
        QCOMPARE(shown,
                 (QStringList{"Файл", "Новый подсчет", "Опции...", "Выход", "Сервис", "Подробнее о номинале…",
                              "Другие прочтения…", "Номинал → маркировка…", "Подбор номинала…", "Журнал…", "Помощь",
                              "Сведения о маркировке", "Посетить Web-страницу Quorbel", "О программе"}));
        QCOMPARE(barKeys,
                 (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key(0x424)), QKeySequence(Qt::ALT | Qt::Key(0x421)),
                                      QKeySequence(Qt::ALT | Qt::Key(0x41F))}));
        // A button with no letter gives an empty sequence, which is not among the three keys
        // checked above, so it passes.
        for (const QAbstractButton* button : m_form->findChildren<QAbstractButton*>()) {
            QVERIFY2(!barKeys.contains(QKeySequence::mnemonic(button->text())), qPrintable(button->text()));
        }
        for (const QLabel* caption : m_form->findChildren<QLabel*>()) {
            // A label's letter acts as a shortcut only when the label has a buddy to give the
            // focus to, so other labels are left out.
            if (caption->buddy() != nullptr) {
                QVERIFY2(!barKeys.contains(QKeySequence::mnemonic(caption->text())), qPrintable(caption->text()));
            }
        }
    }

    // F10, Alt with a menu's letter, and a letter in the open menu.
    void menusFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "mnuFile";
        QTest::newRow("Alt+Ф") << 0x424 << int(Qt::AltModifier) << "mnuFile";
        QTest::newRow("Alt+С") << 0x421 << int(Qt::AltModifier) << "mnuService";
        QTest::newRow("Alt+П") << 0x41F << int(Qt::AltModifier) << "mnuHelp";
    }
    void menusFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        m_form->activateWindow();
        // Without an active window focusWidget() may be null, and the key would have nowhere to
        // go.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        typeKey(QApplication::focusWidget(), key, Qt::KeyboardModifiers(modifiers));
        // The menu may open or close only after events are processed, so the popup is polled for.
        // Escape closes it again, so that no open popup is left to take the input of the next row.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
    void letterInTheOpenMenuPicksItsItem()
    {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        typeKey(QApplication::activePopupWidget(), 0x41E); // О: «Опции...»
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // The options window is looked up only now, after the menu has closed, because the item
        // may create it on being chosen.
        QWidget* options = m_form->findChild<QWidget*>("frmOption");
        QVERIFY(options != nullptr);
        QTRY_VERIFY(options->isVisible());
    }

    // The captions look as they always did until Alt is held: underlined
    // while it is, and while the menus are worked from the keyboard.
    void lettersUnderlinedOnlyForTheKeyboard()
    {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QMenuBar* bar = m_form->menuBar();
        // A reference bar with the same titles, font and size but no letters. Equal pixels mean
        // that the real bar shows no underline at rest.
        QMenuBar plain;
        plain.setFont(bar->font());
        for (const QAction* menu : bar->actions()) {
            plain.addMenu(QString(menu->text()).remove('&'));
        }
        plain.resize(bar->size());
        const auto look = [](QWidget* widget) {
            // Both images are brought to one pixel format, so the comparison depends on the
            // colours alone.
            return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage atRest = look(bar);
        QCOMPARE(atRest, look(&plain));

        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTRY_VERIFY(look(bar) != atRest);
        typeKey(QApplication::focusWidget(), 0x421, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        // Alt is released while the menu is open. The first Escape is meant for the popup and the
        // second for the bar, which stays in keyboard mode after its menu closes; only then can
        // the underlines go.
        QTest::keyRelease(QApplication::activePopupWidget(), Qt::Key_Alt);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QTRY_COMPARE(look(bar), atRest);
    }

    void webPageCommandOpensTheShippedPage()
    {
        UrlCatcher catcher;
        // The handler is set for the whole process and keeps a pointer to the local catcher. It is
        // removed before the checks, because a failing QCOMPARE returns at once and would leave it
        // set.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        m_form->mnuWeb->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls.size(), 1);
        QVERIFY(catcher.urls[0].toLocalFile().endsWith("/web/index.html"));
    }

    // Help and About are created when first shown and gone once closed.
    void helpAndAboutComeAndGo()
    {
        QVERIFY(m_form->help() == nullptr);
        QTest::keyClick(m_form.get(), Qt::Key_F1);
        QVERIFY(m_form->help() != nullptr && m_form->help()->isVisible());
        // The QPointer turns null when the window is destroyed, which tells a deleted window from
        // one merely hidden. The wait is needed because the deletion may come after close()
        // returns.
        QPointer<QWidget> first = m_form->help();
        m_form->help()->close();
        QTRY_VERIFY(first.isNull());
        QVERIFY(m_form->help() == nullptr);
        m_form->mnuSved->trigger();
        QVERIFY(m_form->help() != nullptr);

        // The reopened help window may have taken the activation, so the main window is made
        // active again before F2 is sent.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTest::keyClick(m_form.get(), Qt::Key_F2);
        QVERIFY(m_form->about() != nullptr && m_form->about()->isVisible());
        QCOMPARE(m_form->about()->parentWidget(), m_form.get()); // no task-bar button of its own
        m_form->about()->close();
        QTRY_VERIFY(m_form->about() == nullptr);
    }

    void clockShowsTheTime()
    {
        static const QRegularExpression kForm("^\\d\\d:\\d\\d:\\d\\d$");
        QVERIFY(kForm.match(label("timer")->text()).hasMatch());
        QCOMPARE(m_form->Timer1()->interval(), 200);
        QVERIFY(m_form->Timer1()->isActive());
        // Emptying the label shows that the timer fills it again. At 200 ms a tick, the 1000 ms
        // limit leaves room for several ticks.
        label("timer")->clear();
        QTRY_VERIFY_WITH_TIMEOUT(!label("timer")->text().isEmpty(), 1000);
        const QTime shown = QTime::fromString(label("timer")->text(), "HH:mm:ss");
        const int apart = std::abs(shown.secsTo(QTime::currentTime()));
        // A second may pass between the label's update and this reading. If it spans midnight,
        // 23:59:59 against 00:00:00 gives 86399 seconds, which has to count as one second apart.
        QVERIFY(apart <= 1 || apart >= 86399); // either side of midnight
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
