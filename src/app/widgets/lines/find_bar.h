#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace plimsy {

class FindReplace;
struct Theme;

// The bar above the line list for finding (Ctrl+F) and replacing (Ctrl+H)
// in lyrics and chord symbols: the pattern, "2 of 5", previous and next,
// the Match case ("Aa") and Whole words switches, and on its second row the replacement with
// Replace and Replace All. Enter finds the next match, Shift+Enter the one
// before; Escape closes the bar and gives the keyboard back to the lines.
class FindBar : public QFrame
{
    Q_OBJECT

public:
    FindBar(FindReplace &find, QWidget *parent);

    // Shows the bar with the pattern field focused and selected; with
    // `replacing`, the replace row too.
    void open(bool replacing);
    void close();
    QLineEdit *patternField() const { return m_pattern; }
    QLineEdit *replacementField() const { return m_replacement; }
    QLabel *countLabel() const { return m_count; }
    // Where a search with no current match begins (the list's current line).
    void setStartLine(int line) { m_startLine = line; }
    void applyTheme(const Theme &theme);
    // Its keyboard stops in order, for the window's Tab chain (skipped while
    // hidden).
    QList<QWidget *> tabStops() const;

signals:
    // The bar closed: the keyboard goes back to the lines.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCount();
    void updateOptions();

    FindReplace &m_find;
    QLineEdit *m_pattern;
    QLabel *m_count;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_matchCase;
    QToolButton *m_wholeWords;
    QToolButton *m_close;
    QWidget *m_replaceRow;
    QLineEdit *m_replacement;
    QToolButton *m_replace;
    QToolButton *m_replaceAll;
    int m_startLine = 0;
};

} // namespace plimsy
