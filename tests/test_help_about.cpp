// The help and About windows: keys that close them, the help text coming back
// unchanged, the etched rule, and the System Info button with its message.
#include "support/fake_sysinfo.h"
#include "support/url_catcher.h"
#include "sysinfo/sys_info.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"
#include "ui/help_text.h"
#include "ui/web_page.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using quorbel::test::FixedLocator;
using quorbel::test::RecordingPrograms;
using quorbel::test::UrlCatcher;
using quorbel::ui::frmAbout;
using quorbel::ui::frmHelp;

namespace {

// The pointer returned turns null once the window is destroyed, which is how the tests see that a
// window closed and deleted itself. The window comes in as a bare new and gets no other owner
// here, so a test must either close it or delete it.
template <typename Window> QPointer<Window> showActive(Window* window)
{
    window->show();
    window->activateWindow();
    // Qt gives the keyboard focus only within the active window, so the focus checks that follow
    // depend on this wait. A timeout is only a warning, and the window is returned all the same.
    if (!QTest::qWaitForWindowActive(window)) {
        qWarning("window did not become active");
    }
    return window;
}

// An About window of the test's own: kept when closed, its System Info
// button starting nothing real.
struct OwnAbout {
    // The window is given the addresses of these two, so they stand before it: members are built
    // in this order and destroyed in reverse, and the window goes first.
    FixedLocator locator;
    RecordingPrograms programs;
    frmAbout window{nullptr, &locator, &programs};

    // The window is a member and not a heap object, so a delete on close would free memory that
    // did not come from new.
    OwnAbout() { window.setAttribute(Qt::WA_DeleteOnClose, false); }
    QLabel* link() const { return window.findChild<QLabel*>("link"); }
};

// What the help window must show, checked on the text as shown: the title
// line with the version, the three sections in order, each heading set off
// by a blank line and underlined to its length, the steps of a reading, the
// keyboard paragraph in the section on the program, and the closing line.
void expectHelpText(const QString& shown)
{
    // A check that fails in here returns from this helper only. The test is marked as failed, but
    // its caller carries on, so helpLayout still deletes its window.
    const QStringList lines = shown.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Quorbel v.1.20"));
    QCOMPARE(lines.at(1), QStringLiteral("Программа для определения номинала резистора по его цветовой маркировке."));
    QCOMPARE(lines.last(), QStringLiteral("Большое спасибо за работу с программой!"));
    // Starting at -1 makes one comparison cover two mistakes: a heading that is absent gives index
    // -1, which is not above -1, and a heading out of order gives an index below the one before
    // it.
    qsizetype previous = -1;
    for (const QString& heading : {QStringLiteral("Пояснения о работе с маркировкой"),
                                   QStringLiteral("Описание программы"), QStringLiteral("Другое")}) {
        // The list is searched for a whole line equal to the heading, so the same words inside a
        // sentence do not count.
        const qsizetype at = lines.indexOf(heading);
        QVERIFY2(at > previous, qPrintable(heading));
        // The line below must be as long as the heading: "Другое" has 6 letters and needs
        // "======". Both neighbours exist, as the first and last lines were already checked to be
        // other texts.
        QCOMPARE(lines.at(at + 1), QString(heading.size(), QLatin1Char('=')));
        QVERIFY2(lines.at(at - 1).isEmpty(), qPrintable(heading)); // a blank line above
        previous = at;
    }
    for (const QString& step :
         {QStringLiteral("1. Выберите количество цветных полос на резисторе."),
          QStringLiteral("2. Выберите цвета колец, ряд за рядом."), QStringLiteral("3. Прочитайте ответ.")}) {
        QVERIFY2(lines.contains(step), qPrintable(step));
    }
    // The leading line break ties the match to the start of a line. If the paragraph is absent the
    // result is -1, and the next check fails, since the heading it is compared with was found
    // above.
    const qsizetype keyboard = shown.indexOf(QStringLiteral("\nРабота без мыши. Когда окно открывается"));
    QVERIFY(keyboard > shown.indexOf(QStringLiteral("\nОписание программы\n")));
    QVERIFY(keyboard < shown.indexOf(QStringLiteral("\nДругое\n")));
}

} // namespace

// Qt Test runs each private slot as a test and calls it once per row where a slot of the same name
// with _data exists. Tests about closing put the window on the heap and watch it through a
// QPointer; tests that only look at or click the About window use OwnAbout.
class TestHelpAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpLayout()
    {
        QPointer<frmHelp> help = showActive(new frmHelp(nullptr));
        QCOMPARE(help->windowTitle(), QStringLiteral("Помощь по работе с программой Quorbel"));
        QCOMPARE(help->size(), QSize(489, 501));
        // Equal limits mean the user can't resize the window, so the fixed positions checked below
        // hold for as long as it is open.
        QCOMPARE(help->minimumSize(), help->maximumSize());
        auto* text = help->findChild<QPlainTextEdit*>("Text1");
        auto* close = help->findChild<QPushButton*>("Command1");
        QVERIFY(text && close);
        QCOMPARE(text->geometry(), QRect(0, 0, 489, 497));
        QCOMPARE(close->geometry(), QRect(383, 470, 89, 25));
        QCOMPARE(close->text(), QStringLiteral("Закрыть"));
        QVERIFY(close->isDefault());
        // The button lies over the box, left of its scroll bar.
        QVERIFY(help->children().indexOf(close) > help->children().indexOf(text));
        // QRect::right() is left + width - 1, here 383 + 89 - 1 = 471. The scroll bar's corner is
        // mapped to the window's coordinates first, because its own position is relative to a
        // parent inside the text box.
        QVERIFY(close->geometry().right() < text->verticalScrollBar()->mapTo(help.data(), QPoint(0, 0)).x());
        QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 255, 192));
        // The button is the default one, yet the text holds the focus, so Enter arrives at the
        // text first. helpEnterClosesFromTheText relies on this.
        QCOMPARE(QApplication::focusWidget(), text);
        expectHelpText(text->toPlainText());
        delete help;
    }

    // The text itself ends its lines in CR LF, every one.
    void helpTextLinesEndInCrLf()
    {
        const QString text = quorbel::ui::helpText();
        // Without a minimum, the two comparisons below would also pass on a text with no line
        // breaks, as 0 equals 0.
        QVERIFY(text.count(QStringLiteral("\r\n")) > 10);
        // A lone LF raises only the left count: "a\r\nb\n" has two LF but one CR LF. The next line
        // catches a lone CR the same way.
        QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
        QCOMPARE(text.count(QLatin1Char('\r')), text.count(QStringLiteral("\r\n")));
    }

    void helpEnterClosesFromTheText_data()
    {
        QTest::addColumn<int>("key");
        // The main Enter key and the one on the keypad have different key codes in Qt, so each
        // gets a row.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void helpEnterClosesFromTheText()
    {
        QFETCH(int, key);
        QPointer<frmHelp> help = showActive(new frmHelp(nullptr));
        auto* text = help->findChild<QPlainTextEdit*>("Text1");
        QCOMPARE(QApplication::focusWidget(), text);
        QTest::keyClick(text, static_cast<Qt::Key>(key));
        // A window that deletes itself on close does so through a posted event, so the pointer
        // turns null only after the event loop has run. The macro runs it while waiting.
        QTRY_VERIFY(help.isNull());
    }

    // Tab leaves the text for "Закрыть" and back; the text stays as it was.
    void helpTabMovesTheFocus()
    {
        QPointer<frmHelp> help = showActive(new frmHelp(nullptr));
        auto* text = help->findChild<QPlainTextEdit*>("Text1");
        auto* close = help->findChild<QPushButton*>("Command1");
        QVERIFY(!text->accessibleName().isEmpty());
        const QString shown = text->toPlainText();
        // A QPlainTextEdit by default takes Tab as a character to type. Comparing the text at the
        // end shows that nothing was inserted on the way.
        QTest::keyClick(text, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);
        QTest::keyClick(close, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text);
        QCOMPARE(text->toPlainText(), shown);
        delete help;
    }

    void helpEscDoesNothing()
    {
        QPointer<frmHelp> help = showActive(new frmHelp(nullptr));
        auto* text = help->findChild<QPlainTextEdit*>("Text1");
        const QString shown = text->toPlainText();
        QTest::keyClick(text, Qt::Key_Escape);
        QTest::keyClick(help->findChild<QPushButton*>("Command1"), Qt::Key_Escape);
        // A close would only have posted the deletion. Delivering such events now makes the null
        // check below meaningful, and the visibility check covers a window that was hidden but not
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!help.isNull());
        QVERIFY(help->isVisible());
        QCOMPARE(text->toPlainText(), shown);
        delete help;
    }

    void helpEditIsGoneAfterReopen()
    {
        QPointer<frmHelp> help = showActive(new frmHelp(nullptr));
        auto* text = help->findChild<QPlainTextEdit*>("Text1");
        const QString shown = text->toPlainText();
        // The cursor of a freshly opened window is at the start, so the typed words come before
        // the help text. This also shows that the box accepts edits, without which the second half
        // would prove nothing.
        QTest::keyClicks(text, "typed over");
        QVERIFY(text->toPlainText().startsWith("typed over"));
        QTest::mouseClick(help->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QTRY_VERIFY(help.isNull());

        // A second object is built after the first has gone, so its text can't come from the
        // edited box.
        QPointer<frmHelp> again = showActive(new frmHelp(nullptr));
        QCOMPARE(again->findChild<QPlainTextEdit*>("Text1")->toPlainText(), shown);
        again->close();
        QTRY_VERIFY(again.isNull());
    }

    void aboutLayout()
    {
        // Both helpers must outlive the window that points to them, hence their place before it
        // and the explicit delete at the end.
        FixedLocator locator;
        RecordingPrograms programs;
        QPointer<frmAbout> about = showActive(new frmAbout(nullptr, &locator, &programs));
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе Quorbel"));
        QCOMPARE(about->geometry(), QRect(312, 291, 441, 237));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        auto* ok = about->findChild<QPushButton*>("cmdOK");
        auto* sysInfo = about->findChild<QPushButton*>("cmdSysInfo");
        QVERIFY(ok && sysInfo);
        QVERIFY(ok->isDefault());
        QCOMPARE(QApplication::focusWidget(), ok);
        // The ampersand makes S the mnemonic, the key that aboutAltSStartsSysInfo presses with
        // Alt.
        QCOMPARE(sysInfo->text(), QStringLiteral("&System Info..."));
        QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Version: 1.20 (от 15 июля 2004г.)"));
        QCOMPARE(about->findChild<QLabel*>("link")->palette().color(QPalette::WindowText), QColor(0, 0, 153));
        QVERIFY(about->findChild<QLabel*>("lblTitle")->text().endsWith(QStringLiteral("(Quorbel)")));
        delete about;
    }

    // Line1: grey on pixel row 163 from x 6, white on rows 164 and 165 from x 7,
    // both to x 432.
    void aboutEtchedRule()
    {
        OwnAbout about;
        const QImage image = about.window.grab().toImage();
        const QColor grey(128, 128, 128);
        const QColor white(255, 255, 255);
        // Both ends and a point between them are sampled. The white rows begin one pixel further
        // right, so their list starts at 7.
        for (int x : {6, 200, 432}) {
            QCOMPARE(image.pixelColor(x, 163), grey);
        }
        for (int x : {7, 200, 432}) {
            QCOMPARE(image.pixelColor(x, 164), white);
            QCOMPARE(image.pixelColor(x, 165), white);
        }
        // These three points lie just past the right end, just above and just below the rule, so a
        // line drawn too long or too thick fails.
        QVERIFY(image.pixelColor(433, 163) != grey);
        QVERIFY(image.pixelColor(200, 162) != grey);
        QVERIFY(image.pixelColor(200, 166) != white);
    }

    // The shipped page is named, not shown as a path cut in the middle; the
    // tooltip holds the whole address.
    void aboutLinkNamesTheShippedPage()
    {
        OwnAbout about;
        QLabel* link = about.link();
        QVERIFY(link != nullptr);
        QCOMPARE(link->text(), QStringLiteral("страница программы"));
        QCOMPARE(link->toolTip(), quorbel::ui::webPageUrl().toString());
        QVERIFY(link->toolTip().startsWith(QStringLiteral("file:///")));
        QVERIFY(link->toolTip().endsWith(QStringLiteral("/web/index.html")));
        // The caption's width in the label's own font must fit the label, or its end would be cut
        // off.
        QVERIFY(QFontMetrics(link->font()).horizontalAdvance(link->text()) <= link->width());
    }

    void webPageCaption_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("caption");
        // Local files get the fixed caption wherever they lie, here also under a folder with a
        // space and Cyrillic letters. The two web addresses further down are expected in full.
        QTest::newRow("page beside the program")
            << QUrl::fromLocalFile("/opt/Quorbel тест/web/index.html") << QStringLiteral("страница программы");
        QTest::newRow("installed page") << QUrl::fromLocalFile("/usr/share/quorbel/web/index.html")
                                        << QStringLiteral("страница программы");
        QTest::newRow("address set at build time")
            << QUrl("https://quorbel.example.org/") << QStringLiteral("https://quorbel.example.org/");
        QTest::newRow("address with a path")
            << QUrl("http://example.org/tools/quorbel.html") << QStringLiteral("http://example.org/tools/quorbel.html");
    }
    void webPageCaption()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, caption);
        QCOMPARE(quorbel::ui::webPageCaption(url), caption);
    }

    // A double-click on the link opens the page once.
    void aboutLinkOpensOnce()
    {
        OwnAbout about;
        QLabel* link = about.link();
        UrlCatcher catcher;
        // Addresses with the file scheme now go to the catcher's open slot instead of a real
        // browser.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(catcher.urls.size(), 1);
        // Click, double-click event and release together form the sequence a real double-click
        // delivers. The final list holds two addresses: one from the single click above and one
        // from this whole sequence, not two.
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseDClick(link, Qt::LeftButton);
        QTest::mouseRelease(link, Qt::LeftButton);
        // The handler is taken off before the catcher leaves scope, so Qt keeps no pointer to a
        // destroyed object.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls, QList<QUrl>(2, quorbel::ui::webPageUrl()));
    }

    void aboutClosesOnKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        // Esc belongs to the About window only; in the help window helpEscDoesNothing expects it
        // to be ignored.
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void aboutClosesOnKey()
    {
        QFETCH(int, key);
        FixedLocator locator;
        RecordingPrograms programs;
        QPointer<frmAbout> about = showActive(new frmAbout(nullptr, &locator, &programs));
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        QTRY_VERIFY(about.isNull());
        // Proves that the key reached the closing path and did not press the System Info button on
        // the way.
        QVERIFY(programs.started.empty());
    }

    void aboutAltSStartsSysInfo()
    {
        FixedLocator locator;
        locator.path = "/opt/tools/sysinfo";
        RecordingPrograms programs;
        QPointer<frmAbout> about = showActive(new frmAbout(nullptr, &locator, &programs));
        QTest::keyClick(about.data(), Qt::Key_S, Qt::AltModifier);
        // A mnemonic presses its button visibly, so the click comes a moment later.
        QTRY_COMPARE(locator.calls, 1);
        // The recorded list must equal a list with this single path, so a second start or another
        // program would fail.
        QCOMPARE(programs.started, std::vector<std::string>{"/opt/tools/sysinfo"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about.isNull() && about->isVisible());
        delete about;
    }

    // With nothing on PATH this system's own lookup finds no tool: the one
    // message box, and the About window stays open.
    void aboutSysInfoUnavailable()
    {
        // The environment belongs to the whole process, so the old value is kept and put back
        // right after the click, before any check that could leave the test early.
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", "");
        QPointer<frmAbout> about = showActive(new frmAbout(nullptr));

        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        // The starting value differs from the expected NoIcon, so a match can only come from the
        // box itself.
        QMessageBox::Icon icon = QMessageBox::Critical;
        bool boxShown = false;
        // The message box runs its own event loop inside the click, and the test can't continue
        // until it ends. The timer is set beforehand so that it fires within that loop, copies
        // what the box shows and then accepts it, which lets the click return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            boxShown = true;
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            icon = box->icon();
            box->accept();
        });
        QTest::mouseClick(about->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
        qputenv("PATH", oldPath);

        QVERIFY(boxShown);
        QCOMPARE(title, QStringLiteral("Quorbel"));
        QCOMPARE(text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!about.isNull() && about->isVisible());
        delete about;
    }
};

QTEST_MAIN(TestHelpAbout)
#include "test_help_about.moc"
