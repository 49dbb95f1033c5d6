#pragma once

#include <QString>
#include <QStringList>

namespace plimsy {

// One filter of a file dialog: a label and the extensions it shows.
struct FileTypeGroup
{
    QString label;
    QStringList extensions;

    static FileTypeGroup songFiles()
    {
        return {QStringLiteral("Plimsy Chord Maker"), {"plx", "json"}};
    }
    static FileTypeGroup textFiles() { return {QStringLiteral("Text file"), {"txt"}}; }
    // What Open takes: song files, ChordPro files and chord charts.
    static FileTypeGroup openableFiles()
    {
        return {QStringLiteral("Songs"),
                {"plx", "json", "cho", "chopro", "chordpro", "pro", "crd", "txt"}};
    }
    static FileTypeGroup chordProFiles()
    {
        return {QStringLiteral("ChordPro"), {"cho", "chopro", "chordpro", "pro"}};
    }
    static FileTypeGroup chordChartFiles() { return {QStringLiteral("Chord chart"), {"txt"}}; }
    static FileTypeGroup pdfFiles() { return {QStringLiteral("PDF document"), {"pdf"}}; }
    static FileTypeGroup setFiles() { return {QStringLiteral("Set list"), {"plxset"}}; }

    // "Plimsy Chord Maker (*.plx *.json)", as Qt's file dialogs take it.
    QString dialogFilter() const
    {
        QStringList patterns;
        for (const QString &extension : extensions)
            patterns.append(QStringLiteral("*.") + extension);
        return QStringLiteral("%1 (%2)").arg(label, patterns.join(u' '));
    }
};

} // namespace plimsy
