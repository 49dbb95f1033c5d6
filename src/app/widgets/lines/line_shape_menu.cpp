/*
 * Builds the menu that changes the shape of one line of the song. Check marks are read from the
 * document once, while the menu is built. Each action, when triggered, copies the line as it then
 * stands, changes one field and hands the copy to changeLines at the same index, so the line's
 * other fields go back as they were.
 */
#include "line_shape_menu.h"

#include "song_document.h"

namespace plimsy {

// The index must name an existing line: addKinds() reads that line at once, with no range check.
LineShapeMenu::LineShapeMenu(SongDocument &document, int lineIndex, QWidget *parent)
    : QMenu(parent), m_document(document), m_line(lineIndex)
{
    setObjectName(QStringLiteral("lineShapeMenu"));
    addKinds();
    const LyricLine &line = m_document.song().lines[m_line];
    QAction *end = addAction(QStringLiteral("End Section Here"));
    end->setCheckable(true);
    end->setChecked(line.sectionEnd);
    // Qt flips a checkable action before it emits triggered, so `on` is already the new state: an
    // unticked entry arrives as true. setChecked() does not emit triggered, so building the menu
    // edits nothing.
    connect(end, &QAction::triggered, this, [this](bool on) {
        LyricLine changed = m_document.song().lines[m_line];
        changed.sectionEnd = on;
        m_document.changeLines({changed}, {m_line});
    });
    addSeparator();
    addTypes();
    addSeparator();
    QAction *page = addAction(QStringLiteral("New Page Here"));
    page->setCheckable(true);
    page->setChecked(line.pageBreak);
    connect(page, &QAction::triggered, this, [this](bool on) {
        LyricLine changed = m_document.song().lines[m_line];
        changed.pageBreak = on;
        m_document.changeLines({changed}, {m_line});
    });
}

void LineShapeMenu::addKinds()
{
    QMenu *kinds = addMenu(QStringLiteral("Start Section"));
    const LyricLine &line = m_document.song().lines[m_line];
    for (SectionKind kind : {SectionKind::Verse, SectionKind::Chorus, SectionKind::Bridge,
                             SectionKind::PreChorus, SectionKind::Intro, SectionKind::Outro,
                             SectionKind::Instrumental, SectionKind::Tab, SectionKind::Grid}) {
        QAction *action = kinds->addAction(sectionKindTitle(kind));
        action->setCheckable(true);
        // The optional is tested before its kind is read; a line that starts no section leaves
        // every kind unticked.
        action->setChecked(line.sectionStart && line.sectionStart->kind == kind);
        connect(action, &QAction::triggered, this, [this, kind] {
            LyricLine changed = m_document.song().lines[m_line];
            // The label stays when only the kind changes.
            const QString label = changed.sectionStart ? changed.sectionStart->label : QString();
            // Replaces the whole SectionStart, which is why the label is read out first.
            changed.sectionStart = SectionStart{kind, label};
            m_document.changeLines({changed}, {m_line});
        });
    }
    if (line.sectionStart) {
        kinds->addSeparator();
        connect(kinds->addAction(QStringLiteral("No Section Starts Here")), &QAction::triggered,
                this, [this] {
                    LyricLine changed = m_document.song().lines[m_line];
                    // Clears the kind and the label together.
                    changed.sectionStart.reset();
                    m_document.changeLines({changed}, {m_line});
                });
    }
}

void LineShapeMenu::addTypes()
{
    const LyricLine &line = m_document.song().lines[m_line];
    const std::pair<LineType, const char *> types[] = {
        {LineType::Lyric, "Lyrics"},
        {LineType::Comment, "Comment"},
        {LineType::ItalicComment, "Italic Comment"},
        {LineType::BoxedComment, "Boxed Comment"},
        {LineType::ChorusRecall, "Chorus Again"},
    };
    for (const auto &[type, text] : types) {
        QAction *action = addAction(QString::fromLatin1(text));
        action->setCheckable(true);
        action->setChecked(line.type == type);
        // The init-capture copies the value, because a structured binding cannot be captured by
        // name before C++20 and the loop is over when the action fires.
        connect(action, &QAction::triggered, this, [this, type = type] {
            LyricLine changed = m_document.song().lines[m_line];
            changed.type = type;
            m_document.changeLines({changed}, {m_line});
        });
    }
}

} // namespace plimsy
