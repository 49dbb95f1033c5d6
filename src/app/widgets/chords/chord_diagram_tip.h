#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QFrame;
class QLabel;

namespace plimsy {

class ChordDiagramView;
class SongDocument;

// The diagram of a chord under the pointer or the keyboard focus: any
// widget that names a chord in its `chordProperty` (a palette chip; a card's
// chord row while the pointer is over one of its chips, with the chip's
// place in `chordRectProperty`) shows it, for the song's instrument, a
// moment after the pointer rests on it or at once when Tab brings the focus
// there. It goes when the pointer leaves, a button is pressed or the focus
// moves on.
class ChordDiagramTip : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *chordProperty = "plimsyChord";
    static constexpr const char *chordRectProperty = "plimsyChordRect";
    static constexpr int hoverDelayMs = 450;

    explicit ChordDiagramTip(const SongDocument &document, QObject *parent = nullptr);
    ~ChordDiagramTip() override;

    // Shown for `widget` now (its chord, below it); what the hover and the
    // focus both call.
    void showFor(QWidget *widget);
    void hide();
    bool isShown() const;
    QWidget *target() const { return m_target; }
    ChordDiagramView *view() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const SongDocument &m_document;
    QFrame *m_popup;
    ChordDiagramView *m_view;
    QLabel *m_caption;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_pending;
    QTimer m_hoverTimer;
};

} // namespace plimsy
