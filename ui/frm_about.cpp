/*
 * Builds a fixed-size dialog from a table of label places, draws an etched rule on its background
 * and hands requests for system information to sysinfo::StartSysInfo. The constructor settles
 * whether the caller's locator and program starter serve or the window's own, then creates the
 * controls; the rest runs from events. A click on the link is recognised in eventFilter through a
 * flag kept between press and release. The OK button and Escape both end in close(), which also
 * destroys the window.
 */
#include "ui/frm_about.h"

#include "sysinfo/sys_info.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/qt_programs.h"
#include "app/version.h"
#include "ui/web_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <utility>

namespace quorbel::ui {

namespace {

const QString kProgramName = QStringLiteral("Quorbel");

// Shows text in a box over a window it does not own. The constructor merely stores the pointer, so
// frmAbout can pass this while its own members are still being initialised.
class BoxMessages final : public sysinfo::Messages {
public:
    explicit BoxMessages(QWidget* parent) : m_parent(parent) {}
    void showMessage(std::string_view text) override
    {
        // A string_view need not end in a null character, so its length goes along with the UTF-8
        // bytes.
        QMessageBox box(QMessageBox::NoIcon, kProgramName,
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, m_parent);
        box.exec();
    }

private:
    QWidget* m_parent;
};

// One row of the layout, with place and size in twips. When family is null, points and bold are
// not read, so the 0 points of kDisclaimer never reach a font.
struct LabelLayout {
    const char* name;
    int left, top, width, height;
    const char* family; // nullptr: the window's font
    double points;
    bool bold;
    bool blackText;
};

// The parent owns the new label and deletes it; the returned pointer serves for further changes,
// as the description and the link need.
QLabel* addLabel(QWidget* parent, const LabelLayout& row, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setGeometry(toPixels({row.left, row.top, row.width, row.height}));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    if (row.family != nullptr) {
        label->setFont(layoutFont(QString::fromLatin1(row.family), row.points, row.bold));
    }
    if (row.blackText) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

constexpr LabelLayout kTitle{"lblTitle", 1440, 240, 4845, 360, "Times New Roman", 14.25, false, true};
constexpr LabelLayout kVersion{"lblVersion", 1440, 720, 3435, 315, "Garamond", 12, true, false};
constexpr LabelLayout kDescription{"lblDescription", 1440, 1080, 4845, 690, "Courier New", 9, false, true};
constexpr LabelLayout kAuthors{"Label1", 1440, 1800, 3855, 255, "Garamond", 12, true, false};
constexpr LabelLayout kSite{"Label2", 1440, 2160, 615, 255, "Garamond", 12, true, false};
// Ends at 2160 + 2895 = 5055 twips, short of the buttons, which start at 5205 and 5220.
constexpr LabelLayout kLink{"link", 2160, 2173, 2895, 255, "MS Sans Serif", 9.75, true, false};
constexpr LabelLayout kDisclaimer{"lblDisclaimer", 255, 2625, 4830, 825, nullptr, 0, false, true};

} // namespace

// Members are initialised in the order of their declaration, so the owning pointers must stay
// declared before m_locator and m_programs, which read them. An argument that is given leaves its
// owning pointer null and is used without being owned, so it must last as long as the window may
// use it.
frmAbout::frmAbout(QWidget* parent, sysinfo::Locator* locator, sysinfo::Programs* programs)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ownLocator(locator != nullptr ? nullptr : sysinfo::makeNativeLocator()),
      m_ownPrograms(programs != nullptr ? nullptr : std::make_unique<QtPrograms>()),
      m_messages(std::make_unique<BoxMessages>(this)), m_locator(locator != nullptr ? locator : m_ownLocator.get()),
      m_programs(programs != nullptr ? programs : m_ownPrograms.get())
{
    // Closing deletes the window, so it has to be created with new, and pointers to it must not be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("О программе Quorbel"));
    setWindowIcon(QApplication::windowIcon());
    setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The client area's place and size; the frame goes around it.
    setGeometry(toPixels({4680, 4365, 6615, 3555}));
    setFixedSize(twipsToPixels(6615), twipsToPixels(3555));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(toPixels({120, 240, 1080, 1065}));
    // An icon may yield a pixmap smaller than the size asked for; scaling fills the label either
    // way.
    image->setScaledContents(true);
    image->setPixmap(QApplication::windowIcon().pixmap(QSize(256, 256)));

    addLabel(this, kTitle, QStringLiteral("Resistor Colour Decoder (Quorbel)"));
    addLabel(this, kVersion, QStringLiteral("Version: %1 (от 15 июля 2004г.)").arg(QLatin1String(app::kProgramVersion)));
    QLabel* description =
        addLabel(this, kDescription,
                 QStringLiteral("С помощью этой программы вы сможете определить номинал резистора, который "
                                "закодирован цветовой маркировкой на его корпусе."));
    // Whole-pixel advances, as the layout was measured: 46 characters a line,
    // so that the sentence keeps to its three lines.
    QFont descriptionFont = description->font();
    descriptionFont.setHintingPreference(QFont::PreferFullHinting);
    description->setFont(descriptionFont);
    addLabel(this, kAuthors, QStringLiteral("Авторы: разработчики Quorbel"));
    addLabel(this, kSite, QStringLiteral("Сайт:"));

    const QUrl page = webPageUrl();
    // The label starts empty because shortening the caption needs its font and width, which
    // addLabel sets first.
    m_link = addLabel(this, kLink, QString());
    m_link->setWordWrap(false);
    // The shipped page by name; an address too long for the label is
    // shortened. The tooltip shows the address whole.
    m_link->setText(QFontMetrics(m_link->font()).elidedText(webPageCaption(page), Qt::ElideMiddle, m_link->width()));
    m_link->setToolTip(page.toString());
    QPalette linkPalette = m_link->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 153));
    m_link->setPalette(linkPalette);
    m_link->setCursor(Qt::PointingHandCursor);
    // QLabel has no signal for a plain click, so the window watches the label's mouse events
    // itself.
    m_link->installEventFilter(this);

    addLabel(this, kDisclaimer,
             QStringLiteral("Программа распространяется бесплатно (freeware) и без каких-либо гарантий. Ее можно "
                            "свободно передавать другим в неизменном дистрибутивном пакете. Никакие претензии к "
                            "авторам за возможные ошибки в программе не принимаются."));

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(toPixels({5205, 2625, 1260, 345}));
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QWidget::close);

    auto* cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(toPixels({5220, 3075, 1245, 345}));
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    m_cmdOK->setFocus();
}

// Defined here because the header only declares the classes behind the unique_ptr members, and
// deleting them needs their full types.
frmAbout::~frmAbout() = default;

void frmAbout::StartSysInfo()
{
    // The qualified name is needed: plain StartSysInfo would find this method instead.
    sysinfo::StartSysInfo(*m_locator, *m_programs, *m_messages);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_link) {
        // A press and a release on the link open the page; the second press of
        // a double-click is no press, so a double-click opens it once.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Pressing another button while the left one is held clears the flag and so cancels
            // the click.
            m_linkPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return true;
        case QEvent::MouseButtonDblClick: m_linkPressed = false; return true;
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            // The flag is cleared whatever the outcome, so one press opens the page at most once.
            // Qt sends the release to the label that got the press even if the pointer has left
            // it, hence the test against the label's rectangle, in its own coordinates.
            if (std::exchange(m_linkPressed, false) && release->button() == Qt::LeftButton &&
                m_link->rect().contains(release->position().toPoint())) {
                openWebPage();
            }
            return true;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        m_cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Line1: an etched rule between the link and the disclaimer, a grey line in
// front of and one pixel above and left of a two-pixel white one.
void frmAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const int right = twipsToPixels(6480);
    const int whiteLeft = twipsToPixels(105);
    const int whiteTop = twipsToPixels(2460);
    // QRect takes a width, so the + 1 includes the right column itself: at 15 twips a pixel,
    // columns 7 to 432 make 426. The rule fits between the link, which ends at 2173 + 255 = 2428
    // twips, and the disclaimer at 2625.
    painter.fillRect(QRect(whiteLeft, whiteTop, right - whiteLeft + 1, 2), QColor(255, 255, 255));
    const int greyLeft = twipsToPixels(90);
    painter.fillRect(QRect(greyLeft, twipsToPixels(2445), right - greyLeft + 1, 1), QColor(128, 128, 128));
}

} // namespace quorbel::ui
