#pragma once
// A column of facts, one line each, that the Tab key reaches: each a read-only,
// wrapped, selectable label whose accessible name is its whole text, so that a
// screen reader says the fact when it takes the focus. Labels are kept and
// reused as the facts change, so that the focus stays where it was.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace quorbel::ui {

struct FactLine {
    QString text;
    bool bold = false;
};

class FactList final : public QWidget {
    Q_OBJECT

public:
    // `reserve` lines are made at once, in the Tab order where the list stands.
    FactList(QWidget* parent, int reserve);

    void setLines(const QList<FactLine>& lines);
    void clear() { setLines({}); }
    // The lines shown, one to a line of text.
    [[nodiscard]] QString text() const;
    // The labels that show the lines, in order.
    [[nodiscard]] QList<QLabel*> labels() const;
    // Every label made, shown or not, for a window's Tab order.
    [[nodiscard]] const QList<QLabel*>& allLabels() const { return m_labels; }

private:
    QVBoxLayout* m_layout;
    QList<QLabel*> m_labels;
    int m_shown = 0;
};

// A label that Tab reaches and a screen reader says: `caption` and its text.
void makeFactLabel(QLabel* label);
// Sets a fact label's text and accessible name ("Код RKM: 4K7J" for caption
// "Код RKM"); an empty text leaves it out of the Tab chain.
void setFact(QLabel* label, const QString& caption, const QString& text);

// What Ctrl+C and a window's «Копировать» copy: the text selected in the
// focused control if there is any, else `everything`.
[[nodiscard]] QString selectionOr(const QWidget* window, const QString& everything);
// Ctrl+C anywhere in `window` copies selectionOr(window, everything()).
void copyOnCtrlC(QWidget* window, std::function<QString()> everything);

} // namespace quorbel::ui
