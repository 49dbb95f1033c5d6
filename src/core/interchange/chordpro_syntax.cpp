/*
 * Scans the lines once and gathers at most one slip for each, stopping when the limit is reached.
 * A line that opens with a brace is checked only for its closing brace, and its name can switch
 * the tab state carried on to later lines. Other lines outside a tab block have their square
 * brackets paired from left to right.
 */
#include "chordpro_syntax.h"

namespace plimsy {

namespace {

// The directive's name, lower case ("start_of_tab" of "{start_of_tab: Riff}").
QString directiveName(QStringView directive)
{
    qsizetype end = directive.indexOf(u':');
    if (end < 0)
        end = directive.indexOf(u'}');
    return directive.sliced(1, std::max<qsizetype>(end - 1, 0)).trimmed().toString().toLower();
}

} // namespace

QList<ChordProSyntaxError> chordProSyntaxErrors(const QStringList &lines, int limit)
{
    QList<ChordProSyntaxError> errors;
    bool inTab = false;
    for (int number = 0; number < lines.size() && errors.size() < limit; ++number) {
        const QString &line = lines[number];
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.startsWith(u'#'))
            continue;
        const int indent = int(trimmed.data() - line.constData());
        // Directives come before the tab test, so the one that ends a block is still seen inside
        // it.
        if (trimmed.startsWith(u'{')) {
            if (!trimmed.contains(u'}')) {
                errors.append(
                    {number, indent, QStringLiteral("a directive without its closing brace")});
                continue;
            }
            const QString name = directiveName(trimmed);
            if (name == u"sot" || name == u"start_of_tab")
                inTab = true;
            else if (name == u"eot" || name == u"end_of_tab")
                inTab = false;
            continue;
        }
        if (inTab)
            continue;
        // Chords do not nest: a second "[" before the "]" means the first
        // was left open.
        qsizetype open = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'[') {
                // Stopping here keeps the first bracket's position for the report after the loop:
                // "[G [C]" gives column 0.
                if (open >= 0)
                    break;
                open = i;
            } else if (line[i] == u']') {
                if (open < 0) {
                    errors.append(
                        {number, int(i), QStringLiteral("a closing bracket without its chord")});
                    // No bracket is open at this point, so the check after the loop adds no second
                    // error.
                    break;
                }
                open = -1;
            }
        }
        if (open >= 0)
            errors.append(
                {number, int(open), QStringLiteral("a chord without its closing bracket")});
    }
    return errors;
}

} // namespace plimsy
