// The main window without the mouse: the focus at start, the Tab chain, a
// whole reading by keys compared with the same reading by mouse, keys that must
// do nothing, and the focus mark. What a screen reader is told: test_accessibility.
#include "support/series_texts.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"
#include "ui/click_label.h"
#include "ui/form1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quorbel;
using quorbel::test::Picks;
using quorbel::test::SwatchPick;
using quorbel::ui::ClickLabel;
using quorbel::ui::Form1;

namespace {

// Everything a reading shows, to compare two readings.
struct Outcome {
    QString clipboard;
    QString answer;
    QString warning;
    QColor warningColour;
    // One string for each of col1 to col6: the background as #rrggbb, a space, then the text. An
    // orange slot starts with "#ff8000 ".
    QStringList slotLooks;
    // One string per swatch, as "color1_1=X+": object name, caption, then + if enabled or - if
    // disabled. Whether a swatch is hidden is not recorded.
    QStringList captions;

    // Compares all the fields in turn, so a field added later joins the comparison by itself.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

} // namespace

// Qt Test calls the private slots by name: init before and cleanup after each test function and
// each data row, so no window is shared between rows. The fixture base supplies m_form and
// openWindow, on which the helpers below depend.
class TestKeyboard : public QObject, private quorbel::test::WindowFixture {
    Q_OBJECT

    template <typename T> T* child(const QString& name) const { return quorbel::test::control<T>(m_form.get(), name); }
    ClickLabel* swatch(int row, int index) const { return quorbel::test::swatchOf(m_form.get(), row, index); }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }
    QWidget* combo() const { return child<QComboBox>("Combo1"); }
    QWidget* clear() const { return child<QPushButton>("clear"); }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // A key as the keyboard gives it: to whatever holds the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looked up anew for each key, so a run of presses follows the focus as earlier keys move
        // it.
        QWidget* target = focused();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    void chooseByMouse(const QString& count, const Picks& picks) const
    {
        quorbel::test::readByMouse(m_form.get(), count, picks);
    }
    // A copy of values, not of widgets: it can be kept while the same window goes through another
    // reading and compared afterwards.
    Outcome outcome() const
    {
        // The initialisers follow the order of the fields in Outcome. The two empty lists are
        // filled by the loops below.
        Outcome o{QGuiApplication::clipboard()->text(),
                  label("otvt")->text(),
                  label("warning")->text(),
                  label("warning")->palette().color(QPalette::WindowText),
                  {},
                  {}};
        for (int k = 1; k <= 6; ++k) {
            o.slotLooks << label(QString("col%1").arg(k))->palette().color(QPalette::Window).name() + " " +
                               label(QString("col%1").arg(k))->text();
        }
        // The search goes down through all nested children. Its order is the same for two calls on
        // one window, which list equality needs.
        for (ClickLabel* s : m_form->findChildren<ClickLabel*>()) {
            o.captions << s->objectName() + "=" + s->text() + (s->isEnabled() ? "+" : "-");
        }
        return o;
    }
    // The focus chain that Tab (or Shift+Tab) walks, from Combo1 back to it.
    QStringList walk(Qt::KeyboardModifiers modifiers)
    {
        // Combo1 is the start and the end of the walk and is not in the list. The list holds
        // object names in the order the focus reaches them.
        QStringList names;
        combo()->setFocus(Qt::OtherFocusReason);
        // The limit ends the walk if the focus never comes back to Combo1. The longest chain
        // expected below has 11 names, so the 12th Tab closes it.
        for (int step = 0; step < 30; ++step) {
            press(Qt::Key_Tab, modifiers);
            if (focused() == combo()) {
                break;
            }
            names << (focused() != nullptr ? focused()->objectName() : "none");
        }
        return names;
    }

private Q_SLOTS:
    void init()
    {
        // The clipboard outlives the window, so text from an earlier test could otherwise pass for
        // the result of this one.
        QGuiApplication::clipboard()->clear();
        // Settings of the test's own: a first start, in a folder of its own.
        openWindow(QUORBEL_PROGRAM_DIR "/data");
        // Answers true for option 2 alone. The five-band reading below relies on this when it
        // expects the E12 text in the warning.
        m_form->view().setOptionSource([](int option) { return option == 2; }); // E12
        m_form->show();
        m_form->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus can be checked, and press() used, only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void focusStartsOnTheBandCount()
    {
        QCOMPARE(focused(), combo());
        QTest::keyClick(combo(), Qt::Key_5);
        QCOMPARE(child<QComboBox>("Combo1")->currentText(), QString("5"));
        // The typed 5 has already opened row 1 and put a question mark in slot 5, without Enter or
        // a move of the focus.
        QVERIFY(swatch(1, 1)->isEnabled());
        QCOMPARE(label("col5")->text(), QString("?"));
        // A count typed into the box keeps the focus there, to be typed again.
        QCOMPARE(focused(), combo());
    }

    // A new reading from the list, "Очистить" or Ctrl+N puts the focus on
    // row 1, where a digit picks at once.
    void newReadingFocusesRow1_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("count chosen from the opened list") << "list";
        QTest::newRow("Очистить pressed with Space") << "clear";
        QTest::newRow("Очистить clicked") << "clear by mouse";
        QTest::newRow("Ctrl+N") << "ctrl+n";
    }
    void newReadingFocusesRow1()
    {
        QFETCH(QString, how);
        // Leaves a four-band reading half done, so that each way of starting anew has picks to
        // clear away.
        chooseByMouse("4", {{1, 2}, {2, 2}});
        auto* list = child<QComboBox>("Combo1");
        if (how == "list") {
            list->setFocus(Qt::OtherFocusReason);
            list->showPopup();
            // The opened list is a popup with a view of its own, so Return goes straight to that
            // view and not through press().
            QAbstractItemView* view = list->view();
            // Opening and closing the popup may take some turns of the event loop, hence the
            // retrying checks here and after Return.
            QTRY_VERIFY(view->isVisible());
            // Setting the current index only moves the highlight; Return then makes the choice.
            // findText turns the text "5" into its row in the list.
            view->setCurrentIndex(view->model()->index(list->findText("5"), 0));
            QTest::keyClick(view, Qt::Key_Return);
            QTRY_VERIFY(!view->isVisible());
            QCOMPARE(list->currentText(), QString("5"));
        } else if (how == "clear") {
            clear()->setFocus(Qt::OtherFocusReason);
            press(Qt::Key_Space);
        } else if (how == "clear by mouse") {
            QTest::mouseClick(clear(), Qt::LeftButton);
        } else {
            // Sent to whichever widget the mouse reading left with the focus, so the shortcut has
            // to work from there.
            press(Qt::Key_N, Qt::ControlModifier);
        }
        // All four ways meet here. Row 1 starts at index 1; the digit 3 picks index 3, paints slot
        // 1 orange and moves the focus to the first swatch of row 2.
        QCOMPARE(focused(), swatch(1, 1));
        press(Qt::Key_3);
        QCOMPARE(swatch(1, 3)->text(), QString("X"));
        QCOMPARE(label("col1")->palette().color(QPalette::Window), QColor(255, 128, 0));
        QCOMPARE(focused(), swatch(2, 0));
    }

    // A digit picks wherever Enter does: in the open row and in the row behind
    // it that can still be picked again, as Enter on that swatch would.
    void digitPicksBehindTheOpenRow_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<SwatchPick>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<SwatchPick>("picked");
        // The row behind is picked again: brown in row 1 gives way to index 6 although row 2 is
        // already open.
        QTest::newRow("first digit while row 2 is open")
            << "5" << Picks{{1, 1}} << SwatchPick{1, 1} << int(Qt::Key_6) << SwatchPick{1, 6};
        // Four bands use rows 1, 2, 4 and 5. With 4_2 picked, row 5 is open, yet the digit 3 typed
        // on 4_2 must change the pick to 4_3.
        QTest::newRow("multiplier while the tolerance is open")
            << "4" << Picks{{1, 4}, {2, 7}, {4, 2}} << SwatchPick{4, 2} << int(Qt::Key_3) << SwatchPick{4, 3};
    }
    void digitPicksBehindTheOpenRow()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(SwatchPick, focus);
        QFETCH(int, key);
        QFETCH(SwatchPick, picked);
        chooseByMouse(count, picks);
        // First pass, the reference: Enter on the very swatch that the digit should pick.
        swatch(picked.row, picked.index)->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Return);
        const Outcome byEnter = outcome();
        QWidget* focusByEnter = focused();

        // Second pass from the same count and picks in the same window, so only the key used
        // differs and the focus pointers of both passes can be compared.
        chooseByMouse(count, picks);
        swatch(focus.row, focus.index)->setFocus(Qt::OtherFocusReason);
        press(static_cast<Qt::Key>(key));
        QCOMPARE(swatch(picked.row, picked.index)->text(), QString("X"));
        QCOMPARE(outcome(), byEnter);
        QCOMPARE(focused(), focusByEnter);
    }

    void tabChain_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<QStringList>("chain");
        // Builds the expected object names: row(5, {0, 1}) gives "color5_0", "color5_1". The order
        // of the indices is kept, as it is the order in which Tab must reach them.
        const auto row = [](int r, std::initializer_list<int> indices) {
            QStringList names;
            for (const int i : indices) {
                names << QString("color%1_%2").arg(r).arg(i);
            }
            return names;
        };
        QTest::newRow("no band count: straight to clear") << QString() << Picks{} << QStringList{"clear"};
        QTest::newRow("row 1 open, no black")
            << "4" << Picks{} << row(1, {1, 2, 3, 4, 5, 6, 7, 8, 9}) + QStringList{"clear"};
        // Row 1 stays enabled behind the open row, but Tab passes it by.
        QTest::newRow("row 3 open, black first")
            << "6" << Picks{{1, 1}, {2, 0}} << row(3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) + QStringList{"clear"};
        QTest::newRow("row 2 open after row 1")
            << "5" << Picks{{1, 1}} << row(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) + QStringList{"clear"};
        // With six bands row 5 is used twice, first for the tolerance and then for the TCR. The
        // pick {5, 0} is the tolerance, so the chain shows the second layout, whose order on
        // screen is not the numeric one.
        QTest::newRow("row 5 in the TCR layout, left to right")
            << "6" << Picks{{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}}
            << row(5, {0, 1, 8, 9, 3, 4, 5, 10}) + QStringList{"clear"};
        // Three bands need rows 1, 2 and 4 only. The answer joins the chain once the reading is
        // complete.
        QTest::newRow("reading complete: the answer after clear")
            << "3" << Picks{{1, 2}, {2, 2}, {4, 1}} << QStringList{"clear", "otvt"};
    }
    void tabChain()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(QStringList, chain);
        // An empty count means that nothing is chosen and the window stays as init left it.
        if (!count.isEmpty()) {
            chooseByMouse(count, picks);
        }
        QCOMPARE(walk(Qt::NoModifier), chain);
        // Shift+Tab from Combo1 meets the last widget first, so the expected list is turned round.
        // walk() sets the focus on Combo1 again, which keeps the second walk independent of the
        // first.
        QStringList back = chain;
        std::reverse(back.begin(), back.end());
        QCOMPARE(walk(Qt::ShiftModifier), back);
    }

    void fiveBandReadingWithKeysOnly()
    {
        QCOMPARE(focused(), combo());
        press(Qt::Key_5);
        // Typing the count leaves the focus in the box, so Tab is needed to enter row 1.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), swatch(1, 1)); // brown: row 1 has no black
        // Left on the first swatch stays put: the arrows do not wrap round to the other end of the
        // row.
        press(Qt::Key_Left);
        QCOMPARE(focused(), swatch(1, 1));
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Right);
        }
        QCOMPARE(focused(), swatch(1, 4));
        press(Qt::Key_Return);
        QCOMPARE(swatch(1, 4)->text(), QString("X"));
        QCOMPARE(focused(), swatch(2, 0)); // the row just opened, leftmost
        press(Qt::Key_Down);               // rows 3 to 5 are closed
        QCOMPARE(focused(), swatch(2, 0));
        // A digit picks by its value, not by where the focus is: from 2_0 the key 7 picks 2_7 with
        // no arrows.
        press(Qt::Key_7);
        QCOMPARE(swatch(2, 7)->text(), QString("X"));
        QCOMPARE(focused(), swatch(3, 0));
        for (int i = 0; i < 5; ++i) {
            press(Qt::Key_Right);
        }
        QCOMPARE(focused(), swatch(3, 5));
        press(Qt::Key_Space);
        QCOMPARE(focused(), swatch(4, 0));
        press(Qt::Key_Up);
        QCOMPARE(focused(), swatch(3, 0)); // row 3 is still enabled behind row 4
        // Returns to 4_0, and Right goes on to 4_1. The digit 2 then picks 4_2 from there, and
        // nothing in row 3 has been changed by the visit.
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        QCOMPARE(focused(), swatch(4, 1));
        press(Qt::Key_2); // two zeros: red
        QCOMPARE(swatch(4, 2)->text(), QString("X"));
        QCOMPARE(focused(), swatch(5, 0));
        // Key_Enter is the key of the number pad, Key_Return the main one; both have to pick.
        press(Qt::Key_Enter);               // brown, ±1%
        QCOMPARE(focused(), label("otvt")); // the answer, to be read

        // The digits 4, 7, 5 with two zeros make 47500 Ом, or 47,5 кОм. The decimal sign follows
        // the system locale, so the expected text is adapted to it.
        const QString number = QString("47,5").replace(',', QLocale::system().decimalPoint());
        QCOMPARE(QGuiApplication::clipboard()->text(), number + " кОм ±1%");
        QCOMPARE(label("warning")->text(), test::matchText("E12"));
        const Outcome byKeys = outcome();
        // Keys on the answer leave it as it is.
        press(Qt::Key_4);
        press(Qt::Key_Return);
        QCOMPARE(outcome(), byKeys);
        QCOMPARE(focused(), label("otvt"));

        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), clear());
        press(Qt::Key_Space); // on clear: a new reading
        QCOMPARE(label("col1")->text(), QString("?"));
        QVERIFY(label("otvt")->text().isEmpty());
        // Emptied so that the mouse reading has to write the clipboard itself; otherwise the text
        // left by the keys would satisfy the comparison.
        QGuiApplication::clipboard()->clear();
        chooseByMouse("5", {{1, 4}, {2, 7}, {3, 5}, {4, 2}, {5, 0}});
        QCOMPARE(outcome(), byKeys);
    }

    // The commonest parts of a kit typed as their digits, Enter on the
    // tolerance (and the TCR) the focus comes to: the same as by mouse.
    void digitsTypedAsRead_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<QString>("clipboard");
        // Turns "1002\n" into the keys 1, 0, 0, 2 and Return. It works because the codes from
        // Key_0 to Key_9 follow one another.
        const auto digits = [](const char* typed) {
            QList<int> keys;
            for (const char* c = typed; *c != 0; ++c) {
                keys << (*c == '\n' ? int(Qt::Key_Return) : int(Qt::Key_0) + (*c - '0'));
            }
            return keys;
        };
        // 100 with two zeros is 10000 Ом, shown as 10 кОм. The final Return takes brown, index 0
        // of row 5, as the tolerance.
        QTest::newRow("5 bands, 10 кОм ±1%")
            << "5" << digits("1002\n") << Picks{{1, 1}, {2, 0}, {3, 0}, {4, 2}, {5, 0}} << "10 кОм ±1%";
        // The multiplier 0 adds no zeros, so 100 stays 100 Ом.
        QTest::newRow("5 bands, 100 Ом ±1%")
            << "5" << digits("1000\n") << Picks{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}} << "100 Ом ±1%";
        // After a brown tolerance the focus moves on to red, the next TCR swatch.
        QTest::newRow("6 bands, 1000 Ом ±1%, 50 ppm")
            << "6" << digits("1001\n\n") << Picks{{1, 1}, {2, 0}, {3, 0}, {4, 1}, {5, 0}, {5, 1}} << "1000 Ом ±1%";
        // 10 with one zero is 100 Ом. The third key lands in row 4, since row 3 is skipped, and
        // ends the reading with no Enter; ±20% appears without a tolerance pick.
        QTest::newRow("3 bands, 100 Ом: no third digit")
            << "3" << digits("101") << Picks{{1, 1}, {2, 0}, {4, 1}} << "100 Ом ±20%";
    }
    void digitsTypedAsRead()
    {
        QFETCH(QString, count);
        QFETCH(QList<int>, keys);
        QFETCH(Picks, picks);
        QFETCH(QString, clipboard);
        child<QComboBox>("Combo1")->setFocus(Qt::OtherFocusReason);
        // A count of "5" becomes Key_5. The Tab after it leads into row 1, where the typed digits
        // begin.
        press(static_cast<Qt::Key>(Qt::Key_0 + count.toInt()));
        press(Qt::Key_Tab);
        for (const int key : keys) {
            press(static_cast<Qt::Key>(key));
        }
        const QString typedClipboard = QGuiApplication::clipboard()->text();
        const Outcome byKeys = outcome();
        QGuiApplication::clipboard()->clear();
        chooseByMouse(count, picks);
        QCOMPARE(byKeys, outcome());
        // Equal outcomes show only that keys and mouse agree; this fixed text shows that the value
        // itself is right.
        QCOMPARE(typedClipboard, clipboard);
    }

    void keysWhereNothingMayHappen_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("keys");
        const QList<int> pickKeys{Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter, Qt::Key_4};
        QTest::newRow("no band count") << QString() << Picks{} << 1 << 4 << pickKeys;
        QTest::newRow("disabled row") << "5" << Picks{} << 2 << 5 << pickKeys;
        // After four picks row 5 is open for the tolerance, and swatch 8 is not on view in that
        // layout; it appears in the TCR one.
        QTest::newRow("hidden row-5 swatch") << "5" << Picks{{1, 1}, {2, 0}, {3, 1}, {4, 1}} << 5 << 8
                                             << QList<int>{Qt::Key_Return, Qt::Key_Space, Qt::Key_Right, Qt::Key_Up};
        // Row 1 has no black, so the digit 0 has nothing to pick there.
        QTest::newRow("digit without a swatch") << "4" << Picks{} << 1 << 1 << QList<int>{Qt::Key_0};
        // Digits pick nothing in row 5, and they must not reach back to row 4 either, where 4_1 is
        // already picked.
        QTest::newRow("digit in row 5") << "4" << Picks{{1, 1}, {2, 0}, {4, 1}} << 5 << 0
                                        << QList<int>{Qt::Key_0, Qt::Key_1, Qt::Key_7};
        QTest::newRow("other keys") << "4" << Picks{} << 1 << 1
                                    << QList<int>{Qt::Key_A, Qt::Key_Minus, Qt::Key_Escape, Qt::Key_Home};
    }
    void keysWhereNothingMayHappen()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(int, row);
        QFETCH(int, index);
        QFETCH(QList<int>, keys);
        if (!count.isEmpty()) {
            chooseByMouse(count, picks);
        }
        ClickLabel* target = swatch(row, index);
        // A disabled or hidden swatch is not given the focus; the focus then stays where the
        // reading left it and must still be there at the end.
        if (target->isEnabled() && !target->isHidden()) {
            target->setFocus(Qt::OtherFocusReason);
        }
        QWidget* focusBefore = focused();
        const Outcome before = outcome();
        for (const int key : keys) {
            // Sent to the swatch itself and not through press(), so that a swatch without the
            // focus gets the keys too. All the keys are sent before the one comparison below.
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        }
        QCOMPARE(outcome(), before);
        QCOMPARE(focused(), focusBefore);
    }

    void disabledSwatchesNeverTakeTheFocus()
    {
        chooseByMouse("4", {{1, 3}, {2, 3}, {4, 3}, {5, 7}});
        // The reading is complete: every swatch is disabled.
        QCOMPARE(walk(Qt::NoModifier), (QStringList{"clear", "otvt"}));
        // Tab passing by is not enough: a direct request for the focus must be refused as well.
        swatch(4, 3)->setFocus(Qt::OtherFocusReason);
        QVERIFY(focused() != swatch(4, 3));
    }

    void focusMark_data()
    {
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        // Black and white each match one of the two inks of the mark, so these rows show that the
        // other ink carries it.
        QTest::newRow("black") << Picks{{1, 1}} << 2 << 0;
        QTest::newRow("white") << Picks{{1, 1}} << 2 << 9;
        QTest::newRow("gold") << Picks{{1, 1}, {2, 0}} << 4 << 11;
    }
    void focusMark()
    {
        QFETCH(Picks, picks);
        QFETCH(int, row);
        QFETCH(int, index);
        chooseByMouse("4", picks);
        ClickLabel* target = swatch(row, index);
        const QColor background = target->backColor();

        // Taken before the focus is set, as the picture without the mark.
        const QImage plain = target->grab().toImage();
        target->setFocus(Qt::OtherFocusReason);
        QCOMPARE(focused(), target);
        const QImage marked = target->grab().toImage();

        const QRect frame = ui::focusMarkFrame(target->rect());
        int black = 0;
        int white = 0;
        // Only the top and bottom edges are sampled. QRect::right() and bottom() lie inside the
        // rectangle, hence <= and no minus one.
        for (int x = frame.left(); x <= frame.right(); ++x) {
            for (const int y : {frame.top(), frame.bottom()}) {
                // The frame must run over bare background, so that the ink counted in the second
                // picture comes from the mark and not from a caption.
                QCOMPARE(QColor(plain.pixel(x, y)), background);
                const QColor c(marked.pixel(x, y));
                black += c == QColor(Qt::black) ? 1 : 0;
                white += c == QColor(Qt::white) ? 1 : 0;
            }
        }
        // Both inks in the frame, so it stands out on black, white and gold.
        QVERIFY(black >= frame.width() / 2);
        QVERIFY(white >= frame.width() / 2);
        // The swatch's colour stays in view outside and inside the frame.
        QCOMPARE(QColor(marked.pixel(0, marked.height() / 2)), background);
        QCOMPARE(QColor(marked.pixel(frame.left() + 2, frame.top() + 2)), background);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
