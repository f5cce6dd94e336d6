#include "tools/log_window.h"

#include "log/log_csv.h"
#include "log/reading_log.h"
#include "marking/bands.h"
#include "marking/rkm.h"
#include "marking/smd.h"
#include "tools/band_picture.h"
#include "ui/safe_save.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorbel::ui {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// The RKM and SMD codes of a reading for its label; empty when the bands are no reading.
QString codesLine(const LogEntry& entry)
{
    const std::vector<marking::BandColour>& bands = entry.bands;
    const auto reading = marking::decodeBands(bands);
    if (!reading) {
        return {};
    }
    QString line = QStringLiteral("RKM: ") +
                   fromStd(marking::rkmText(reading->value, entry.bands.size() >= 5 ? 3 : 2, reading->tolerance));
    QStringList smd;
    for (const marking::SmdCode& code : marking::smdCodes(reading->value)) {
        smd << fromStd(code.code);
    }
    if (!smd.isEmpty()) {
        line += QStringLiteral("   SMD: ") + smd.join(QStringLiteral(", "));
    }
    return line;
}

} // namespace

LogWindow::LogWindow(ToolHost& host)
    : ToolWindow(host, QStringLiteral("Журнал прочтений"), "LogWindow"), m_host(host),
      m_notice(messageLabel(this, "notice")), m_table(new QTableWidget(this)),
      m_cmdCopy(new QPushButton(QStringLiteral("&Копировать"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);

    m_table->setObjectName(QStringLiteral("entries"));
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Время"), QStringLiteral("Полосы"), QStringLiteral("Ответ"), QStringLiteral("Проверка")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setIconSize(QSize(72, 16));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setAccessibleName(QStringLiteral("Прочтения"));
    layout->addWidget(m_table);

    auto* buttons = new QHBoxLayout;
    auto* cmdCsv = new QPushButton(QStringLiteral("Сохранить &CSV…"), this);
    auto* cmdPrint = new QPushButton(QStringLiteral("&Печать…"), this);
    auto* cmdClear = new QPushButton(QStringLiteral("&Очистить"), this);
    auto* cmdClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    m_cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCsv->setObjectName(QStringLiteral("cmdCsv"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    for (QPushButton* button : {m_cmdCopy, cmdCsv, cmdPrint, cmdClear}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(m_cmdCopy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    connect(cmdCsv, &QPushButton::clicked, this, &LogWindow::chooseCsvFile);
    connect(cmdPrint, &QPushButton::clicked, this, &LogWindow::choosePrinter);
    connect(cmdClear, &QPushButton::clicked, this, &LogWindow::askClear);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            [this] { m_cmdCopy->setEnabled(!m_table->selectedItems().isEmpty()); });
    host.onLogChanged([this] { logChanged(); });
    resize(900, 420);
    refresh();
}

void LogWindow::setRow(int row, const LogEntry& entry)
{
    const std::vector<marking::BandColour>& bands = entry.bands;
    auto* bandsItem = new QTableWidgetItem(bandNamesText(bands));
    bandsItem->setIcon(QIcon(bandPixmap(bands, m_table->iconSize(), devicePixelRatioF())));
    bandsItem->setData(Qt::AccessibleTextRole, bandsAccessibleName(bands));
    m_table->setItem(row, 0, new QTableWidgetItem(fromStd(entry.time)));
    m_table->setItem(row, 1, bandsItem);
    m_table->setItem(row, 2, new QTableWidgetItem(fromStd(entry.answer)));
    m_table->setItem(row, 3, new QTableWidgetItem(fromStd(entry.verdict)));
}

void LogWindow::refresh()
{
    const std::vector<LogEntry>& entries = m_host.logEntries();
    m_table->clearContents();
    m_table->setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it, ++row) {
        setRow(row, *it);
    }
    m_table->resizeColumnsToContents();
    m_shown = entries.empty() ? std::nullopt : std::optional<LogEntry>(entries.back());
    m_stale = false;
    m_cmdCopy->setEnabled(!m_table->selectedItems().isEmpty());
    showNotice(m_ownNotice);
}

void LogWindow::logChanged()
{
    // A reading completes in the main window: the log window must not slow
    // the click down. Hidden, it catches up when shown; shown, it adds the
    // new row on top instead of building a thousand again.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    const std::vector<LogEntry>& entries = m_host.logEntries();
    const bool oneMore = m_shown && entries.size() >= 2 && entries[entries.size() - 2] == *m_shown &&
                         static_cast<std::size_t>(m_table->rowCount()) + 1 >= entries.size();
    if (!oneMore) {
        refresh();
        return;
    }
    m_table->insertRow(0);
    setRow(0, entries.back());
    while (static_cast<std::size_t>(m_table->rowCount()) > entries.size()) {
        m_table->removeRow(m_table->rowCount() - 1);
    }
    m_shown = entries.back();
    showNotice(m_ownNotice);
}

void LogWindow::showEvent(QShowEvent* event)
{
    if (m_stale) {
        refresh();
    }
    ToolWindow::showEvent(event);
}

void LogWindow::showNotice(const QString& text)
{
    QString line = text;
    if (line.isEmpty()) {
        line = m_host.logNotice();
    }
    showMessage(m_notice, line);
}

QString LogWindow::selectedText() const
{
    QStringList lines;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, 0) == nullptr || !m_table->item(row, 0)->isSelected()) {
            continue;
        }
        QStringList fields;
        for (int column = 0; column < m_table->columnCount(); ++column) {
            fields << m_table->item(row, column)->text();
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

bool LogWindow::saved(const QString& path, std::string_view bytes, const QString& what)
{
    // Only a plain file, or a new one, is written; a link to a device or a
    // FIFO is refused, never replaced.
    const std::optional<SaveFailure> failure = saveWhole(path, bytes);
    m_ownNotice =
        failure ? QStringLiteral("Не удалось сохранить %1 в файл «%2»: %3.")
                      .arg(what, QDir::toNativeSeparators(path), QString::fromStdString(saveFailureReason(*failure)))
                : QString();
    showNotice(m_ownNotice);
    return !failure;
}

bool LogWindow::saveCsv(const QString& path)
{
    return saved(path, logCsv(m_host.logEntries()), QStringLiteral("журнал"));
}

void LogWindow::chooseCsvFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить журнал"), folder + QStringLiteral("/журнал.csv"),
                                     QStringLiteral("Таблица CSV (*.csv)"));
    if (!path.isEmpty()) {
        saveCsv(path);
    }
}

bool LogWindow::printLabels(QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return savePdf(printer.outputFileName(), printer.pageLayout(), printer.resolution());
    }
    const bool printed = paintLabels(printer, printer.resolution());
    m_ownNotice =
        printed ? QString() : QStringLiteral("Не удалось начать печать на принтере «%1».").arg(printer.printerName());
    showNotice(m_ownNotice);
    return printed;
}

bool LogWindow::savePdf(const QString& path, const QPageLayout& layout, int resolution)
{
    // Drawn in memory first: the PDF writer does not report a failed write,
    // so the file is written by the one safe writer, whose count is checked.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setCreator(QStringLiteral("Quorbel"));
        writer.setTitle(QStringLiteral("Этикетки"));
        if (!paintLabels(writer, resolution)) {
            m_ownNotice = QStringLiteral("Не удалось подготовить этикетки к сохранению в файл «%1».")
                              .arg(QDir::toNativeSeparators(path));
            showNotice(m_ownNotice);
            return false;
        }
    }
    const QByteArray& bytes = pdf.data();
    return saved(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                 QStringLiteral("этикетки"));
}

bool LogWindow::paintLabels(QPagedPaintDevice& printer, int resolution) const
{
    std::vector<LogEntry> chosen;
    const std::vector<LogEntry>& entries = m_host.logEntries();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, 0) != nullptr && m_table->item(row, 0)->isSelected()) {
            chosen.push_back(entries[entries.size() - 1 - static_cast<std::size_t>(row)]);
        }
    }
    if (chosen.empty()) {
        chosen.assign(entries.rbegin(), entries.rend());
    }

    // A sheet of 3 x 8 labels, as the common A4 label sheets have them.
    constexpr int kColumns = 3;
    constexpr int kRows = 8;
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(resolution);
    const QRectF area(0, 0, page.width(), page.height());
    const qreal cellWidth = area.width() / kColumns;
    const qreal cellHeight = area.height() / kRows;
    const qreal margin = cellHeight * 0.08;
    QFont valueFont = font();
    valueFont.setBold(true);
    valueFont.setPixelSize(static_cast<int>(cellHeight * 0.16));
    QFont smallFont = font();
    smallFont.setPixelSize(static_cast<int>(cellHeight * 0.1));

    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const auto onPage = static_cast<int>(i % static_cast<std::size_t>(kColumns * kRows));
        if (i > 0 && onPage == 0) {
            printer.newPage();
        }
        const int column = onPage % kColumns;
        const int row = onPage / kColumns; // whole rows of labels
        const QRectF cell(area.left() + cellWidth * column, area.top() + cellHeight * row, cellWidth, cellHeight);
        const QRectF inner = cell.adjusted(margin, margin, -margin, -margin);
        painter.setPen(QPen(QColor(180, 180, 180), 0));
        painter.drawRect(cell.adjusted(margin / 2, margin / 2, -margin / 2, -margin / 2));
        painter.setPen(Qt::black);
        const LogEntry& entry = chosen[i];
        painter.setFont(valueFont);
        const QRectF valueRect(inner.left(), inner.top(), inner.width(), inner.height() * 0.26);
        painter.drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter, fromStd(entry.answer));
        const std::vector<marking::BandColour>& bands = entry.bands;
        paintBands(painter, QRectF(inner.left(), valueRect.bottom(), inner.width() * 0.8, inner.height() * 0.32),
                   bands);
        painter.setFont(smallFont);
        const QRectF textRect(inner.left(), inner.top() + inner.height() * 0.6, inner.width(), inner.height() * 0.4);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         bandNamesText(bands) + QLatin1Char('\n') + codesLine(entry));
    }
    return true;
}

void LogWindow::choosePrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать этикеток"));
    if (dialog.exec() == QDialog::Accepted) {
        printLabels(printer);
    }
}

void LogWindow::askClear()
{
    if (QMessageBox::question(this, QStringLiteral("Журнал прочтений"), QStringLiteral("Очистить журнал?")) ==
        QMessageBox::Yes) {
        clearLog();
    }
}

void LogWindow::clearLog()
{
    m_ownNotice.clear();
    m_host.clearLog();
    refresh();
}

} // namespace quorbel::ui
