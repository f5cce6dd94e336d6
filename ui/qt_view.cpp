/*
 * Carries each call of the reading logic straight to a Qt widget and hands widget state back as
 * plain values. Text crosses as UTF-8 and colours as three bytes, converted by the small helpers
 * at the top. Swatches are looked up by row and index and may be missing, which the caller learns
 * from the result; the other controls are used unchecked, so their pointers must be set before the
 * first call that needs them. The controls are held by reference and must outlive the view.
 */
#include "ui/qt_view.h"

#include "ui/click_label.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>

#include <cmath>

namespace quorbel::ui {

namespace {

QString toQString(std::string_view text)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QColor toQColor(reading::Rgb colour)
{
    return {colour.r, colour.g, colour.b};
}

reading::Rgb toRgb(const QColor& colour)
{
    // QColor gives each channel as 0 to 255, so the casts lose nothing; alpha is dropped.
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void setBackColor(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child widget shows its parent through and the Window colour is not painted.
    widget->setAutoFillBackground(true);
}

void setForeColor(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // The Disabled group is left alone, so a disabled widget keeps its own text colour.
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

ClickLabel* QtView::swatch(int row, int index) const
{
    // With operator[] an unknown pair would add a null entry to the shared map, even from this
    // const method, as m_controls is a reference.
    const auto it = m_controls.swatches.find({row, index});
    return it == m_controls.swatches.end() ? nullptr : it->second;
}

void QtView::changed(QWidget* widget) const
{
    // Calling an empty std::function throws, so having no observer must be checked for.
    if (m_changeObserver) {
        m_changeObserver(widget);
    }
}

bool QtView::setSwatchEnabled(int row, int index, bool enabled)
{
    ClickLabel* label = swatch(row, index);
    if (label == nullptr) {
        return false;
    }
    label->setEnabled(enabled);
    return true;
}

bool QtView::setSwatchVisible(int row, int index, bool visible)
{
    ClickLabel* label = swatch(row, index);
    if (label == nullptr) {
        return false;
    }
    label->setVisible(visible);
    return true;
}

bool QtView::setSwatchCaption(int row, int index, std::string_view caption)
{
    ClickLabel* label = swatch(row, index);
    if (label == nullptr) {
        return false;
    }
    label->setText(toQString(caption));
    return true;
}

std::optional<reading::Rgb> QtView::swatchBackColor(int row, int index) const
{
    const ClickLabel* label = swatch(row, index);
    if (label == nullptr) {
        return std::nullopt;
    }
    return toRgb(label->backColor());
}

void QtView::setSlotBackColor(int slot, reading::Rgb colour)
{
    // Slots count from 1 and the array from 0: slot 6 is element 5. Slot 0 or 7 makes at() throw
    // std::out_of_range.
    QLabel* label = m_controls.bandSlots.at(static_cast<std::size_t>(slot - 1));
    setBackColor(label, toQColor(colour));
    // Called last, so that an observer reading the label finds the new colour.
    changed(label);
}

void QtView::setSlotCaption(int slot, std::string_view caption)
{
    m_controls.bandSlots.at(static_cast<std::size_t>(slot - 1))->setText(toQString(caption));
}

void QtView::setHeadingBold(int row, bool bold)
{
    QLabel* heading = m_controls.headings.at(static_cast<std::size_t>(row - 1));
    // A changed copy of the current font keeps the heading's family and size.
    QFont font = heading->font();
    font.setBold(bold);
    heading->setFont(font);
}

void QtView::setHeadingCaption(int row, std::string_view caption)
{
    m_controls.headings.at(static_cast<std::size_t>(row - 1))->setText(toQString(caption));
}

// Every value other than pol1 selects the second line.
void QtView::setStrikeVisible(reading::StrikeLine line, bool visible)
{
    (line == reading::StrikeLine::pol1 ? m_controls.pol1 : m_controls.pol2)->setVisible(visible);
}

void QtView::setLabnomVisible(bool visible)
{
    m_controls.labnom->setVisible(visible);
}

void QtView::setOtvtCaption(std::string_view caption)
{
    m_controls.otvt->setText(toQString(caption));
    changed(m_controls.otvt);
}

std::string QtView::otvtCaption() const
{
    return m_controls.otvt->text().toStdString();
}

void QtView::setWarningCaption(std::string_view caption)
{
    m_controls.warning->setText(toQString(caption));
    changed(m_controls.warning);
}

void QtView::setWarningColor(reading::Rgb colour)
{
    setForeColor(m_controls.warning, toQColor(colour));
}

void QtView::setTksCaption(std::string_view caption)
{
    m_controls.tks->setText(toQString(caption));
}

std::string QtView::tksCaption() const
{
    return m_controls.tks->text().toStdString();
}

std::string QtView::combo1Text() const
{
    return m_controls.combo1->currentText().toStdString();
}

void QtView::setCombo1Enabled(bool enabled)
{
    m_controls.combo1->setEnabled(enabled);
}

bool QtView::optionValue(int option) const
{
    // Without a source each option reads as not selected.
    return m_optionSource && m_optionSource(option);
}

void QtView::beep()
{
    QApplication::beep();
}

void QtView::setClipboardText(std::string_view text)
{
    QGuiApplication::clipboard()->setText(toQString(text), QClipboard::Clipboard);
}

double QtView::clientWidth() const
{
    return m_controls.client->width();
}

double QtView::labnomWidth() const
{
    return m_controls.labnom->width();
}

void QtView::setLabnomLeft(float left)
{
    // The exact value is kept for labnomLeft(), while the widget takes whole pixels: 100.5 is
    // stored as is and moves the label to 101.
    m_labnomLeft = left;
    m_controls.labnom->move(static_cast<int>(std::lround(left)), m_controls.labnom->y());
}

void QtView::setOtvtLeft(float left)
{
    m_otvtLeft = left;
    m_controls.otvt->move(static_cast<int>(std::lround(left)), m_controls.otvt->y());
}

} // namespace quorbel::ui
