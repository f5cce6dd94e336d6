// What every window of the "Сервис" menu has alike, as a user meets it:
// the menu's entries, the windows built only when first opened, the frame
// (the button row, the opening size), the keys from every window, and
// «Копировать» and Ctrl+C copying the selection or else everything.
#include "support/tool_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

using namespace quorbel;

using quorbel::test::Picks;

class TestToolWindows : public QObject, private test::ToolWindowFixture {
    Q_OBJECT

    // The window a «Сервис» key opens, once built.
    QWidget* windowOf(Qt::Key key) const
    {
        switch (key) {
        case Qt::Key_D: return m_tools->details();
        case Qt::Key_R: return m_tools->readings();
        case Qt::Key_M: return m_tools->marking();
        case Qt::Key_J: return m_tools->combine();
        case Qt::Key_L: return m_tools->log();
        default: return nullptr;
        }
    }
    QWidget* openFromMain(Qt::Key key)
    {
        switch (key) {
        case Qt::Key_D: return details();
        case Qt::Key_R: return readings();
        case Qt::Key_M: return marking();
        case Qt::Key_J: return combine();
        default: return log();
        }
    }
    static void activate(QWidget* window)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { finish(); }

    void serviceMenuBetweenFileAndHelp()
    {
        QStringList menus;
        for (QAction* action : m_form->menuBar()->actions()) {
            menus << QString(action->text()).remove('&');
        }
        QCOMPARE(menus, (QStringList{"Файл", "Сервис", "Помощь"}));
        QStringList items;
        for (QAction* action : m_form->menuBar()->actions().at(1)->menu()->actions()) {
            items << (action->isSeparator()
                          ? "-"
                          : QString(action->text()).remove('&') + " " + action->shortcut().toString());
        }
        QCOMPARE(items,
                 (QStringList{"Подробнее о номинале… Ctrl+D", "Другие прочтения… Ctrl+R",
                              "Номинал → маркировка… Ctrl+M", "Подбор номинала… Ctrl+J", "-", "Журнал… Ctrl+L"}));

        // Nothing of them exists until asked for.
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY(qobject_cast<const tools::ToolWindow*>(window) == nullptr);
        }
        QVERIFY(m_tools == nullptr);
        const QList<QWidget*> windows{details(), readings(), marking(), combine(), log()};
        for (QWidget* window : windows) {
            QVERIFY(window->isVisible());
            QVERIFY(!window->isModal());
            QVERIFY(window->isWindow() && window->parentWidget() == nullptr); // raised by a click on the main one
        }
        // Esc closes a window; opened again it is the same one.
        QTest::keyClick(windows[0], Qt::Key_Escape);
        QVERIFY(!windows[0]->isVisible());
        QCOMPARE(details(), windows[0]);
        QVERIFY(windows[0]->isVisible());
        // The main window stays usable beside them.
        read("3", {{1, 4}, {2, 7}, {4, 2}});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4,7 кОм ±20%"));
    }

    // Enter does each window's main thing, Esc closes it; Tab reaches the controls.
    void keys()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        tools::DetailsWindow* details = this->details();
        QTest::keyClick(details->focusWidget(), Qt::Key_Return);
        QVERIFY(details->isVisible()); // Enter closes nothing
        QTest::keyClick(details->focusWidget(), Qt::Key_Escape);
        QVERIFY(!details->isVisible());

        tools::MarkingWindow* marking = this->marking();
        type(marking->valueEdit(), "10k");
        QTest::keyClick(marking->valueEdit(), Qt::Key_Return); // Enter: Показать в главном окне
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("10 кОм ±5%"));
        QVERIFY(marking->isVisible());
        const QStringList chain = test::tabChain(marking, marking->valueEdit());
        for (const char* name : {"value", "bandCount", "tolerance", "cmdShow", "smd", "cmdClose"}) {
            QVERIFY2(chain.contains(name), qPrintable(chain.join(' ')));
        }
        QTest::keyClick(marking->valueEdit(), Qt::Key_Escape);
        QVERIFY(!marking->isVisible());
    }

    // From each tool window, with the focus where it opens (a text field in
    // the marking and value-finding windows, the table in the log), every
    // «Сервис» key opens its window; Return and Enter on «Закрыть» close the
    // window, never pressing its default button instead.
    void keysFromEveryWindow_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("details") << Qt::Key_D;
        QTest::newRow("other readings") << Qt::Key_R;
        QTest::newRow("value to marking") << Qt::Key_M;
        QTest::newRow("value finding") << Qt::Key_J;
        QTest::newRow("log") << Qt::Key_L;
    }
    void keysFromEveryWindow()
    {
        QFETCH(Qt::Key, key);
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QWidget* window = openFromMain(key);
        for (const Qt::Key other : {Qt::Key_D, Qt::Key_R, Qt::Key_M, Qt::Key_J, Qt::Key_L}) {
            activate(window);
            QTRY_VERIFY(window->focusWidget() != nullptr);
            const QString from = window->focusWidget()->metaObject()->className();
            QTest::keyClick(window->focusWidget(), other, Qt::ControlModifier);
            QWidget* opened = windowOf(other);
            QVERIFY2(opened != nullptr && opened->isVisible(),
                     qPrintable(QString("Ctrl+%1 from %2").arg(QChar(other)).arg(from)));
            QTRY_COMPARE(QApplication::activeWindow(), opened);
            if (opened != window) {
                opened->close();
            }
        }
        for (const auto& [enter, modifiers] :
             {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
            activate(window);
            auto* close = test::control<QPushButton>(window, "cmdClose");
            close->setFocus(Qt::TabFocusReason);
            QTest::keyClick(close, enter, modifiers);
            QVERIFY2(!window->isVisible(), qPrintable(QKeySequence(enter).toString()));
            if (auto* combine = qobject_cast<tools::CombineWindow*>(window)) {
                QVERIFY(!combine->networkError()->isVisible()); // no search was run
            }
            window = openFromMain(key);
        }
    }

    // One frame for every window: a row of buttons at its foot, «Копировать»
    // at the left, the window's own buttons after it and «Закрыть» at the
    // right; «Копировать» reached by Tab, a click on it leaving the focus
    // where it was; no default button but the value-finding window's
    // «Подобрать»; and the window wholly on the screen, here 800 × 600.
    void oneFrameForEveryWindow_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QStringList>("own"); // the window's own buttons, left to right
        QTest::newRow("details") << Qt::Key_D << QStringList{};
        QTest::newRow("other readings") << Qt::Key_R << QStringList{"cmdFollow"};
        QTest::newRow("value to marking") << Qt::Key_M << QStringList{};
        QTest::newRow("value finding") << Qt::Key_J << QStringList{"cmdFind"};
        QTest::newRow("log") << Qt::Key_L << QStringList{"cmdNote", "cmdDelete", "cmdCsv", "cmdPrint", "cmdClear"};
    }
    void oneFrameForEveryWindow()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QStringList, own);
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QWidget* window = openFromMain(key);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(
            window->screen()->availableGeometry().contains(window->frameGeometry()),
            qPrintable(QString("%1×%2").arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
        auto* copy = test::control<QPushButton>(window, "cmdCopy");
        auto* close = test::control<QPushButton>(window, "cmdClose");
        QCOMPARE(copy->text(), QString("&Копировать"));
        QCOMPARE(close->text(), QString("&Закрыть"));
        const auto at = [window](const QWidget* widget) {
            return QRect(widget->mapTo(window, QPoint()), widget->size());
        };
        QList<QPushButton*> row;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(window) && at(button).center().y() == at(close).center().y()) {
                row << button;
            }
        }
        std::sort(row.begin(), row.end(), [&](QPushButton* a, QPushButton* b) { return at(a).x() < at(b).x(); });
        QStringList names;
        for (const QPushButton* button : row) {
            names << button->objectName();
            // Neither a default button nor one when it has the focus.
            QVERIFY2(button->isDefault() == (button->objectName() == "cmdFind"), qPrintable(button->objectName()));
            QVERIFY2(button->autoDefault() == button->isDefault(), qPrintable(button->objectName()));
        }
        QCOMPARE(names, QStringList{"cmdCopy"} + own + QStringList{"cmdClose"});
        // From the left edge to the right one, at the foot: nothing lies under it.
        const QMargins margins = window->layout()->contentsMargins();
        QCOMPARE(at(copy).left(), margins.left());
        QCOMPARE(at(close).right(), window->width() - 1 - margins.right());
        QCOMPARE(at(close).bottom(), window->height() - 1 - margins.bottom());
        QCOMPARE(copy->focusPolicy(), Qt::TabFocus);
    }

    // Ctrl+C copies what «Копировать» copies from the moment a window opens,
    // wherever the focus is.
    void ctrlCCopiesWhatTheButtonCopies()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        tools::ReadingsWindow* readings = this->readings();
        QTRY_COMPARE(readings->focusWidget(), readings->verdict());
        test::control<QPushButton>(readings, "cmdCopy")->click();
        const QString all = QGuiApplication::clipboard()->text();
        QVERIFY2(all.startsWith(readings->verdict()->text() + '\n'), qPrintable(all));
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(readings->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), all);

        tools::CombineWindow* combine = this->combine();
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(combine->targetEdit(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before")); // nothing found yet
        type(combine->targetEdit(), "4k81");
        QTest::keyClick(combine->targetEdit(), Qt::Key_Return);
        QCOMPARE(combine->networkPictures().size(), std::size_t{2});
        QTest::keyClick(combine->targetEdit(), Qt::Key_C, Qt::ControlModifier);
        const QString results = QGuiApplication::clipboard()->text();
        QCOMPARE(results, combine->plainText());
        QCOMPARE(results.count(QLatin1Char('\n')), 1);
        QGuiApplication::clipboard()->clear();
        combine->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), results);

        // In the log, from the sheet's box as from the table: every row.
        tools::LogWindow* log = this->log();
        test::control<QPushButton>(log, "cmdCopy")->click();
        const QString rows = QGuiApplication::clipboard()->text();
        QVERIFY2(rows.contains("4,7 кОм ±5%"), qPrintable(rows));
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(log->sheetChoice(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), rows);
    }

    // Beside a main window about 460 px wide on a 1024 × 768 screen, and small
    // enough to shrink onto that screen at a scale of 2 (512 × 384 in Qt's units).
    void windowsFitASmallScreen()
    {
        for (QWidget* window : std::initializer_list<QWidget*>{details(), marking()}) {
            const QSize frame = window->frameGeometry().size();
            QVERIFY2(frame.width() + 460 <= 1024 && frame.height() <= 768 - 40,
                     qPrintable(QString("%1: %2×%3").arg(window->objectName()).arg(frame.width()).arg(frame.height())));
            const QSize least = window->minimumSizeHint();
            QVERIFY2(
                least.width() <= 512 && least.height() <= 384 - 30,
                qPrintable(
                    QString("%1 at least %2×%3").arg(window->objectName()).arg(least.width()).arg(least.height())));
        }
    }

    // Enter closes neither window and copies nothing; Esc closes each.
    void enterClosesNothing()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        tools::DetailsWindow* details = this->details();
        for (QLabel* line : details->facts()->labels().mid(0, 3)) {
            line->setFocus();
            QTest::keyClick(line, Qt::Key_Return);
            QTest::keyClick(line, Qt::Key_Enter);
            QVERIFY(details->isVisible());
        }
        tools::MarkingWindow* marking = this->marking();
        type(marking->smdEdit(), "472");
        QTest::keyClick(marking->smdEdit(), Qt::Key_Return);
        QVERIFY(marking->isVisible());
        type(marking->valueEdit(), "4k7");
        marking->colourNames()->setFocus();
        QTest::keyClick(marking->colourNames(), Qt::Key_Return);
        QVERIFY(marking->isVisible());
        QTest::keyClick(marking->colourNames(), Qt::Key_Escape);
        QVERIFY(!marking->isVisible());
        QTest::keyClick(details->focusWidget(), Qt::Key_Escape);
        QVERIFY(!details->isVisible());
    }

    // Ctrl+C and «Копировать» copy the same: the selection if there is one,
    // everything the window shows otherwise.
    void copyTheSelectionOrEverything()
    {
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        tools::DetailsWindow* details = this->details();
        auto* detailsCopy = test::control<QPushButton>(details, "cmdCopy");
        QLabel* value = details->facts()->labels().first();
        QCOMPARE(details->focusWidget(), value); // the value first
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(value, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), details->plainText());
        QVERIFY(details->plainText().count('\n') > 10);
        QLabel* series = details->facts()->labels().last();
        details->activateWindow(); // a line's text is selected in the window being worked in
        QVERIFY(QTest::qWaitForWindowActive(details));
        series->setFocus();
        series->setSelection(0, 8);
        QTest::keyClick(series, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Ряд E192"));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(detailsCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Ряд E192"));
        series->setSelection(0, 0);
        QTest::mouseClick(detailsCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), details->plainText());

        tools::MarkingWindow* marking = this->marking();
        auto* markingCopy = test::control<QPushButton>(marking, "cmdCopy");
        type(marking->valueEdit(), "4k7");
        QTest::keyClick(marking->valueEdit(), Qt::Key_C, Qt::ControlModifier);
        const QString everything = QGuiApplication::clipboard()->text();
        QCOMPARE(everything, marking->plainText());
        for (const char* line : {"Номинал: 4k7", "Цвета полос: желтый фиолетовый красный золотой", "Код RKM: 4K7J",
                                 "Код SMD из 3 цифр: 472", "Допуск ±5%: от 4,465 кОм до 4,935 кОм"}) {
            QVERIFY2(everything.split('\n').contains(line), qPrintable(everything));
        }
        marking->valueEdit()->setSelection(0, 2);
        QTest::keyClick(marking->valueEdit(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4k"));
        QTest::mouseClick(markingCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4k"));
        marking->valueEdit()->deselect();
        QTest::mouseClick(markingCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), everything);
    }
};

int main(int argc, char* argv[])
{
    return test::runToolWindowTest<TestToolWindows>(argc, argv);
}
#include "test_tool_windows.moc"
