#include "ui/accessibility.h"

#include "ui/click_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace quorbel::ui {

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A swatch is a button to a screen reader: pressing it picks the colour.
class SwatchAccessible final : public QAccessibleWidget {
public:
    explicit SwatchAccessible(ClickLabel* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    [[nodiscard]] QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction()) {
            static_cast<ClickLabel*>(widget())->click();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }
};

QAccessibleInterface* swatchFactory(const QString& /*className*/, QObject* object)
{
    if (auto* swatch = qobject_cast<ClickLabel*>(object)) {
        return new SwatchAccessible(swatch);
    }
    return nullptr;
}

void installSwatchFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(swatchFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

QString multiplierText(int exponent)
{
    QString number;
    if (exponent >= 0) {
        number = "1" + QString(exponent, '0');
    } else {
        number = "0," + QString(-exponent - 1, '0') + "1";
    }
    return "множитель " + number;
}

QString swatchMeaning(int row, int index, Row5Layout layout)
{
    if (row <= 3) {
        return QString::number(index);
    }
    if (row == 4) {
        const auto exponent = exponentOf(index);
        return exponent ? multiplierText(*exponent) : QString();
    }
    if (layout == Row5Layout::Tcr && row5Visible(Row5Layout::Tcr, index)) {
        // Grey is offered in the TCR layout without a coefficient of its own.
        const auto tcr = tcrText(index);
        return tcr ? toQString(*tcr) : QStringLiteral("TKC не указан");
    }
    if (const auto tolerance = toleranceText(index)) {
        return toQString(*tolerance);
    }
    const auto tcr = tcrText(index);
    return tcr ? toQString(*tcr) : QString();
}

QString swatchAccessibleName(int row, int index, Row5Layout layout)
{
    const auto id = colourAt(row, index);
    if (!id) {
        return {};
    }
    return toQString(colour(*id).name) + ", " + swatchMeaning(row, index, layout);
}

Row5Layout shownRow5Layout(const Form1Controls& controls)
{
    for (const int index : kTcrOnlyIndices) {
        const auto it = controls.swatches.find({5, index});
        if (it != controls.swatches.end() && !it->second->isHidden()) {
            return Row5Layout::Tcr;
        }
    }
    return Row5Layout::Tolerance;
}

QString Accessibility::unpickedSlotName(int slot)
{
    return QString("Полоса %1, не выбрана").arg(slot);
}

Accessibility::Accessibility(const Form1Controls& controls, QtView& view, QObject* parent)
    : QObject(parent), m_controls(controls)
{
    installSwatchFactory();
    for (int row = 1; row <= kRowCount; ++row) {
        nameRow(row);
    }
    for (const auto& [place, label] : m_controls.swatches) {
        ClickLabel* swatch = label; // a plain variable, for the lambda to capture
        if (place.first == 5) {
            swatch->installEventFilter(this);
        }
        connect(swatch, &ClickLabel::aboutToClick, this, [this, swatch] { m_pick = swatch->accessibleName(); });
        connect(swatch, &ClickLabel::picked, this, [this] { m_pick.reset(); });
    }
    for (int slot = 1; slot <= 6; ++slot) {
        m_controls.bandSlots.at(static_cast<std::size_t>(slot - 1))->setAccessibleName(unpickedSlotName(slot));
    }
    for (QLabel* line : {m_controls.otvt, m_controls.warning}) {
        m_announced[line] = line->text();
    }
    view.setChangeObserver([this](QWidget* widget) { changed(widget); });
}

void Accessibility::nameRow(int row)
{
    const Row5Layout layout = shownRow5Layout(m_controls);
    for (int index = 0; index <= kMaxIndex; ++index) {
        const auto it = m_controls.swatches.find({row, index});
        if (it == m_controls.swatches.end()) {
            continue;
        }
        const QString name = swatchAccessibleName(row, index, layout);
        if (it->second->accessibleName() != name) {
            it->second->setAccessibleName(name);
        }
    }
}

bool Accessibility::eventFilter(QObject* watched, QEvent* event)
{
    // Row 5 switches layout by showing and hiding swatches.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        nameRow(5);
    }
    return QObject::eventFilter(watched, event);
}

void Accessibility::changed(QWidget* widget)
{
    for (int slot = 1; slot <= 6; ++slot) {
        QLabel* label = m_controls.bandSlots.at(static_cast<std::size_t>(slot - 1));
        if (widget == label) {
            // A slot painted by a pick shows that pick's band; any other
            // repaint is a new reading.
            label->setAccessibleName(m_pick ? QString("Полоса %1, %2").arg(slot).arg(*m_pick) : unpickedSlotName(slot));
            return;
        }
    }
    if ((widget == m_controls.otvt || widget == m_controls.warning) && !m_announcePending) {
        // Once the handler is done: the answer line is set twice in one pick.
        m_announcePending = true;
        QTimer::singleShot(0, this, &Accessibility::announce);
    }
}

void Accessibility::announce()
{
    m_announcePending = false;
    for (auto& [line, announced] : m_announced) {
        const QString text = line->text();
        if (text == announced) {
            continue;
        }
        announced = text;
        if (text.trimmed().isEmpty()) {
            continue; // a cleared line has nothing to say
        }
        QAccessibleEvent alert(line, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace quorbel::ui
