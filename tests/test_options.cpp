// The options dialog and the stored settings through the real window: what OK
// writes, what a restart restores, the E48 lock, the clock, and the verdict
// of each check in the warning line.
#include "support/settings_bytes.h"
#include "support/temp_files.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"
#include "ui/click_label.h"
#include "ui/form1.h"
#include "ui/frm_option.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace quorbel;
using quorbel::ui::ClickLabel;
using quorbel::ui::Form1;
using quorbel::ui::frmOption;

using quorbel::test::readFile;
using quorbel::test::writeFile;

// Each test runs the real window: init() removes the settings file, the test may write its own
// bytes, start() opens the window on them, and the test then works the dialog with clicks and keys
// and compares the file, the dialog state and the labels. The helpers below read m_form, so a
// start has to come first. Option1 to Option4 stand for stored modes 0 to 3, so a file holding 2
// selects Option3.
class TestOptions : public QObject, private quorbel::test::WindowFixture {
    Q_OBJECT

    // A fresh start of the program against the test's own settings file.
    void start() { startWith(settingsPath()); }
    void startWith(const QString& settingsFile)
    {
        // The two literals are joined by the compiler, so QUORBEL_PROGRAM_DIR has to expand to a
        // quoted string.
        openWindow(QUORBEL_PROGRAM_DIR "/data", settingsFile);
        m_form->show();
        // A failing QVERIFY returns from this helper alone; the failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    template <typename T> T* find(const QObject* parent, const QString& name) const
    {
        return quorbel::test::control<T>(parent, name);
    }
    frmOption* dialog() const { return m_form->options(); }
    // The radio buttons don't exist until the dialog has been shown once, so open it before
    // calling this. A test that needs the selection earlier asks dialog()->optionValue(n) instead.
    QRadioButton* option(int n) const { return find<QRadioButton>(dialog(), QString("Option%1").arg(n)); }
    QCheckBox* visibtime() const { return find<QCheckBox>(dialog(), "visibtime"); }
    QComboBox* combo() const { return find<QComboBox>(m_form.get(), "Combo1"); }
    QLabel* label(const QString& name) const { return find<QLabel>(m_form.get(), name); }
    void clickOk() const { QTest::mouseClick(find<QPushButton>(dialog(), "cmdOK"), Qt::LeftButton); }
    // Rows count from 1 and colours from 0: click(1, 4) picks the swatch named color1_4, which
    // gives the digit 4. Rows 1 to 3 take digits, row 4 the multiplier and row 5 the tolerance.
    void click(int row, int index) const { quorbel::test::clickSwatch(m_form.get(), row, index); }
    void chooseBandCount(const QString& count) const { quorbel::test::chooseBandCount(m_form.get(), count); }
    // Picks the digits (and a gold multiplier and tolerance) of a reading.
    void readDigits(const QList<int>& digits, bool sixBands = false) const
    {
        // The list position gives the row, so {4, 8, 7} clicks (1, 4), (2, 8) and (3, 7). An empty
        // list clicks no digit and leaves just the multiplier and tolerance picks, for a test that
        // has picked its digits already.
        for (int i = 0; i < digits.size(); ++i) {
            click(i + 1, digits[i]);
        }
        click(4, 11);
        click(5, 7);
        if (sixBands) {
            QVERIFY(label("otvt")->text().isEmpty());
        }
    }
    QColor warningColour() const { return label("warning")->palette().color(QPalette::WindowText); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so no row
    // inherits the file an earlier one wrote. With no file present the program makes a first
    // start: no check and the clock on.
    void init() { QFile::remove(settingsPath()); }
    // This runs after a failed test too, so the window is gone before the next init() removes the
    // file.
    void cleanup() { m_form.reset(); }

    void dialogLayout()
    {
        start();
        QCOMPARE(dialog()->windowTitle(), QString("Настройки"));
        QCOMPARE(dialog()->size(), QSize(202, 139));
        QVERIFY(!(dialog()->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!dialog()->isVisible());
        QVERIFY(dialog()->findChild<QRadioButton*>() == nullptr); // built when first shown
        for (QAbstractButton* button : dialog()->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QPushButton*>(button)) { // every caption whole in its place
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
            }
        }
        QTest::keyClick(m_form.get(), Qt::Key_F3);
        QVERIFY(dialog()->isVisible());
        QCOMPARE(option(4)->text(), QString("Проверять номинал по ряду Е48"));
        QCOMPARE(option(1)->geometry(), QRect(8, 16, 153, 17));
        QVERIFY(option(1)->isChecked());           // a first start
        QTest::keyClick(dialog(), Qt::Key_Escape); // no Cancel: Esc leaves it open
        QVERIFY(dialog()->isVisible());
        // close() sends the same close event as a request from the window system; the dialog has
        // to refuse it, as it ignores Esc, and stay visible.
        dialog()->close();
        QVERIFY(dialog()->isVisible());
    }

    // The dialog opens on the selected option, and Tab stops there alone
    // between visibtime and OK; the arrows choose another, which Tab then reaches.
    void focusOnTheSelectedOption_data()
    {
        // stored holds the raw file: the mode on the first line and the clock on the second. chain
        // lists the object names in Tab order from the widget that has the focus on opening; one
        // more Tab must return to its first entry.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("E24 stored") << QByteArray("2\r\n#TRUE#\r\n") << QStringList{"Option3", "cmdOK", "visibtime"};
        QTest::newRow("no check stored") << QByteArray("0\r\n#TRUE#\r\n")
                                         << QStringList{"Option1", "cmdOK", "visibtime"};
        // The mode x selects no option, yet Tab still needs a way into the group, so the focus
        // falls on Option1 without checking it.
        QTest::newRow("none selected") << QByteArray("x\r\n#TRUE#\r\n") << QStringList{"Option1", "cmdOK", "visibtime"};
    }
    void focusOnTheSelectedOption()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, chain);
        writeFile(settingsPath(), stored);
        start();
        QTest::keyClick(m_form.get(), Qt::Key_F3);
        // Focus is reported for the active window alone, so without this wait focusWidget() could
        // still be null or belong to the main window.
        QVERIFY(QTest::qWaitForWindowActive(dialog()));
        const auto focused = [] {
            return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
        };
        QTRY_COMPARE(focused(), chain.front());
        QStringList walked{focused()};
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << focused();
        }
        QCOMPARE(walked, chain);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), chain.front()); // round again

        QString next = chain.front();
        // False for the row with nothing selected: there Option1 has the focus but isn't checked,
        // the arrow step is skipped, and next stays Option1 for the reopening below.
        if (qobject_cast<QRadioButton*>(QApplication::focusWidget())->isChecked()) {
            // An arrow key both moves the focus and checks the button it reaches, so stored mode 2
            // goes from Option3 to Option4.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            next = focused();
            QVERIFY(next != chain.front());
            QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget())->isChecked());
            // The chain has three stops, so three steps back make one full circle and must end on
            // the newly chosen button, not on the one the dialog opened with.
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            }
            QCOMPARE(focused(), next);
        }

        // Opened again, on the selected option whatever held the focus last.
        find<QPushButton>(dialog(), "cmdOK")->setFocus();
        clickOk();
        m_form->mnuOptions->trigger();
        // This asks the dialog for its own focus widget, which it keeps whether or not its window
        // has become active yet.
        QCOMPARE(dialog()->focusWidget()->objectName(), next);
    }

    // The shared rows supply the mode, the clock flag and the exact bytes expected for them.
    void okWritesAndARestartRestores_data() { quorbel::test::addSettingsBytesRows(); }
    void okWritesAndARestartRestores()
    {
        QFETCH(int, mode);
        QFETCH(bool, clock);
        QFETCH(QByteArray, bytes);
        const int chosen = mode + 1; // Option1 is no check, Option2..4 E12..E48
        start();
        m_form->mnuOptions->trigger();
        option(chosen)->click();
        visibtime()->setChecked(clock);
        clickOk();
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(readFile(settingsPath()), bytes);
        QCOMPARE(label("timer")->isVisible(), clock);
        QCOMPARE(m_form->Timer1()->isActive(), clock);

        // init() doesn't run between the two starts, so this window reads what OK has just
        // written.
        start();
        // The dialog hasn't been opened in this second window and has no radio buttons yet, so the
        // restored values are first read from its stored state.
        QVERIFY(dialog()->optionValue(chosen));
        QCOMPARE(dialog()->clockTicked(), clock);
        m_form->mnuOptions->trigger(); // and the controls show it once built
        QVERIFY(option(chosen)->isChecked());
        QCOMPARE(visibtime()->isChecked(), clock);
        QCOMPARE(label("timer")->isVisible(), clock);
        QVERIFY(m_form->Timer1()->isActive()); // the start-up read leaves the timer alone
    }

    void startUpFromTheFile_data()
    {
        // The mode and the clock are judged separately: a mode that isn't accepted leaves no
        // option selected, while a clock line that isn't a Boolean counts as on.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("selected"); // 0: none
        QTest::addColumn<bool>("clock");
        QTest::newRow("missing file: first start") << QByteArray() << 1 << true;
        QTest::newRow("blank before the mode") << QByteArray(" 2\r\n#TRUE#\r\n") << 0 << true;
        // The clock line still counts when the mode is rejected: #FALSE# hides the clock here
        // although no option is selected.
        QTest::newRow("2.0 is no mode") << QByteArray("2.0\r\n#FALSE#\r\n") << 0 << false;
        QTest::newRow("True") << QByteArray("1\r\nTrue\r\n") << 2 << true;
        QTest::newRow("false") << QByteArray("1\r\nfalse\r\n") << 2 << false;
        QTest::newRow("-1") << QByteArray("0\r\n-1\r\n") << 1 << true;
        QTest::newRow("0") << QByteArray("0\r\n0\r\n") << 1 << false;
        QTest::newRow("line 2 not a Boolean") << QByteArray("2\r\nmaybe\r\n") << 3 << true;
        // A missing second line discards the mode as well: 2 alone selects nothing, whereas 2
        // followed by an unreadable clock line, as in the row above, still selects Option3.
        QTest::newRow("one line only") << QByteArray("2\r\n") << 0 << true;
    }
    void startUpFromTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, selected);
        QFETCH(bool, clock);
        // Empty bytes stand for a missing file, so nothing is written and the removal done by
        // init() stands.
        if (!bytes.isEmpty()) {
            writeFile(settingsPath(), bytes);
        }
        start();
        // Going through all four options also proves that no second one is selected; with selected
        // at 0, each of them must be off.
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(dialog()->optionValue(n), n == selected);
        }
        QCOMPARE(dialog()->clockTicked(), clock);
        QCOMPARE(label("timer")->isVisible(), clock);
        // No row stores mode 3, the one that locks the band count, so the combo must stay usable
        // whatever else the file holds.
        QVERIFY(combo()->isEnabled());
    }

    void e48LockAtStartAndRelease()
    {
        writeFile(settingsPath(), "3\r\n#TRUE#\r\n");
        start();
        QVERIFY(dialog()->optionValue(4));
        QCOMPARE(combo()->currentText(), QString("5"));
        QVERIFY(!combo()->isEnabled());
        // A five-band reading is under way at once, and a new one keeps the lock.
        click(1, 4);
        // Clearing begins a new reading, the point at which the band count could be unlocked by
        // mistake; it must still be 5 and disabled afterwards.
        QTest::mouseClick(find<QPushButton>(m_form.get(), "clear"), Qt::LeftButton);
        QVERIFY(!combo()->isEnabled());
        QCOMPARE(combo()->currentText(), QString("5"));
        QCOMPARE(label("col5")->text(), QString("?"));

        m_form->mnuOptions->trigger();
        option(2)->click();
        clickOk();
        QVERIFY(combo()->isEnabled());
        QCOMPARE(readFile(settingsPath()), QByteArray("1\r\n#TRUE#\r\n"));
        // A second clear, now under E12, shows that the release outlasts the start of a new
        // reading.
        QTest::mouseClick(find<QPushButton>(m_form.get(), "clear"), Qt::LeftButton);
        QVERIFY(combo()->isEnabled());
    }

    void okWithE48LocksAndStartsAFiveBandReading()
    {
        start();
        // Three bands are chosen first so that the 5 seen after OK can come from the E48 lock
        // alone.
        chooseBandCount("3");
        m_form->mnuOptions->trigger();
        option(4)->click();
        clickOk();
        QCOMPARE(combo()->currentText(), QString("5"));
        QVERIFY(!combo()->isEnabled());
        QCOMPARE(label("col5")->text(), QString("?"));
        // An enabled swatch in the first row shows that the new reading accepts its first digit.
        QVERIFY(find<ClickLabel>(m_form.get(), "color1_4")->isEnabled());
        // 487 is an E48 value, so the verdict must be a match.
        readDigits({4, 8, 7});
        QCOMPARE(label("warning")->text(), QString("Номинал соответствует ряду номиналов Е48"));
    }

    void choosingWithoutOkTakesEffectAtOnce()
    {
        writeFile(settingsPath(), "1\r\n#TRUE#\r\n");
        start();
        // 43 is in E24 but not in E12, the stored check. The E24 match below therefore proves that
        // the click alone switched the check, while the file must still hold mode 1.
        chooseBandCount("4");
        click(1, 4);
        m_form->mnuOptions->trigger();
        option(3)->click();                                               // E24, not confirmed
        QVERIFY(find<ClickLabel>(m_form.get(), "color2_7")->isEnabled()); // reading not cleared
        click(2, 3);
        readDigits({}, false);
        QCOMPARE(label("warning")->text(), QString("Номинал соответствует ряду номиналов Е24")); // 4,3
        QCOMPARE(readFile(settingsPath()), QByteArray("1\r\n#TRUE#\r\n"));
    }

    void okWithNoOptionSelectedKeepsTheReading()
    {
        writeFile(settingsPath(), "x\r\n#TRUE#\r\n");
        start();
        chooseBandCount("4");
        click(1, 4);
        m_form->mnuOptions->trigger();
        clickOk();
        // With no option selected OK writes mode 0, so the next start will select Option1,
        // although in this run nothing was chosen.
        QCOMPARE(readFile(settingsPath()), QByteArray("0\r\n#TRUE#\r\n"));
        // Row 2 is still open for a pick and the first band keeps its yellow, so the reading begun
        // before OK can go on.
        QVERIFY(find<ClickLabel>(m_form.get(), "color2_0")->isEnabled());
        QCOMPARE(label("col1")->palette().color(QPalette::Window), QColor(255, 255, 0));
    }

    void okClearsTheReading()
    {
        start();
        chooseBandCount("3");
        click(1, 4);
        click(2, 7);
        // With three bands the multiplier is the last pick, so the answer appears here and there
        // is something for OK to clear.
        click(4, 2);
        QVERIFY(!label("otvt")->text().isEmpty());
        m_form->mnuOptions->trigger();
        option(2)->click();
        clickOk();
        QVERIFY(label("otvt")->text().isEmpty());
        QVERIFY(!label("labnom")->isVisible());
        QCOMPARE(label("col1")->palette().color(QPalette::Window), QColor(255, 255, 0)); // slots kept
    }

    void clockRestartsAtOnce()
    {
        writeFile(settingsPath(), "0\r\n#FALSE#\r\n");
        start();
        // Timer1 runs after start-up even when the stored clock is off, so a first OK with the box
        // unticked is needed to stop it before the restart can be tested.
        m_form->mnuOptions->trigger();
        visibtime()->setChecked(false);
        clickOk();
        QVERIFY(!m_form->Timer1()->isActive());
        // A text no clock would show, so any change after the second OK must come from the clock
        // being set.
        label("timer")->setText("stale");
        m_form->mnuOptions->trigger();
        visibtime()->setChecked(true);
        clickOk();
        QVERIFY(label("timer")->text() != "stale"); // set at once, before the first tick
        QVERIFY(label("timer")->isVisible());
        QCOMPARE(m_form->Timer1()->interval(), 200);
        QVERIFY(m_form->Timer1()->isActive());
    }

    void failedWriteKeepsTheSettingsAndSaysSo()
    {
        // A folder standing where the file must go fails the write for root too.
        QTemporaryDir dir;
        const QString blocked = dir.filePath("data.qbx");
        QVERIFY(QDir().mkdir(blocked));
        startWith(blocked);

        QString shown;
        QString title;
        // The message box runs its own event loop inside clickOk(), which doesn't return until the
        // box is closed. The handler must therefore be queued beforehand, to fire within that
        // loop. Were events processed earlier, it would fire with no box to find, and the box
        // would then wait for an answer that never comes.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                shown = box->text();
                title = box->windowTitle();
                box->accept();
            }
        });
        m_form->mnuOptions->trigger();
        option(3)->click();
        visibtime()->setChecked(false);
        clickOk();
        // Both strings stay empty if no box appeared, so this also fails when the write error goes
        // unreported.
        QCOMPARE(title, QString("Quorbel"));
        QVERIFY2(shown.contains("Не удалось сохранить настройки"), qPrintable(shown));
        // In force for this run all the same.
        QCOMPARE(dialog()->checkMode(), std::uint8_t{2});
        QVERIFY(!label("timer")->isVisible());
        // The failed save must not have removed or replaced the folder in its way.
        QVERIFY(QFileInfo(blocked).isDir());
    }

    // OK applies the settings to the window first, then writes them, then
    // hides the dialog: when a failed write is reported, the reading is
    // already cleared and the clock stopped, and the dialog is still open.
    void okAppliesThenWritesThenHides()
    {
        QTemporaryDir dir;
        const QString blocked = dir.filePath("data.qbx");
        QVERIFY(QDir().mkdir(blocked));
        startWith(blocked);
        chooseBandCount("3");
        click(1, 4);
        click(2, 7);
        click(4, 2);
        QVERIFY(!label("otvt")->text().isEmpty());

        // Filled while the message box is open, that is, in the middle of OK's work; the checks
        // after clickOk() would see the final state alone and couldn't tell the order.
        QStringList atTheMessage;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                atTheMessage << (label("otvt")->text().isEmpty() ? "reading cleared" : "reading kept")
                             << (label("timer")->isVisible() ? "clock shown" : "clock hidden")
                             << (dialog()->isVisible() ? "dialog open" : "dialog hidden");
                box->accept();
            }
        });
        m_form->mnuOptions->trigger();
        option(2)->click();
        visibtime()->setChecked(false);
        clickOk();
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(atTheMessage, (QStringList{"reading cleared", "clock hidden", "dialog open"}));
        QVERIFY(!dialog()->isVisible());
    }

    // OK tells the window what was confirmed: the selected option's mode, or
    // none, and the clock.
    void okReportsWhatWasConfirmed_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("chosen"); // 0: none chosen
        QTest::addColumn<bool>("clock");
        // A separate value is needed for none because 0 already means that the no-check option was
        // confirmed.
        QTest::addColumn<int>("reported"); // -1: none
        QTest::newRow("E24, clock") << QByteArray("0\r\n#TRUE#\r\n") << 3 << true << 2;
        QTest::newRow("no check, no clock") << QByteArray("3\r\n#TRUE#\r\n") << 1 << false << 0;
        QTest::newRow("nothing selected") << QByteArray("x\r\n#FALSE#\r\n") << 0 << true << -1;
    }
    void okReportsWhatWasConfirmed()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, chosen);
        QFETCH(bool, clock);
        QFETCH(int, reported);
        writeFile(settingsPath(), stored);
        start();
        QList<QPair<int, bool>> confirmed;
        // Connected after start(), so anything sent while the window opens isn't counted. The
        // lambda holds a reference to the local list, which is sound because OK is clicked within
        // this function and the window goes in cleanup().
        connect(dialog(), &frmOption::confirmed, this, [&](std::optional<int> mode, bool showClock) {
            confirmed.append({mode.value_or(-1), showClock});
        });
        m_form->mnuOptions->trigger();
        // With 0 the stored selection is left as it is, here none, since the row's mode x selects
        // nothing.
        if (chosen != 0) {
            option(chosen)->click();
        }
        visibtime()->setChecked(clock);
        clickOk();
        // Comparing the whole list also checks that one OK sends the signal exactly once.
        QCOMPARE(confirmed, (QList<QPair<int, bool>>{{reported, clock}}));
    }

    // A finished reading shows the verdict of the selected check in the warning line.
    void verdictInTheWarningLine_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor green(0, 192, 0);
        const QColor darkRed(192, 0, 0);
        // The digits are the significant figures of the value: 47 is in E12, while 48 in the next
        // row is not.
        QTest::newRow("E12 match") << 2 << "4" << QList<int>{4, 7} << "Номинал соответствует ряду номиналов Е12"
                                   << green;
        QTest::newRow("E12 mismatch") << 2 << "4" << QList<int>{4, 8}
                                      << "Внимание! Номинал не соответствует ряду номинальных сопротивлений Е12 по "
                                         "ГОСТ 2825-67. Возможно есть ошибка при вводе цветов."
                                      << darkRed;
        QTest::newRow("E24 match, 3 bands")
            << 3 << "3" << QList<int>{5, 1} << "Номинал соответствует ряду номиналов Е24" << green;
        QTest::newRow("E48 match, 5 bands")
            << 4 << "5" << QList<int>{4, 8, 7} << "Номинал соответствует ряду номиналов Е48" << green;
        // 475 falls between the neighbouring E48 values 464 and 487, so it is a mismatch. The
        // verdict is due as soon as the tolerance is picked, before the sixth band.
        QTest::newRow("E48 mismatch, 6 bands at the tolerance pick")
            << 4 << "6" << QList<int>{4, 7, 5}
            << "Внимание! Номинал не соответствует ряду номинальных сопротивлений Е48 по ГОСТ 2825-67. Возможно есть "
               "ошибка при вводе цветов."
            << darkRed;
    }
    void verdictInTheWarningLine()
    {
        QFETCH(int, chosen);
        QFETCH(QString, count);
        QFETCH(QList<int>, digits);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // With no settings file the start selects Option1, so the band combo isn't locked and the
        // row's count can be chosen.
        start();
        // Chosen in the open dialog, without OK: no E48 lock, any band count.
        m_form->mnuOptions->trigger();
        option(chosen)->click();
        chooseBandCount(count);
        for (int i = 0; i < digits.size(); ++i) {
            click(i + 1, digits[i]);
        }
        click(4, 2);
        // A three-band reading has no tolerance band and is complete at the multiplier; the other
        // counts need this pick before the verdict appears.
        if (count != "3") {
            click(5, 7);
        }
        QCOMPARE(label("warning")->text(), text);
        QCOMPARE(warningColour(), colour);
        QCOMPARE(label("otvt")->text().isEmpty(), count == "6"); // the six-band answer waits for the TCR
    }
};

// The macro supplies main() with a QApplication, which the widgets need. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
