/*
 * Shows the song as editable ChordPro text and keeps the editor and the ChordProText in step.
 * Typing goes to ChordProText::edit(); a rebuilt text comes back through showText(), and new
 * problems fill the label and the underlines. m_settingText marks the changes made by the pane
 * itself, so they are not sent back as typing. The text is active only while the pane is shown.
 */
#include "song_text_pane.h"

#include "chordpro_highlighter.h"
#include "chordpro_text.h"
#include "theme/theme.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace plimsy {

SongTextPane::SongTextPane(ChordProText &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setObjectName(QStringLiteral("songTextPane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("songText"));
    m_editor->setAccessibleName(QStringLiteral("Song as ChordPro"));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setTabChangesFocus(true);
    column->addWidget(m_editor, 1);
    m_problems = new QLabel(this);
    m_problems->setObjectName(QStringLiteral("songTextProblems"));
    m_problems->setWordWrap(true);
    m_problems->hide();
    column->addWidget(m_problems);
    m_highlighter = new ChordProHighlighter(m_editor->document());

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingText)
            m_text.edit(m_editor->toPlainText());
    });
    connect(&m_text, &ChordProText::textRebuilt, this, &SongTextPane::showText);
    connect(&m_text, &ChordProText::problemsChanged, this, [this] {
        m_problems->setText(m_text.problems());
        m_problems->setVisible(!m_text.problems().isEmpty());
        markErrors();
    });
}

// The colour is stored inside each mark, so the marks are made again after it changes.
void SongTextPane::applyTheme(const Theme &theme)
{
    m_highlighter->applyTheme(theme);
    m_errorColour = theme.error;
    markErrors();
}

void SongTextPane::markErrors()
{
    // Each slip underlined from its unclosed brace or bracket to the end of
    // its line; the reason is said under the text.
    QList<QTextEdit::ExtraSelection> marks;
    for (const ChordProSyntaxError &error : m_text.errors()) {
        // An error may name a line the editor does not have; it gets no mark.
        const QTextBlock block = m_editor->document()->findBlockByNumber(error.line);
        if (!block.isValid())
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        // A block's length counts its closing separator, so length - 1 is the end of its text. In
        // a block at position 20 with ten characters, column 4 marks 24 to 30, and a column of 15
        // is held at 30.
        mark.cursor.setPosition(block.position() + std::min(error.column, block.length() - 1));
        mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(m_errorColour);
        marks.append(mark);
    }
    // Replaces the earlier marks as a whole, so an empty list clears them.
    m_editor->setExtraSelections(marks);
}

void SongTextPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Activated before showText() reads the text; if this already brought a rebuilt text in, the
    // second call finds it equal and returns.
    m_text.setActive(true);
    showText();
}

void SongTextPane::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_text.setActive(false);
}

void SongTextPane::showText()
{
    // Setting the same text again would still reset the cursor and the undo history.
    if (m_editor->toPlainText() == m_text.text())
        return;
    // The cursor stays on its line and column, the view where it was.
    const QTextCursor before = m_editor->textCursor();
    const int line = before.blockNumber();
    const int column = before.positionInBlock();
    const int scrolled = m_editor->verticalScrollBar()->value();
    // setPlainText() emits textChanged before it returns, so the flag has to be up around just
    // this call.
    m_settingText = true;
    m_editor->setPlainText(m_text.text());
    m_settingText = false;
    QTextCursor cursor(m_editor->document()->findBlockByNumber(
        std::min(line, m_editor->document()->blockCount() - 1)));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::min(column, cursor.block().length() - 1));
    m_editor->setTextCursor(cursor);
    // Comes last, because setting the cursor can scroll the view to it.
    m_editor->verticalScrollBar()->setValue(scrolled);
}

} // namespace plimsy
