/*
 * Turns a set list into an ordinary Song whose lines are the printed page, so it can be laid out
 * like any other sheet. Entries are walked in order and paired by position with what was read of
 * their songs. A value given by the entry wins over the song's own, and the set's total closes the
 * sheet when it is above zero.
 */
#include "set_list_sheet.h"

#include <QFileInfo>

namespace plimsy {

QString setDurationText(int seconds)
{
    // For 3725 seconds: 3725 / 3600 is 1 hour, 62 % 60 is 2 minutes and 5 seconds remain, giving
    // "1:02:05".
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    const QString rest = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest);
    return QStringLiteral("%1:%2").arg(minutes).arg(rest);
}

Song setListSheet(const SetList &set, const QList<SetListSong> &songs)
{
    Song sheet;
    sheet.title = set.name.isEmpty() ? QStringLiteral("Set list") : set.name;
    QStringList when;
    for (const QString &part : {set.date, set.venue}) {
        if (!part.isEmpty())
            when.append(part);
    }
    sheet.subtitle = when.join(QStringLiteral(" \u00B7 "));
    for (qsizetype i = 0; i < set.entries.size(); ++i) {
        const SetEntry &entry = set.entries[i];
        // A list shorter than the entries yields an empty SetListSong here, so the title falls
        // back to the file's base name.
        const SetListSong read = songs.value(i);
        const QString title =
            read.title.isEmpty() ? QFileInfo(entry.path).completeBaseName() : read.title;
        QStringList facts;
        if (const auto key = entry.key ? entry.key : read.key)
            facts.append(key->name());
        // An entry's capo of 0 still overrides the song's own, and a capo of 0 is then not
        // printed.
        if (const int capo = entry.capo.value_or(read.capo); capo > 0)
            facts.append(QStringLiteral("capo %1").arg(capo));
        if (entry.durationSeconds)
            facts.append(setDurationText(*entry.durationSeconds));
        QString text = QStringLiteral("%1. %2").arg(i + 1).arg(title);
        if (!facts.isEmpty())
            text += QStringLiteral("  \u2014  ") + facts.join(QStringLiteral(" \u00B7 "));
        sheet.lines.append(LyricLine(text));
        QString note = entry.note;
        if (!read.problem.isEmpty())
            note = note.isEmpty() ? QStringLiteral("(%1)").arg(read.problem)
                                  : QStringLiteral("%1 (%2)").arg(note, read.problem);
        if (!note.isEmpty()) {
            LyricLine noteLine(note);
            noteLine.type = LineType::ItalicComment;
            sheet.lines.append(noteLine);
        }
    }
    if (set.totalSeconds() > 0) {
        LyricLine total(QStringLiteral("Total %1").arg(setDurationText(set.totalSeconds())));
        total.type = LineType::Comment;
        sheet.lines.append(LyricLine());
        sheet.lines.append(total);
    }
    // Large enough to read from the floor; a long set is fitted to its page.
    sheet.layout.lyricsFontSize = 22;
    sheet.layout.lineSpacing = 8;
    sheet.layout.fitPages = 1;
    return sheet;
}

} // namespace plimsy
