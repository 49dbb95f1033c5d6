#include "key_capo_buttons.h"

#include "song_document.h"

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
    m_shapes = menuButton(this, QStringLiteral("Show capo shapes"));
    m_shapes->setText(QStringLiteral("Shapes"));
    m_shapes->setCheckable(true);
    m_shapes->setToolTip(QStringLiteral("Show the chords as the shapes played with the capo"));
    row->addWidget(m_key);
    row->addWidget(m_capo);
    row->addWidget(m_shapes);

    m_keyMenu = new QMenu(this);
    m_capoMenu = new QMenu(this);
    m_key->setMenu(m_keyMenu);
    m_key->setPopupMode(QToolButton::InstantPopup);
    m_capo->setMenu(m_capoMenu);
    m_capo->setPopupMode(QToolButton::InstantPopup);
    buildKeyMenu();
    buildCapoMenu();

    connect(m_shapes, &QToolButton::toggled, &m_document, &SongDocument::setShowCapoShapes);
    connect(&m_document, &SongDocument::keyAndCapoChanged, this, &KeyCapoButtons::showSong);
    showSong();
}

QList<QWidget *> KeyCapoButtons::tabStops() const
{
    return {m_key, m_capo, m_shapes};
}

void KeyCapoButtons::buildKeyMenu()
{
    QAction *detect = m_keyMenu->addAction(QStringLiteral("Detect Key…"));
    connect(detect, &QAction::triggered, this, &KeyCapoButtons::detectKeyRequested);
    m_keyMenu->addSeparator();
    m_keyGroup = new QActionGroup(m_keyMenu);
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
    for (int fret = 0; fret <= Song::maxCapo; ++fret) {
        QAction *action = m_capoMenu->addAction(fret == 0 ? QStringLiteral("No Capo")
                                                          : QStringLiteral("Capo %1").arg(fret));
        action->setCheckable(true);
        action->setData(fret);
        m_capoGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, fret] { m_document.setCapo(fret); });
    }
}

void KeyCapoButtons::showSong()
{
    const Song &song = m_document.song();
    m_key->setText(song.key ? QStringLiteral("Key: ") + song.key->name()
                            : QStringLiteral("No Key"));
    m_capo->setText(song.capo == 0 ? QStringLiteral("No Capo")
                                   : QStringLiteral("Capo %1").arg(song.capo));
    const QString keyName = song.key ? song.key->name() : QString();
    for (QAction *action : m_keyGroup->actions())
        action->setChecked(action->data().toString() == keyName);
    for (QAction *action : m_capoGroup->actions())
        action->setChecked(action->data().toInt() == song.capo);
    const QSignalBlocker blocker(m_shapes);
    m_shapes->setChecked(m_document.capoShapesWanted());
    m_shapes->setEnabled(song.capo != 0);
}

} // namespace plimsy
