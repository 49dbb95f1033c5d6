/*
 * Builds two rows of controls, one for the part and one for the chord style and typeface, and ties
 * them to the document. A click or menu choice only calls a setter on the document; the document's
 * signals then run refresh(), which sets the marks and button texts from the stored values.
 * Changes made elsewhere, such as opening another song, therefore reach the controls by the same
 * path.
 */
#include "sheet_look_controls.h"

#include "song_document.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace plimsy {

namespace {

// The object name is shared by several labels, so it serves to select a style, not to find one
// widget.
QLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("layoutLabel"));
    return label;
}

QPushButton *choiceButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("presetButton"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QHBoxLayout *rowLayout(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 0, 2);
    layout->setSpacing(4);
    return layout;
}

// Indexed by the integer value of SheetTypeface, as are the menu's actions. The order here must
// match the enum, or a choice would set a different face from the one it names.
const char *const faceLabels[] = {"Mono", "Sans", "Serif"};

} // namespace

// The rows become children of the panel, not of this object, and the panel still has to place
// them. Both must be built before refresh(), which uses their buttons and menus unchecked.
SheetLookControls::SheetLookControls(SongDocument &document, QWidget *panel)
    : QObject(panel), m_document(document)
{
    buildPartRow(panel);
    buildStyleRow(panel);
    connect(&m_document, &SongDocument::sheetPartChanged, this, &SheetLookControls::refresh);
    connect(&m_document, &SongDocument::layoutValuesChanged, this, &SheetLookControls::refresh);
    connect(&m_document, &SongDocument::songReplaced, this, &SheetLookControls::refresh);
    refresh();
}

void SheetLookControls::buildPartRow(QWidget *panel)
{
    m_partRow = new QWidget(panel);
    QHBoxLayout *layout = rowLayout(m_partRow);
    layout->addWidget(rowLabel(QStringLiteral("Part"), m_partRow));
    layout->addSpacing(4);
    m_part = choiceButton(QString(), m_partRow);
    m_part->setAccessibleName(QStringLiteral("Part"));
    m_part->setToolTip(QStringLiteral("Whose part the sheet shows: the words for singers, a chart "
                                      "for the rhythm section, a horn's key, a capo, the keys"));
    m_partMenu = new QMenu(m_part);
    // One group spans the main menu and the capo submenu, so choosing a part in one unchecks the
    // part in the other.
    auto *parts = new QActionGroup(m_partMenu);
    // The submenu is made when the first capo part comes up, so it sits at that part's place in
    // the offered order. Without capo parts there is no submenu.
    QMenu *capos = nullptr;
    for (const SheetPart &part : SheetPart::offered()) {
        QMenu *into = m_partMenu;
        if (part.kind == SheetPart::Kind::Capo) {
            if (!capos)
                capos = m_partMenu->addMenu(QStringLiteral("Guitar with a Capo"));
            into = capos;
        }
        QAction *action = into->addAction(part.label());
        action->setCheckable(true);
        // refresh() finds the current part by this name, so names must differ between parts even
        // where labels might not.
        action->setData(part.name());
        parts->addAction(action);
        // The part is captured by value because the loop's list is gone by the time the action
        // fires. triggered, unlike toggled, does not fire on setChecked(), so refresh() cannot
        // write back to the document.
        connect(action, &QAction::triggered, this, [this, part] { m_document.setSheetPart(part); });
        if (part.kind == SheetPart::Kind::Full)
            m_partMenu->addSeparator();
    }
    m_part->setMenu(m_partMenu);
    layout->addWidget(m_part);
    layout->addStretch();
}

void SheetLookControls::buildStyleRow(QWidget *panel)
{
    m_styleRow = new QWidget(panel);
    QHBoxLayout *layout = rowLayout(m_styleRow);
    layout->addWidget(rowLabel(QStringLiteral("Style"), m_styleRow));
    layout->addSpacing(4);
    // The position is cast to ChordStyle on a click and compared with it in refresh(), so 0 must
    // remain the boxed style and 1 the plain one.
    const QString names[] = {QStringLiteral("Chips"), QStringLiteral("Plain")};
    const QString tips[] = {QStringLiteral("Chords in light boxes"),
                            QStringLiteral("Chords as bold text without boxes, for black-and-white "
                                           "printers and fewer pages")};
    for (int i = 0; i < 2; ++i) {
        m_styles[i] = choiceButton(names[i], m_styleRow);
        m_styles[i]->setToolTip(tips[i]);
        layout->addWidget(m_styles[i]);
        connect(m_styles[i], &QPushButton::clicked, this,
                [this, i] { m_document.setChordStyle(ChordStyle(i)); });
    }
    layout->addSpacing(10);
    layout->addWidget(rowLabel(QStringLiteral("Font"), m_styleRow));
    layout->addSpacing(4);
    // Left without text here; refresh() fills in the current face.
    m_face = choiceButton(QString(), m_styleRow);
    m_face->setAccessibleName(QStringLiteral("Font"));
    m_face->setToolTip(QStringLiteral("The face of the words and chords"));
    m_faceMenu = new QMenu(m_face);
    auto *faces = new QActionGroup(m_faceMenu);
    for (int i = 0; i < 3; ++i) {
        QAction *action = m_faceMenu->addAction(QString::fromLatin1(faceLabels[i]));
        action->setCheckable(true);
        faces->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, i] { m_document.setTypeface(SheetTypeface(i)); });
    }
    m_face->setMenu(m_faceMenu);
    layout->addWidget(m_face);
    layout->addStretch();
}

// Follows the rows from left to right, the part row first. A control added to a row needs its
// place here too.
QList<QWidget *> SheetLookControls::tabStops() const
{
    return {m_part, m_styles[0], m_styles[1], m_face};
}

void SheetLookControls::refresh()
{
    const SheetPart &part = m_document.sheetPart();
    // A lambda cannot call itself by name, so it receives itself as an argument. It descends into
    // submenus to reach the capo parts and skips separators, which are not checkable.
    const auto check = [&](QMenu *menu, const auto &self) -> void {
        for (QAction *action : menu->actions()) {
            if (action->menu())
                self(action->menu(), self);
            else if (action->isCheckable())
                action->setChecked(action->data().toString() == part.name());
        }
    };
    check(m_partMenu, check);
    m_part->setText(part.label() + QStringLiteral(" \u25BE"));
    for (int i = 0; i < 2; ++i) {
        const bool selected = int(m_document.layout().chordStyle) == i;
        // Stylesheet rules that depend on a property are not evaluated again when it changes,
        // hence the unpolish and polish. Doing so only on a difference spares needless restyling.
        // A property not yet set reads as false, so an unselected button is left alone on the
        // first run.
        if (m_styles[i]->property("selected").toBool() != selected) {
            m_styles[i]->setProperty("selected", selected);
            m_styles[i]->style()->unpolish(m_styles[i]);
            m_styles[i]->style()->polish(m_styles[i]);
        }
    }
    // Must lie in 0..2, since it indexes both the menu and faceLabels. Checking one face unchecks
    // the former through the action group, so no loop is needed.
    const int face = int(m_document.layout().typeface);
    m_faceMenu->actions().at(face)->setChecked(true);
    m_face->setText(QString::fromLatin1(faceLabels[face]) + QStringLiteral(" \u25BE"));
}

} // namespace plimsy
