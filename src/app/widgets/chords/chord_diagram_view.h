#pragma once

#include "theory/fingering.h"
#include "theory/keyboard_voicing.h"

#include <optional>
#include <QWidget>

class QPainter;

namespace plimsy {

struct SheetRule;

// One chord diagram, drawn as the sheet draws it (the same strings, frets,
// dots, barres and marks), larger, in the widget's text colour. Without a
// fingering it says why there is none.
class ChordDiagramView : public QWidget
{
    Q_OBJECT

public:
    // `showName`: the name above the grid (the builder's chip names it
    // already).
    // `scale`: pixels per sheet point.
    ChordDiagramView(bool showName, double scale, QWidget *parent);

    void setDiagram(const QString &name, const std::optional<Fingering> &fingering, int strings,
                    bool mirrored, const QString &instrumentName);
    // The chord on the keyboard instead (nothing: it cannot be voiced).
    void setKeyboard(const QString &name, const std::optional<KeyboardVoicing> &voicing);
    bool showsKeyboard() const { return m_onKeys; }
    const std::optional<KeyboardVoicing> &voicing() const { return m_voicing; }
    const std::optional<Fingering> &fingering() const { return m_fingering; }
    QString name() const { return m_name; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintRules(QPainter &painter, const QList<SheetRule> &rules, const QColor &ink) const;
    void paintKeyboard(QPainter &painter, int top, const QColor &ink) const;

    bool m_showName;
    double m_scale;
    QString m_name;
    std::optional<Fingering> m_fingering;
    int m_strings = 6;
    bool m_mirrored = false;
    QString m_instrumentName;
    bool m_onKeys = false;
    std::optional<KeyboardVoicing> m_voicing;
};

} // namespace plimsy
