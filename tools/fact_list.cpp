#include "tools/fact_list.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace quorbel::ui {

void makeFactLabel(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
}

void setFact(QLabel* label, const QString& caption, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(caption.isEmpty() || text.isEmpty() ? text : caption + QStringLiteral(": ") + text);
    label->setFocusPolicy(text.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

namespace {

// A line of the list: its width is the column's, its height the one its text
// wraps to at that width (heightForWidth). Its own wishes for a width are kept
// to a few characters' worth, so that a change of text does not lay the text
// out again at widths the column never has (QLabel's hints for wrapped text
// lay it out at up to three trial widths and at the narrowest).
class FactLabel final : public QLabel {
public:
    using QLabel::QLabel;

    [[nodiscard]] QSize minimumSizeHint() const override { return hint(10); }
    [[nodiscard]] QSize sizeHint() const override { return hint(40); }

private:
    [[nodiscard]] QSize hint(int characters) const
    {
        const QMargins margins = contentsMargins();
        return {fontMetrics().averageCharWidth() * characters + margins.left() + margins.right(),
                fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
    }
};

} // namespace

FactList::FactList(QWidget* parent, int reserve) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
    QList<FactLine> empty(reserve);
    setLines(empty);
    setLines({});
}

void FactList::setLines(const QList<FactLine>& lines)
{
    while (m_labels.size() < lines.size()) {
        auto* label = new FactLabel(this);
        label->setObjectName(QStringLiteral("fact%1").arg(m_labels.size() + 1));
        makeFactLabel(label);
        m_layout->insertWidget(static_cast<int>(m_labels.size()), label);
        if (!m_labels.isEmpty()) {
            QWidget::setTabOrder(m_labels.last(), label);
        }
        m_labels.append(label);
    }
    m_shown = static_cast<int>(lines.size());
    for (int i = 0; i < m_labels.size(); ++i) {
        QLabel* label = m_labels[i];
        if (i < m_shown) {
            const FactLine& line = lines[i];
            setFact(label, {}, line.text);
            QFont font = label->font();
            font.setBold(line.bold);
            label->setFont(font);
        } else {
            setFact(label, {}, {});
        }
        label->setVisible(i < m_shown);
    }
}

QString FactList::text() const
{
    QStringList texts;
    for (const QLabel* label : labels()) {
        texts << label->text();
    }
    return texts.join(QLatin1Char('\n'));
}

QList<QLabel*> FactList::labels() const
{
    return m_labels.mid(0, m_shown);
}

QString selectionOr(const QWidget* window, const QString& everything)
{
    const QWidget* focus = window->focusWidget();
    QString selected;
    if (const auto* label = qobject_cast<const QLabel*>(focus)) {
        selected = label->selectedText();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(focus)) {
        selected = edit->selectedText();
    }
    return selected.isEmpty() ? everything : selected;
}

namespace {

class CopyKey final : public QObject {
public:
    CopyKey(QWidget* window, std::function<QString()> everything)
        : QObject(window), m_window(window), m_everything(std::move(everything))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            if (type == QEvent::KeyPress) {
                QApplication::clipboard()->setText(selectionOr(m_window, m_everything()));
            }
            event->accept();
            return true;
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<QString()> m_everything;
};

} // namespace

void copyOnCtrlC(QWidget* window, std::function<QString()> everything)
{
    // Before the focused control's own Ctrl+C, which copies nothing without a selection.
    qApp->installEventFilter(new CopyKey(window, std::move(everything)));
}

} // namespace quorbel::ui
