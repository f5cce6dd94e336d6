#pragma once
// A whole reading without the mouse. Tab and Shift+Tab go through Combo1, the
// swatches of the open row (the one whose heading is bold) and `clear`; the
// arrows move between swatches; Enter or Space picks the focused swatch through
// the handler a click runs; a digit picks by its value in rows 1 to 4, wherever
// Enter would pick. After a pick the focus moves once: to the next open row, or
// to the answer when the reading is complete, which is then in the chain after
// `clear`. Which row is open is read from the window, as the reading itself
// leaves it.

#include "ui/qt_view.h"

#include <QObject>

#include <map>
#include <utility>
#include <vector>

class QKeyEvent;

namespace quorbel::ui {

class KeyboardNavigation final : public QObject {
    Q_OBJECT

public:
    // Puts the keyboard focus on Combo1 and follows the window from then on.
    KeyboardNavigation(const Form1Controls& controls, QObject* parent);

    // The row whose heading is bold and that offers a swatch; 0 when none.
    [[nodiscard]] int openRow() const;
    // The focus on the open row's first swatch, when a row is open.
    void focusOpenRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Place {
        int row;
        int index;
        int column;
    };

    [[nodiscard]] ClickLabel* at(int row, int column) const;
    // Enabled and shown: what the mouse could click.
    [[nodiscard]] static bool offered(const ClickLabel* swatch);
    // The offered swatches of a row, left to right.
    [[nodiscard]] std::vector<ClickLabel*> offeredInRow(int row) const;
    void updateFocusPolicies();
    bool keyPress(ClickLabel* swatch, const QKeyEvent* event);
    void moveAlongRow(ClickLabel* swatch, int step);
    void moveAcrossRows(ClickLabel* swatch, int step);
    void pickByDigit(ClickLabel* swatch, int digit);
    void pick(ClickLabel* swatch);
    void focusAfterPick();

    Form1Controls m_controls;
    QWidget* m_clear = nullptr;
    std::map<ClickLabel*, Place> m_places;
    std::map<std::pair<int, int>, ClickLabel*> m_byColumn; // (row, column)
    ClickLabel* m_holding = nullptr;                       // the focused swatch, while a pick runs
    bool m_keyPick = false;
    bool m_focusInRows = false;
};

} // namespace quorbel::ui
