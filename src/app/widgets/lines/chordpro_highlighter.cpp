/*
 * Colours ChordPro source one text block at a time: comment lines are taken whole, and the others
 * are searched for brace and bracket marks. The three formats are shared by all blocks, so
 * applyTheme sets them first and then has every block highlighted again.
 */
#include "chordpro_highlighter.h"

#include "theme/theme.h"

#include <QRegularExpression>

namespace plimsy {

ChordProHighlighter::ChordProHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    m_comment.setFontItalic(true);
}

void ChordProHighlighter::applyTheme(const Theme &theme)
{
    m_directive.setForeground(theme.primary);
    m_directive.setFontWeight(QFont::DemiBold);
    m_chord.setForeground(theme.dark ? theme.primary.lighter(140) : theme.primary.darker(140));
    m_chord.setFontWeight(QFont::Bold);
    m_comment.setForeground(Theme::withOpacity(theme.onSurface, 0.6));
    rehighlight();
}

void ChordProHighlighter::highlightBlock(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Tested on the trimmed text, so an indented "#" counts too, while the format covers the
    // untrimmed line.
    if (trimmed.startsWith(u'#')) {
        setFormat(0, int(text.size()), m_comment);
        return;
    }
    static const QRegularExpression comment(
        QStringLiteral("^\\s*\\{(c|ci|cb|gc|comment|comment_italic|comment_box|guitar_comment|"
                       "highlight)\\s*:"));
    if (comment.match(text).hasMatch()) {
        setFormat(0, int(text.size()), m_comment);
        return;
    }
    // An escaped bracket or brace ("\\[") is text.
    static const QRegularExpression marks(QStringLiteral("(?<!\\\\)(\\{[^}]*\\}?|\\[[^\\]]*\\]?)"));
    // The closing mark is optional, so a half-typed "[Am" is already coloured. In "la [Am]" the
    // match starts at 3 with length 4.
    for (auto it = marks.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        setFormat(int(match.capturedStart()), int(match.capturedLength()),
                  match.captured().startsWith(u'{') ? m_directive : m_chord);
    }
}

} // namespace plimsy
