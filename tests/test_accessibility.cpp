// What a screen reader is told, with accessibility switched on before the
// window is built, as when the program starts under a running screen reader:
// the swatches as buttons with their band, the slots, the headings of rows left
// out, the band count's caption, a pick confirmed where the focus goes, the
// answer with the warning line taking the focus once, and controls that must
// stay quiet.
#include "support/series_texts.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"
#include "tools/combine_window.h"
#include "tools/details_window.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/network_picture.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/accessibility.h"
#include "ui/click_label.h"
#include "ui/form1.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace quorbel;
using quorbel::test::Picks;
using quorbel::test::SwatchPick;
using quorbel::ui::ClickLabel;

namespace {

// The accessibility events the window sends, as a screen reader gets them,
// with the name the object had when the event went out.
struct SentEvent {
    QObject* object;
    QAccessible::Event type;
    QString name;
    QAccessible::Role role;
};
QList<SentEvent> g_sent;
void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* face = event->accessibleInterface();
    g_sent.append({event->object(), event->type(), face != nullptr ? face->text(QAccessible::Name) : QString(),
                   face != nullptr ? face->role() : QAccessible::NoRole});
}

// The name as it is now, in contrast to the one stored in a SentEvent. An object without an
// interface gives an empty string, the same as an object with no name.
QString nameOf(QObject* object)
{
    // Qt owns and caches the interface, so it must not be deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face == nullptr ? QString() : face->text(QAccessible::Name);
}

// As when a screen reader runs: only then does Qt make interfaces and send events.
void setAccessibilityActive(bool active)
{
    // The platform plugin may offer no accessibility bridge, and then this does nothing. The call
    // goes through Qt's private platform headers, which carry no compatibility promise between Qt
    // versions.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(active);
    }
}

} // namespace

class TestAccessibility : public QObject, private quorbel::test::WindowFixture {
    Q_OBJECT

    template <typename T> T* child(const QString& name) const { return quorbel::test::control<T>(m_form.get(), name); }
    ClickLabel* swatch(int row, int index) const { return quorbel::test::swatchOf(m_form.get(), row, index); }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }
    QComboBox* combo() const { return child<QComboBox>("Combo1"); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QVERIFY(focused() != nullptr);
        QTest::keyClick(focused(), key, modifiers);
    }
    void choose(const QString& count) const { quorbel::test::readByMouse(m_form.get(), count, {}); }
    void chooseByMouse(const QString& count, const Picks& picks) const
    {
        quorbel::test::readByMouse(m_form.get(), count, picks);
    }
    // Enter on each swatch in turn, as a keyboard user picks.
    void pickByKeys(const Picks& picks) const
    {
        for (const SwatchPick& p : picks) {
            swatch(p.row, p.index)->setFocus(Qt::OtherFocusReason);
            QCOMPARE(focused(), swatch(p.row, p.index));
            press(Qt::Key_Return);
        }
    }
    // What was said without a move of the focus: the notifications shown, in order.
    static QStringList said()
    {
        QStringList texts;
        for (const SentEvent& e : g_sent) {
            if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification) {
                texts << e.name;
            }
        }
        return texts;
    }
    static QList<SentEvent> focusEvents()
    {
        QList<SentEvent> found;
        std::copy_if(g_sent.begin(), g_sent.end(), std::back_inserter(found),
                     [](const SentEvent& e) { return e.type == QAccessible::Focus; });
        return found;
    }

private Q_SLOTS:
    void init()
    {
        // The handler and the active state are set before openWindow, so that the window is built
        // under accessibility and its first events are caught too.
        QAccessible::installUpdateHandler(recordEvent);
        setAccessibilityActive(true);
        // Emptied so that a text left by an earlier row cannot pass for the answer this row is
        // expected to copy.
        QGuiApplication::clipboard()->clear();
        // No settings path is given, so the window uses data.qbx in the fixture's temporary
        // folder.
        openWindow(QUORBEL_PROGRAM_DIR "/data");
        // Says yes to option 2 and no to every other, which is why the expected answers below are
        // built with the E12 verdict.
        m_form->view().setOptionSource([](int option) { return option == 2; }); // E12
        m_form->show();
        m_form->activateWindow();
        // Focus and key events need an active window; without this wait the first key press could
        // find no focused widget.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // Drops the events of building and showing the window, so that a test starts from an empty
        // record.
        g_sent.clear();
    }
    void cleanup()
    {
        // The window goes first, while the handler is still installed, and the record is cleared
        // last, so that events sent during its destruction leave no pointers to dead controls
        // behind.
        m_form.reset();
        QAccessible::installUpdateHandler(nullptr);
        setAccessibilityActive(false);
        g_sent.clear();
    }

    // Built while accessibility is on, the swatches are buttons all the same.
    void swatchesArePressableButtons()
    {
        // Row 1, index 4 is the yellow swatch for the digit 4. The same interface is kept through
        // the test: state() is asked again after the count is chosen and must follow the swatch.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(swatch(1, 4));
        QVERIFY(face != nullptr);
        QCOMPARE(face->role(), QAccessible::Button);
        QVERIFY(face->actionInterface() != nullptr);
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Without a band count there is nothing to pick, so the swatch starts disabled.
        QVERIFY(face->state().disabled);

        choose("4");
        QVERIFY(!face->state().disabled);
        // The way a screen reader presses a button, with no mouse or key event involved. It must
        // have the effect of a real click: the swatch is marked with X and the first slot turns
        // yellow.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(swatch(1, 4)->text(), QString("X"));
        QCOMPARE(label("col1")->palette().color(QPalette::Window), QColor(255, 255, 0));
        // A disabled swatch cannot be pressed either.
        QAccessible::queryAccessibleInterface(swatch(3, 4))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // Four bands have no third digit, so row 3 is disabled and its slot must keep the question
        // mark.
        QCOMPARE(label("col3")->text(), QString("?"));
    }

    void swatchNames_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("no count yet: as in six bands")
            << "" << Picks{} << 4 << 2 << "4-я полоса: красный, множитель 100";
        QTest::newRow("first digit") << "4" << Picks{} << 1 << 4 << "1-я полоса: желтый, 4";
        QTest::newRow("second digit, black") << "4" << Picks{} << 2 << 0 << "2-я полоса: черный, 0";
        QTest::newRow("third digit") << "5" << Picks{} << 3 << 9 << "3-я полоса: белый, 9";
        QTest::newRow("third digit, black") << "6" << Picks{} << 3 << 0 << "3-я полоса: черный, 0";
        QTest::newRow("multiplier, 3 bands") << "3" << Picks{} << 4 << 2 << "3-я полоса: красный, множитель 100";
        QTest::newRow("multiplier, 4 bands") << "4" << Picks{} << 4 << 0 << "3-я полоса: черный, множитель 1";
        QTest::newRow("multiplier, 5 bands") << "5" << Picks{} << 4 << 9 << "4-я полоса: белый, множитель 1000000000";
        QTest::newRow("multiplier 0,1") << "6" << Picks{} << 4 << 11 << "4-я полоса: золотой, множитель 0,1";
        QTest::newRow("multiplier 0,01") << "6" << Picks{} << 4 << 10 << "4-я полоса: серебряный, множитель 0,01";
        QTest::newRow("tolerance, 4 bands") << "4" << Picks{} << 5 << 7 << "4-я полоса: золотой, ±5%";
        QTest::newRow("tolerance, 5 bands") << "5" << Picks{} << 5 << 2 << "5-я полоса: зеленый, ±0,5%";
        QTest::newRow("tolerance, 6 bands") << "6" << Picks{} << 5 << 0 << "5-я полоса: коричневый, ±1%";
        const Picks toTcr{{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}};
        QTest::newRow("TCR brown") << "6" << toTcr << 5 << 0 << "6-я полоса: коричневый, TKC = 100 ppm/C";
        QTest::newRow("TCR orange") << "6" << toTcr << 5 << 8 << "6-я полоса: оранжевый, TKC = 15 ppm/C";
        QTest::newRow("TCR white") << "6" << toTcr << 5 << 10 << "6-я полоса: белый, TKC = 1 ppm/C";
        QTest::newRow("TCR grey, as the reading takes it")
            << "6" << toTcr << 5 << 5 << "6-я полоса: серый, TKC = 1 ppm/C";
    }
    void swatchNames()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(int, row);
        QFETCH(int, index);
        QFETCH(QString, name);
        if (!count.isEmpty()) {
            chooseByMouse(count, picks);
        }
        QCOMPARE(nameOf(swatch(row, index)), name);
        // The colour's own name stays the description, as the tooltip says.
        QCOMPARE(QAccessible::queryAccessibleInterface(swatch(row, index))->text(QAccessible::Description),
                 swatch(row, index)->toolTip());
        if (!picks.isEmpty()) {
            // The next reading brings the tolerance layout back, and its names.
            m_form->reading().Combo1_Click();
            QCOMPARE(nameOf(swatch(5, 0)), QString("5-я полоса: коричневый, ±1%"));
        }
    }

    // A slot says one of three things: the colour and value picked, that it is not chosen yet, or
    // that this band count does not use it. Slots are numbered by place, so with four bands the
    // pick {4, 2} lands in slot 3 and {5, 7} in slot 4.
    void slotNames_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("four bands, two slots unused")
            << "4" << Picks{{1, 9}, {2, 0}, {4, 2}, {5, 7}}
            << QStringList{
                   "1-я полоса: белый, 9",     "2-я полоса: черный, 0",       "3-я полоса: красный, множитель 100",
                   "4-я полоса: золотой, ±5%", "5-я полоса: не используется", "6-я полоса: не используется"};
        // Both last picks are from row 5: {5, 0} sets the tolerance, and once it is taken {5, 8}
        // is a temperature coefficient.
        QTest::newRow("six bands") << "6" << Picks{{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}}
                                   << QStringList{
                                          "1-я полоса: красный, 2",      "2-я полоса: красный, 2",
                                          "3-я полоса: фиолетовый, 7",   "4-я полоса: коричневый, множитель 10",
                                          "5-я полоса: коричневый, ±1%", "6-я полоса: оранжевый, TKC = 15 ppm/C"};
        QTest::newRow("five bands half way")
            << "5" << Picks{{1, 1}, {2, 0}}
            << QStringList{"1-я полоса: коричневый, 1", "2-я полоса: черный, 0",  "3-я полоса: не выбрана",
                           "4-я полоса: не выбрана",    "5-я полоса: не выбрана", "6-я полоса: не используется"};
        // Until a count is chosen no slot can be ruled out, so all six are waiting rather than
        // unused.
        QTest::newRow("no band count yet")
            << "" << Picks{}
            << QStringList{"1-я полоса: не выбрана", "2-я полоса: не выбрана", "3-я полоса: не выбрана",
                           "4-я полоса: не выбрана", "5-я полоса: не выбрана", "6-я полоса: не выбрана"};
    }
    void slotNames()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(QStringList, names);
        if (!count.isEmpty()) {
            chooseByMouse(count, picks);
        }
        QStringList shown;
        for (int k = 1; k <= 6; ++k) {
            shown << nameOf(label(QString("col%1").arg(k)));
        }
        QCOMPARE(shown, names);
    }

    // Row 3 is used from five bands on and row 5 from four. An unused row's heading names the
    // count that leaves it out, so a stale heading shows up by its number as well.
    void struckOutRowsSaySo_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("row3");
        QTest::addColumn<QString>("row5");
        QTest::newRow("3 bands") << "3"
                                 << "Выберите цвет третьей полосы — не используется при 3 полосах"
                                 << "Выберите цвет пятой полосы — не используется при 3 полосах";
        QTest::newRow("4 bands") << "4"
                                 << "Выберите цвет третьей полосы — не используется при 4 полосах"
                                 << "Выберите цвет пятой полосы";
        QTest::newRow("5 bands") << "5"
                                 << "Выберите цвет третьей полосы"
                                 << "Выберите цвет пятой полосы";
    }
    void struckOutRowsSaySo()
    {
        QFETCH(QString, count);
        QFETCH(QString, row3);
        QFETCH(QString, row5);
        // From another count first: the names follow every change.
        choose(count == "3" ? "6" : "3");
        choose(count);
        QCOMPARE(nameOf(label("lab3")), row3);
        QCOMPARE(nameOf(label("lab5")), row5);
        // Row 1 is in use at every count, so its name stays the plain visible text.
        QCOMPARE(nameOf(label("lab1")), label("lab1")->text());
    }

    void bandCountNamedByItsCaption()
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo());
        QStringList labels;
        // Each pair holds an interface related to the combo box and the kind of relation; the
        // filter keeps the ones that label it. Comparing the whole list also rules out a second
        // caption.
        for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name);
        }
        QCOMPARE(labels, QStringList{"Количество цветных полос на резисторе"});
        QCOMPARE(nameOf(label("Image1")), QString("Макет вашего резистора"));
    }

    // A pick is confirmed in the name of the control the focus goes to, read
    // before it; the name is its own again once the focus leaves.
    void pickConfirmedWhereTheFocusGoes_data()
    {
        // `heard` is the confirmation of the pick followed by `own`, the target's lasting name.
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("before");
        QTest::addColumn<SwatchPick>("pick");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("own");
        QTest::newRow("first digit") << "4" << Picks{} << SwatchPick{1, 4} << "color2_0"
                                     << "1-я полоса — желтый. 2-я полоса: черный, 0"
                                     << "2-я полоса: черный, 0";
        // From the multiplier in row 4 the focus goes on to the first tolerance swatch.
        QTest::newRow("multiplier of 4 bands") << "4" << Picks{{1, 4}, {2, 7}} << SwatchPick{4, 2} << "color5_0"
                                               << "3-я полоса — красный. 4-я полоса: коричневый, ±1%"
                                               << "4-я полоса: коричневый, ±1%";
        // Brown holds the focus and is the first TCR swatch as well: the
        // focus goes on to the next one, so that it is read.
        QTest::newRow("six-band tolerance brown")
            << "6" << Picks{{1, 2}, {2, 2}, {3, 7}, {4, 1}} << SwatchPick{5, 0} << "color5_1"
            << "5-я полоса — коричневый. 6-я полоса: красный, TKC = 50 ppm/C"
            << "6-я полоса: красный, TKC = 50 ppm/C";
        // Gold, index 7, is not offered as a temperature coefficient, so the swatch under the
        // focus disappears and the focus has to go to the first one, brown.
        QTest::newRow("six-band tolerance gold, hidden under the focus")
            << "6" << Picks{{1, 2}, {2, 2}, {3, 7}, {4, 1}} << SwatchPick{5, 7} << "color5_0"
            << "5-я полоса — золотой. 6-я полоса: коричневый, TKC = 100 ppm/C"
            << "6-я полоса: коричневый, TKC = 100 ppm/C";
    }
    void pickConfirmedWhereTheFocusGoes()
    {
        QFETCH(QString, count);
        QFETCH(Picks, before);
        QFETCH(SwatchPick, pick);
        QFETCH(QString, target);
        QFETCH(QString, heard);
        QFETCH(QString, own);
        chooseByMouse(count, before);
        // The setup clicks may have moved the focus; clearing here leaves just the events of the
        // pick itself.
        g_sent.clear();
        pickByKeys({pick});
        auto* next = child<ClickLabel>(target);
        QCOMPARE(focused(), next);
        // Once, and with the confirmation already in the name.
        const QList<SentEvent> focus = focusEvents();
        QCOMPARE(focus.size(), 2); // the swatch picked, then where the focus went
        QCOMPARE(focus.last().object, next);
        // The name at the moment of the event is what a screen reader speaks. The next check asks
        // again, since the confirmation must stay while the focus does.
        QCOMPARE(focus.last().name, heard);
        QCOMPARE(nameOf(next), heard);
        press(Qt::Key_Right);
        QCOMPARE(nameOf(next), own);
    }

    // The answer takes the focus when the reading is complete, by keys or, as
    // a screen reader runs, by mouse: its name holds the caption, the answer
    // and the verdict. The focus moves once, though the last pick disables the
    // swatch under it.
    void answerTakesTheFocus_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<Picks>("picks");
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("clipboard");
        const QString e12 = ". " + test::matchText("E12");
        // The program writes values with the decimal sign of the user's locale, so the expected
        // texts are built with it and hold on any machine.
        const QString point = QLocale::system().decimalPoint();
        // Yellow 4, violet 7 and red for times 100 make 4700 Ohm, shown as 4.7 kOhm; gold adds
        // ±5%.
        QTest::newRow("4 bands by keys") << "4" << Picks{{1, 4}, {2, 7}, {4, 2}, {5, 7}} << true
                                         << "4-я полоса — золотой. Номинал резистора: 4" + point + "7 кОм ±5%" + e12
                                         << "4" + point + "7 кОм ±5%";
        // The temperature coefficient is spoken but not copied: the clipboard text ends at the
        // tolerance.
        QTest::newRow("6 bands by keys, with the TCR")
            << "6" << Picks{{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}} << true
            << "6-я полоса — оранжевый. Номинал резистора: 2" + point + "27 кОм ±1% TKC = 15 ppm/C. " +
                   test::matchText("E12")
            << "2" + point + "27 кОм ±1%";
        // Three bands have no tolerance band, and the answer then states ±20%.
        QTest::newRow("3 bands by mouse")
            << "3" << Picks{{1, 4}, {2, 7}, {4, 2}} << false
            << "3-я полоса — красный. Номинал резистора: 4" + point + "7 кОм ±20%" + e12 << "4" + point + "7 кОм ±20%";
    }
    void answerTakesTheFocus()
    {
        QFETCH(QString, count);
        QFETCH(Picks, picks);
        QFETCH(bool, byKeys);
        QFETCH(QString, heard);
        QFETCH(QString, clipboard);
        // All picks but the last are setup; the last one completes the reading and is made after
        // the record is cleared.
        chooseByMouse(count, picks.mid(0, picks.size() - 1));
        g_sent.clear();
        if (byKeys) {
            pickByKeys({picks.last()});
        } else {
            QTest::mouseClick(swatch(picks.last().row, picks.last().index), Qt::LeftButton);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(focused(), label("otvt"));
        const QList<SentEvent> focus = focusEvents();
        // By keys there are two events, one for the swatch that pickByKeys focuses and one for the
        // answer. By mouse the swatch takes no focus, so the answer's event is the only one.
        QCOMPARE(focus.size(), byKeys ? 2 : 1);
        QCOMPARE(focus.last().object, label("otvt"));
        // Prints both texts in full, where QCOMPARE would escape the Cyrillic letters in its
        // message.
        QVERIFY2(focus.last().name == heard, qPrintable(focus.last().name + " <> " + heard));
        QCOMPARE(label("otvt")->focusPolicy(), Qt::TabFocus);

        // Still there after a digit, and read again from Tab.
        press(Qt::Key_5);
        QCOMPARE(focused(), label("otvt"));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), child<QPushButton>("clear"));
        press(Qt::Key_Tab);
        QCOMPARE(focused(), label("otvt"));
        // On the way back the name begins with the caption: the confirmation of the last pick was
        // heard once and is gone.
        QVERIFY(nameOf(label("otvt")).startsWith("Номинал резистора: " + clipboard));

        // A new reading clears the answer and takes it out of the chain.
        press(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(focused() != label("otvt"));
        QCOMPARE(label("otvt")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(nameOf(label("otvt")), QString());
    }

    // «Другие прочтения»: the verdict is what the focus lands on at opening,
    // each band box is labelled by its place, each cell says its column.
    void readingsWindowSaysItsVerdictAndBands()
    {
        tools::ToolWindows* tools = nullptr;
        m_form->setToolsFactory([&tools](ui::ToolHost& host) { return tools = new tools::ToolWindows(host); });
        chooseByMouse("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        g_sent.clear();
        QTest::keyClick(m_form.get(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(tools != nullptr && tools->readings() != nullptr);
        tools::ReadingsWindow* window = tools->readings();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::focusWidget(), window->verdict());
        QList<SentEvent> focus = focusEvents();
        QVERIFY(!focus.isEmpty());
        QCOMPARE(focus.last().object, window->verdict());
        QCOMPARE(focus.last().name, window->verdict()->text());
        QVERIFY2(focus.last().name.startsWith("Скорее всего: желтый фиолетовый красный золотой = 4"),
                 qPrintable(focus.last().name));
        QAccessibleInterface* verdict = QAccessible::queryAccessibleInterface(window->verdict());
        QVERIFY(verdict->state().focusable && verdict->state().focused);

        // Each box labelled by its caption alone, its choice its value and its text.
        for (QComboBox* box : QList<QComboBox*>{window->bandCount(), window->band(1), window->band(2)}) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            const auto labels = face->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QVERIFY2(!labels.first().first->text(QAccessible::Name).contains(box->currentText()),
                     qPrintable(labels.first().first->text(QAccessible::Name)));
            QCOMPARE(face->text(QAccessible::Value), box->currentText());
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(window->band(1))->text(QAccessible::Value), QString("желтый"));

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window->list());
        QVERIFY(list->tableInterface() != nullptr);
        QStringList row;
        for (int column = 0; column < list->tableInterface()->columnCount(); ++column) {
            QAccessibleInterface* cell = list->tableInterface()->cellAt(0, column);
            QVERIFY(cell != nullptr);
            row << cell->text(QAccessible::Name);
        }
        QCOMPARE(row.at(1), "Номинал: " + window->list()->topLevelItem(0)->text(1));
        QVERIFY(row.at(1).endsWith(" кОм ±5%"));
        QCOMPARE(row.at(3), QString("В ряду допуска: да"));
        QVERIFY2(row.at(0).startsWith("Полосы: желтый фиолетовый красный золотой"), qPrintable(row.at(0)));

        // A colour chosen with the keys in a band box: the new verdict is said
        // there, once, and the box keeps the focus.
        window->band(1)->setFocus(Qt::TabFocusReason);
        g_sent.clear();
        window->band(1)->setCurrentText("зеленый");
        QCOMPARE(focused(), window->band(1));
        QCOMPARE(QAccessible::queryAccessibleInterface(window->band(1))->textInterface()->text(0, 7),
                 QString("зеленый"));
        QCOMPARE(said(), QStringList{window->verdict()->text()});
        QVERIFY2(window->verdict()->text().startsWith("Скорее всего: зеленый фиолетовый красный золотой"),
                 qPrintable(window->verdict()->text()));
        // The list, reached by Tab, reads the likely reading first; Down the next.
        g_sent.clear();
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), window->list());
        QTRY_VERIFY(!focusEvents().isEmpty() && focusEvents().last().name.startsWith("Полосы: "));
        QCOMPARE(focusEvents().last().name, "Полосы: " + window->list()->topLevelItem(0)->text(0));
        g_sent.clear();
        press(Qt::Key_Down);
        QCOMPARE(focusEvents().value(0).name, "Полосы: " + window->list()->topLevelItem(1)->text(0));
    }

    // Nothing is said while the user does nothing.
    void clockStaysQuiet()
    {
        auto* clock = label("timer");
        QCOMPARE(nameOf(clock), QString("Системное время"));
        QTest::qWait(1100); // the clock's text changes at least once
        // Any kind of event counts, a changed name or text as much as focus, over everything
        // recorded since init.
        for (const SentEvent& e : g_sent) {
            QVERIFY2(e.object != clock, qPrintable(QString("clock sent event %1").arg(e.type)));
        }
    }

    // The details and marking windows as a screen reader hears them: what
    // takes the focus, by the name it has at that moment.
    tools::ToolWindows* toolWindows()
    {
        // Where the windows remember their places: a folder of the test's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(filePath("share")));
        tools::ToolWindows* built = nullptr;
        m_form->setToolsFactory([&built](ui::ToolHost& host) { return built = new tools::ToolWindows(host); });
        (void)m_form->tools();
        return built;
    }
    // The values' decimal comma as the user's locale writes it.
    static QString decimals(QString text)
    {
        static const QRegularExpression comma("(?<=\\d),(?=\\d)");
        return text.replace(comma, QLocale::system().decimalPoint());
    }
    static QStringList focusNames()
    {
        QStringList names;
        for (const SentEvent& e : focusEvents()) {
            names << e.name;
        }
        return names;
    }
    // The names heard at each of `count` presses of Tab.
    static QStringList tabNames(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            g_sent.clear();
            press(Qt::Key_Tab);
            names << focusNames().join(" | ");
        }
        return names;
    }

    void detailsWindowOpensOnTheValue()
    {
        tools::ToolWindows* tools = toolWindows();
        chooseByMouse("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        g_sent.clear();
        tools->showDetails();
        tools::DetailsWindow* window = tools->details();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(focusNames().value(0), decimals("4,7 кОм ±5%"));
        // Tab reaches every line, each heard whole, then the buttons.
        const QStringList heard = tabNames(20);
        QStringList lines = window->plainText().split('\n');
        lines.removeFirst();
        QCOMPARE(heard.mid(0, lines.size()), lines);
        QCOMPARE(heard.mid(lines.size(), 3), (QStringList{"Копировать", "Закрыть", decimals("4,7 кОм ±5%")}));
        QVERIFY(
            lines.contains(decimals("Ряд E96: не входит; ближайшие: ниже 4,64 кОм (-1,28%), выше 4,75 кОм (+1,06%)")));
    }

    void markingResultsOneTabAfterTheirField()
    {
        tools::ToolWindows* tools = toolWindows();
        tools->showMarking();
        tools::MarkingWindow* window = tools->marking();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(focused(), window->valueEdit());
        g_sent.clear();
        for (const QChar c : QString("4k7")) {
            window->valueEdit()->insert(c);
        }
        QCOMPARE(focusNames(), QStringList()); // typing moves no focus
        QCOMPARE(tabNames(6), (QStringList{"Цвета полос: желтый фиолетовый красный золотой", "Код RKM: 4K7J",
                                           "Код SMD из 3 цифр: 472", "Код SMD из 4 цифр: 4701",
                                           decimals("Код EIA-96: Номинал 4,7 кОм не входит в ряд E96: кода EIA-96 у "
                                                    "него нет."),
                                           decimals("Допуск ±5%: от 4,465 кОм до 4,935 кОм")}));

        window->valueEdit()->setFocus();
        window->valueEdit()->clear();
        for (const QChar c : QString("4m7")) {
            window->valueEdit()->insert(c);
        }
        const QString refusal = tabNames(1).value(0);
        QVERIFY2(refusal.startsWith("Номинал «4m7» не прочитан"), qPrintable(refusal));

        window->smdEdit()->setFocus();
        for (const QChar c : QString("10R")) {
            window->smdEdit()->insert(c);
        }
        QCOMPARE(tabNames(3),
                 (QStringList{"Код читается по-разному:", "10 Ом (3 цифры)", decimals("1,24 Ом (EIA-96)")}));
    }

    // Every box is heard by its caption and its choice, each once: the
    // choice is the box's value and its text, which a screen reader reads
    // when it finds no selected item; the caption does not repeat it.
    void everyBoxSaysItsChoice()
    {
        tools::ToolWindows* tools = toolWindows();
        choose("4");
        tools->showReadings();
        tools->showMarking();
        tools->showCombine();
        tools->showLog();
        QList<QComboBox*> boxes{combo()};
        for (QWidget* window : QList<QWidget*>{tools->readings(), tools->marking(), tools->combine(), tools->log()}) {
            boxes << window->findChildren<QComboBox*>();
        }
        // The value-finding window: three on the networks' tab, four on the
        // divider's, six on the feedback pair's.
        QCOMPARE(boxes.size(), 1 + 7 + 3 + (3 + 4 + 6) + 1);
        for (QComboBox* box : boxes) {
            const QString where = box->window()->objectName() + "/" + box->objectName();
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(face->role(), QAccessible::ComboBox);
            // An editable box's choice is what is typed, empty until then.
            QVERIFY2(box->isEditable() || !box->currentText().isEmpty(), qPrintable(where));
            QCOMPARE(face->text(QAccessible::Value), box->currentText());
            QAccessibleTextInterface* text = face->textInterface();
            QVERIFY2(text != nullptr, qPrintable(where));
            QCOMPARE(text->text(0, text->characterCount()), box->currentText());
            const auto labels = face->relations(QAccessible::Label);
            QVERIFY2(labels.size() == 1, qPrintable(where));
            const QString caption = labels.first().first->text(QAccessible::Name);
            QVERIFY2(!caption.isEmpty() && (box->currentText().isEmpty() || !caption.contains(box->currentText())),
                     qPrintable(where + ": " + caption));
            // Its list stays its child, and its action opens it.
            // (An editable box has its line as well.)
            QCOMPARE(face->childCount(), box->isEditable() ? 2 : 1);
            bool listIsChild = false;
            for (int i = 0; i < face->childCount(); ++i) {
                listIsChild = listIsChild || face->child(i)->object() == box->view();
            }
            QVERIFY2(listIsChild, qPrintable(where));
            QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        }
    }

    // «Подбор номинала»: Enter in a field says the refusal or what was found
    // there, once, the focus staying in the field; a refusal is reached by
    // Tab right after its field; each result says its line once.
    void combineSaysWhatEnterFound()
    {
        tools::ToolWindows* tools = toolWindows();
        tools->showCombine();
        tools::CombineWindow* window = tools->combine();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(focused(), window->targetEdit());
        window->targetEdit()->insert("abc");
        g_sent.clear();
        press(Qt::Key_Return);
        QCOMPARE(focused(), window->targetEdit());
        QCOMPARE(said(), QStringList{window->networkError()->text()});
        QVERIFY2(window->networkError()->text().startsWith("Номинал «abc» не прочитан"),
                 qPrintable(window->networkError()->text()));
        QCOMPARE(tabNames(1), QStringList{window->networkError()->text()});

        window->targetEdit()->setFocus();
        window->targetEdit()->selectAll();
        window->targetEdit()->insert("4k81");
        g_sent.clear();
        press(Qt::Key_Return);
        QCOMPARE(focused(), window->targetEdit());
        QCOMPARE(said(), QStringList{decimals("Найдено цепей: 2; точнее всех — 2 резистора: 4,7 кОм + 110 Ом = "
                                              "4,81 кОм 0%; при допуске ±5%: 4,5695 кОм … 5,0505 кОм")});
        QVERIFY(window->networkError()->isHidden());
        QCOMPARE(tabNames(5).mid(4),
                 QStringList{decimals("1 резистор: 4,7 кОм = 4,7 кОм -2,29%; при допуске ±5%: 4,465 кОм … 4,935 кОм")});
        for (const tools::NetworkPicture* picture : window->networkPictures()) {
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(const_cast<tools::NetworkPicture*>(picture));
            QVERIFY2(face->text(QAccessible::Description).isEmpty(), qPrintable(face->text(QAccessible::Description)));
        }
        // The divider's best pair.
        window->tabs()->setCurrentIndex(1);
        window->inputEdit()->setFocus();
        window->inputEdit()->insert("12");
        window->outputEdit()->setFocus();
        window->outputEdit()->insert("3,3");
        g_sent.clear();
        press(Qt::Key_Return);
        QCOMPARE(said().size(), 1);
        QVERIFY2(said().value(0).startsWith(decimals("Найдено пар: 5; лучшая — R1 = 240 кОм, R2 = 91 кОм")),
                 qPrintable(said().value(0)));
    }

    // The log's table says its current row when Tab comes back to it; a
    // reading with no series check says so, not "нет".
    void logTableSaysItsRow()
    {
        m_form->view().setOptionSource([](int /*option*/) { return false; }); // no check
        m_form->setLogFile(filePath("share/readings.log"));
        chooseByMouse("3", {{1, 4}, {2, 7}, {4, 2}});
        tools::ToolWindows* tools = toolWindows();
        tools->showLog();
        tools::LogWindow* window = tools->log();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window->table());
        QCOMPARE(table->tableInterface()->cellAt(0, tools::LogWindow::Verdict)->text(QAccessible::Name),
                 QString("Проверка: не проводилась"));
        window->sheetChoice()->setFocus(Qt::TabFocusReason);
        g_sent.clear();
        press(Qt::Key_Backtab);
        QCOMPARE(focused(), window->table());
        QTRY_VERIFY(!focusEvents().isEmpty() && focusEvents().last().object == window->table() &&
                    focusEvents().last().name.startsWith("Время: "));
        QCOMPARE(focusEvents().last().name, "Время: " + window->table()->model()->index(0, 0).data().toString());
    }
};

// Creates the QApplication and one test object for the whole run. The include after it brings in
// the moc output, needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
