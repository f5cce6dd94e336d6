#pragma once
// The menu bar's letters for the keyboard: Alt with a menu's underlined
// letter opens it, F10 opens the first menu, a letter in an open menu picks
// its item. The letters are underlined only while they can be used: while
// Alt is held and while a menu is worked from the keyboard, so the captions
// look as they always did to the mouse.

#include <QProxyStyle>

class QMenuBar;

namespace quorbel::ui {

class MenuCues : public QProxyStyle {
    Q_OBJECT

public:
    // Takes over the underlining of `bar` and of the menus it holds now.
    explicit MenuCues(QMenuBar* bar);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    [[nodiscard]] bool shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(bool shown);
    [[nodiscard]] bool workedByKeys() const;

    QMenuBar* m_bar;
    bool m_shown = false;
};

} // namespace quorbel::ui
