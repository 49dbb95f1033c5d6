#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace plimsy {

class ChordProHighlighter;
class ChordProText;
struct Theme;

// The song as ChordPro beside the cards (View > Song as ChordPro, Ctrl+E):
// typed in, it changes the song after a pause; the song changed elsewhere
// shows here with the cursor where it was. What the reader left out of the
// text is said under it; a slip that keeps the text from the song (a chord
// or directive left open) is underlined, its reason said there too.
class SongTextPane : public QWidget
{
    Q_OBJECT

public:
    SongTextPane(ChordProText &text, QWidget *parent);

    QPlainTextEdit *editor() const { return m_editor; }
    QLabel *problems() const { return m_problems; }
    void applyTheme(const Theme &theme);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showText();
    void markErrors();

    ChordProText &m_text;
    QPlainTextEdit *m_editor;
    QLabel *m_problems;
    ChordProHighlighter *m_highlighter;
    bool m_settingText = false;
    QColor m_errorColour = Qt::red;
};

} // namespace plimsy
