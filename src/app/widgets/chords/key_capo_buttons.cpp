/*
 * Builds three menu buttons for a song's key, capo and chord view and keeps them in step with the
 * document. The menus are built once, in the constructor, and each checkable action carries its
 * value in data(). A click on a key, fret or notation writes to the document, while a click on a
 * view is sent out as a request. showSong() then reads the document and sets texts, checks and
 * enabled states by comparing that data, so the document stays the one source of what is shown.
 */
#include "key_capo_buttons.h"

#include "song_document.h"
#include "theory/chord_notation.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace plimsy {

namespace {

QToolButton *menuButton(QWidget *parent, const QString &accessibleName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("toolbarMenuButton"));
    button->setFixedHeight(20);
    // Never narrower than its text: the toolbar's labels give way first.
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    button->setAccessibleName(accessibleName);
    // Reached with Tab alone, so a click does not take the keyboard focus from where the user was
    // working.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

KeyCapoButtons::KeyCapoButtons(SongDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_key = menuButton(this, QStringLiteral("Key"));
    m_capo = menuButton(this, QStringLiteral("Capo"));
    m_view = menuButton(this, QStringLiteral("Chord view"));
    m_view->setToolTip(QStringLiteral("Show the chords by their letters, as the shapes played "
                                      "with the capo, or as degrees of the key"));
    row->addWidget(m_key);
    row->addWidget(m_capo);
    row->addWidget(m_view);

    m_keyMenu = new QMenu(this);
    m_capoMenu = new QMenu(this);
    m_viewMenu = new QMenu(this);
    m_key->setMenu(m_keyMenu);
    m_key->setPopupMode(QToolButton::InstantPopup);
    m_capo->setMenu(m_capoMenu);
    m_capo->setPopupMode(QToolButton::InstantPopup);
    m_view->setMenu(m_viewMenu);
    m_view->setPopupMode(QToolButton::InstantPopup);
    // The menus come before the first showSong(), which walks the four action groups; those
    // pointers are null until the build methods set them.
    buildKeyMenu();
    buildCapoMenu();
    buildViewMenu();

    connect(&m_document, &SongDocument::keyAndCapoChanged, this, &KeyCapoButtons::showSong);
    showSong();
}

QList<QWidget *> KeyCapoButtons::tabStops() const
{
    return {m_key, m_capo, m_view};
}

void KeyCapoButtons::buildKeyMenu()
{
    QAction *detect = m_keyMenu->addAction(QStringLiteral("Detect Key…"));
    connect(detect, &QAction::triggered, this, &KeyCapoButtons::detectKeyRequested);
    m_keyMenu->addSeparator();
    // One exclusive group spans "No Key" and both submenus, so checking a minor key unchecks a
    // major one although they sit in different menus.
    m_keyGroup = new QActionGroup(m_keyMenu);
    // The connected lambda copies the key because it runs long after this method has returned. The
    // outer captures by reference are fine since addKey is called here and nowhere else. The data
    // holds the English key name, empty for no key, which showSong() compares with the song's.
    const auto addKey = [&](QMenu *menu, const QString &label, std::optional<MusicalKey> key) {
        QAction *action = menu->addAction(label);
        action->setCheckable(true);
        action->setData(key ? key->name() : QString());
        m_keyGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, key] { m_document.setKey(key); });
    };
    addKey(m_keyMenu, QStringLiteral("No Key"), std::nullopt);
    for (const bool minor : {false, true}) {
        QMenu *menu = m_keyMenu->addMenu(minor ? QStringLiteral("Minor") : QStringLiteral("Major"));
        for (const QString &tonic : MusicalKey::tonics(minor))
            addKey(menu, MusicalKey{tonic, minor}.name(), MusicalKey{tonic, minor});
    }
}

void KeyCapoButtons::buildCapoMenu()
{
    m_capoGroup = new QActionGroup(m_capoMenu);
    // Fret 0 stands for no capo and the last fret is included, so the menu has maxCapo + 1
    // entries.
    for (int fret = 0; fret <= Song::maxCapo; ++fret) {
        QAction *action = m_capoMenu->addAction(fret == 0 ? QStringLiteral("No Capo")
                                                          : QStringLiteral("Capo %1").arg(fret));
        action->setCheckable(true);
        action->setData(fret);
        m_capoGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, fret] { m_document.setCapo(fret); });
    }
}

namespace {

// The position in this list is cast to ChordView and back, so the order must match the values of
// that enum, and the tips in buildViewMenu() must follow it too.
const QStringList viewNames{QStringLiteral("Letters"), QStringLiteral("Sounding"),
                            QStringLiteral("Numbers"), QStringLiteral("Roman")};

} // namespace

void KeyCapoButtons::buildViewMenu()
{
    m_viewGroup = new QActionGroup(m_viewMenu);
    const QStringList tips{
        QStringLiteral("The chords a player reads: under a capo, the shapes played with it"),
        QStringLiteral("The chords as they sound, with no capo to put on"),
        QStringLiteral("Degrees of the key: 1 4 5 6m"),
        QStringLiteral("Degrees of the key: I IV V vi"),
    };
    for (int view = 0; view < int(viewNames.size()); ++view) {
        QAction *action = m_viewMenu->addAction(viewNames[view]);
        action->setCheckable(true);
        action->setToolTip(tips[view]);
        action->setData(view);
        m_viewGroup->addAction(action);
        // The group has already checked the clicked entry when triggered arrives, whatever the
        // receiver of the request decides, so the check has to be set again from the document.
        connect(action, &QAction::triggered, this, [this, view] {
            emit chordViewRequested(ChordView(view));
            showSong(); // a request turned down leaves the check where it was
        });
    }
    m_viewMenu->addSeparator();
    QMenu *names = m_viewMenu->addMenu(QStringLiteral("Chord Names"));
    // A group of its own, apart from the views, so that one view and one notation can be checked
    // at the same time.
    m_notationGroup = new QActionGroup(names);
    const QList<QPair<ChordNotation, QString>> notations{
        {ChordNotation::English, QStringLiteral("English (A B C)")},
        {ChordNotation::German, QStringLiteral("German (A H C)")},
        {ChordNotation::Solfege, QStringLiteral("Solfège (La Si Do)")},
    };
    for (const auto &[notation, label] : notations) {
        QAction *action = names->addAction(label);
        action->setCheckable(true);
        action->setData(int(notation));
        m_notationGroup->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, notation] { m_document.setNotation(notation); });
    }
}

// Brings all texts and checks in line with the song. setChecked() emits toggled but not triggered,
// and the actions are connected to triggered, so a refresh does not write back to the document.
void KeyCapoButtons::showSong()
{
    const Song &song = m_document.song();
    // Keys are named as the song names its chords (H, Fis, Sol).
    const auto named = [&](const QString &english) {
        return chordFromEnglish(english, song.notation);
    };
    m_key->setText(song.key ? QStringLiteral("Key: ") + named(song.key->name())
                            : QStringLiteral("No Key"));
    m_capo->setText(song.capo == 0 ? QStringLiteral("No Capo")
                                   : QStringLiteral("Capo %1").arg(song.capo));
    const QString keyName = song.key ? song.key->name() : QString();
    // The check goes by the English name in the data, since the text changes with the notation: in
    // German the entry with data "B" reads "H" and still matches a song in B. "No Key" has empty
    // data, which matches a song without a key and keeps its label from being renamed.
    for (QAction *action : m_keyGroup->actions()) {
        action->setChecked(action->data().toString() == keyName);
        if (!action->data().toString().isEmpty())
            action->setText(named(action->data().toString()));
    }
    for (QAction *action : m_capoGroup->actions())
        action->setChecked(action->data().toInt() == song.capo);
    // The view as it shows: shapes need a capo, degrees a key.
    ChordView shown = m_document.chordView();
    // A view that has nothing to show falls back to letters here, in the button and the check,
    // without changing the document's own choice. With Sounding chosen and the capo taken from 2
    // to 0, Letters is checked; putting the capo back checks Sounding again.
    if ((shown == ChordView::Sounding && song.capo == 0) ||
        ((shown == ChordView::Numbers || shown == ChordView::Roman) && !m_document.showsDegrees()))
        shown = ChordView::Letters;
    // Under a capo the letters are the shapes played: the button says so.
    m_view->setText(m_document.showsCapoShapes() ? QStringLiteral("Shapes")
                                                 : viewNames[int(shown)]);
    for (QAction *action : m_viewGroup->actions()) {
        action->setChecked(action->data().toInt() == int(shown));
        // Without a capo the sounding chords are the letters themselves, so the entry is greyed
        // out.
        if (action->data().toInt() == int(ChordView::Sounding))
            action->setEnabled(song.capo != 0);
        // The same entry is renamed as the capo changes: "Shapes (Capo 3)" at fret 3, "Letters" at
        // 0. Its data stays, so clicking it asks for the same view.
        if (action->data().toInt() == int(ChordView::Letters))
            action->setText(song.capo != 0 ? QStringLiteral("Shapes (Capo %1)").arg(song.capo)
                                           : QStringLiteral("Letters"));
    }
    for (QAction *action : m_notationGroup->actions())
        action->setChecked(action->data().toInt() == int(song.notation));
}

} // namespace plimsy
