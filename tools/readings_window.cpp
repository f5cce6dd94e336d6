#include "tools/readings_window.h"

#include "marking/other_readings.h"
#include "marking/series.h"
#include "tools/band_picture.h"
#include "tools/marking_text.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorbel::ui {

namespace {

QIcon swatchIcon(marking::BandColour colour, qreal ratio)
{
    QPixmap pixmap(QSize(16, 12) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(bandColour(colour));
    return QIcon(pixmap);
}

QString seriesNames(unsigned mask)
{
    QStringList names;
    for (const marking::Series series : marking::kAllSeries) {
        if ((mask & (1U << static_cast<unsigned>(series))) != 0) {
            names << qtext(marking::seriesName(series));
        }
    }
    return names.isEmpty() ? QStringLiteral("ни в одном") : names.join(QStringLiteral(", "));
}

} // namespace

ReadingsWindow::ReadingsWindow(ToolHost& host)
    : ToolWindow(host, QStringLiteral("Другие прочтения"), "ReadingsWindow"), m_host(host),
      m_bandCount(new QComboBox(this)), m_error(messageLabel(this, "error")), m_verdict(new QLabel(this)),
      m_list(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* why = new QLabel(
        QStringLiteral("Резистор могли прочитать с другого конца или принять один цвет за соседний (оранжевый "
                       "за желтый, коричневый за красный, синий за фиолетовый...). Здесь видно, какие номиналы "
                       "дают такие прочтения; предпочтительные номиналы рядов отмечены."),
        this);
    why->setObjectName(QStringLiteral("why"));
    why->setWordWrap(true);
    layout->addWidget(why);

    auto* row = new QHBoxLayout;
    auto* countCaption = new QLabel(QStringLiteral("&Полос:"), this);
    countCaption->setBuddy(m_bandCount);
    m_bandCount->setObjectName(QStringLiteral("bandCount"));
    m_bandCount->setAccessibleName(QStringLiteral("Число полос"));
    for (int count = marking::kMinBands; count <= marking::kMaxBands; ++count) {
        m_bandCount->addItem(QString::number(count), count);
    }
    row->addWidget(countCaption);
    row->addWidget(m_bandCount);
    const qreal ratio = devicePixelRatioF();
    for (std::size_t k = 0; k < m_bands.size(); ++k) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("band%1").arg(k + 1));
        for (const marking::ColourCode& code : marking::kColourCode) {
            combo->addItem(swatchIcon(code.colour, ratio), qtext(code.name), static_cast<int>(code.colour));
        }
        combo->setAccessibleName(QStringLiteral("полоса %1").arg(k + 1));
        connect(combo, &QComboBox::currentIndexChanged, this, &ReadingsWindow::userChanged);
        m_bands.at(k) = combo;
        row->addWidget(combo);
    }
    row->addStretch();
    layout->addLayout(row);

    layout->addWidget(m_error);
    m_verdict->setObjectName(QStringLiteral("verdict"));
    m_verdict->setWordWrap(true);
    m_verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont verdictFont = m_verdict->font();
    verdictFont.setBold(true);
    m_verdict->setFont(verdictFont);
    layout->addWidget(m_verdict);

    m_list->setObjectName(QStringLiteral("list"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(5);
    m_list->setHeaderLabels({QStringLiteral("Полосы"), QStringLiteral("Номинал"), QStringLiteral("Как прочитано"),
                             QStringLiteral("Предпочтительный"), QStringLiteral("Ряды")});
    m_list->setIconSize(QSize(72, 16));
    m_list->setAccessibleName(QStringLiteral("Прочтения"));
    layout->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    auto* cmdCopy = new QPushButton(QStringLiteral("&Копировать"), this);
    auto* cmdFollow = new QPushButton(QStringLiteral("Как в &главном окне"), this);
    auto* cmdClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    cmdFollow->setObjectName(QStringLiteral("cmdFollow"));
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdFollow->setAutoDefault(false);
    cmdCopy->setAutoDefault(false);
    cmdClose->setDefault(true);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdFollow);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(m_bandCount, &QComboBox::currentIndexChanged, this, &ReadingsWindow::userChanged);
    connect(cmdFollow, &QPushButton::clicked, this, [this] {
        m_following = true;
        if (m_host.lastReading()) {
            follow(*m_host.lastReading());
        }
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(listText()); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    host.onReadingCompleted([this](const CompletedReading& reading) { follow(reading); });

    resize(1060, 440);
    // Before any reading: a common four-band part, 4,7 кОм ±5 %.
    using enum marking::BandColour;
    setRow({Yellow, Violet, Red, Gold});
    if (host.lastReading()) {
        follow(*host.lastReading());
    }
}

void ReadingsWindow::follow(const CompletedReading& reading)
{
    if (m_following) {
        setRow(reading.bands);
    }
}

void ReadingsWindow::chooseBands(const std::vector<marking::BandColour>& bands)
{
    setRow(bands);
    m_following = false;
}

void ReadingsWindow::setRow(const std::vector<marking::BandColour>& bands)
{
    m_setting = true;
    m_bandCount->setCurrentIndex(m_bandCount->findData(static_cast<int>(bands.size())));
    for (std::size_t k = 0; k < m_bands.size(); ++k) {
        if (k < bands.size()) {
            m_bands.at(k)->setCurrentIndex(m_bands.at(k)->findData(static_cast<int>(bands[k])));
        }
        m_bands.at(k)->setVisible(k < bands.size());
    }
    m_setting = false;
    refresh();
}

std::vector<marking::BandColour> ReadingsWindow::chosenBands() const
{
    std::vector<marking::BandColour> bands;
    const int count = m_bandCount->currentData().toInt();
    bands.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        bands.push_back(
            static_cast<marking::BandColour>(m_bands.at(static_cast<std::size_t>(k))->currentData().toInt()));
    }
    return bands;
}

void ReadingsWindow::userChanged()
{
    if (m_setting) {
        return;
    }
    m_following = false;
    const int count = m_bandCount->currentData().toInt();
    for (std::size_t k = 0; k < m_bands.size(); ++k) {
        m_bands.at(k)->setVisible(static_cast<int>(k) < count);
    }
    refresh();
}

void ReadingsWindow::refresh()
{
    m_list->clear();
    const std::vector<marking::BandColour> bands = chosenBands();
    const auto readings = marking::readingsOf(bands);
    showMessage(m_error, qtext(readings.message));
    m_verdict->clear();
    m_verdict->setVisible(bool(readings));
    if (!readings) {
        return;
    }
    const std::string separator = decimalSeparator();
    m_verdict->setText(qtext(marking::verdictLine(*readings, separator)));
    const qreal ratio = devicePixelRatioF();
    for (const marking::OtherReading& other : readings->list) {
        const marking::BandReading& r = other.reading;
        auto* item = new QTreeWidgetItem(m_list);
        item->setIcon(0, QIcon(bandPixmap(r.bands, m_list->iconSize(), ratio)));
        item->setText(0, bandNamesText(r.bands));
        item->setData(0, Qt::AccessibleTextRole, bandsAccessibleName(r.bands));
        item->setText(1, qtext(marking::answerLine(r, separator)));
        item->setText(2, qtext(marking::readingKindText(other)));
        const std::string doubt = marking::doubtText(other, separator);
        item->setText(3, (other.preferred ? QStringLiteral("да") : QStringLiteral("нет")) +
                             (doubt.empty() ? QString() : QStringLiteral("; ") + qtext(doubt)));
        item->setText(4, seriesNames(other.seriesMask));
        if (&other == &readings->list.front() && readings->verdict != marking::Verdict::CannotTell) {
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int column = 0; column < m_list->columnCount(); ++column) {
                item->setFont(column, bold);
            }
        }
    }
    for (int column = 0; column < m_list->columnCount(); ++column) {
        m_list->resizeColumnToContents(column);
    }
}

QString ReadingsWindow::listText() const
{
    const auto readings = marking::readingsOf(chosenBands());
    if (!readings) {
        return qtext(readings.message);
    }
    QStringList lines;
    for (const std::string& line : marking::readingsLines(*readings, decimalSeparator())) {
        lines << qtext(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorbel::ui
