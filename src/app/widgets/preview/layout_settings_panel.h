#pragma once

#include "model/song_layout.h"

#include <QWidget>

class QMenu;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;

namespace plimsy {

class SheetLookControls;

class PreviewScheduler;
class SongDocument;
class ToggleSwitch;
struct Theme;

// The layout values of the sheet under the preview: font size and line gap
// sliders (5..20), the margin presets, the "2 Columns" switch, "Fit" (Off,
// 1 Page, 2 Pages) with the lyrics size the sheet took, and the chord
// diagrams (None, Top, Bottom, Right; the instrument; left-handed). It
// shows the song's layout values and reports every action to the document.
class LayoutSettingsPanel : public QWidget
{
    Q_OBJECT

public:
    LayoutSettingsPanel(SongDocument &document, const PreviewScheduler &preview, QWidget *parent);
    void applyTheme(const Theme &theme);

    QSlider *fontSizeSlider() const { return m_fontSize; }
    QSlider *lineGapSlider() const { return m_lineGap; }
    QPushButton *presetButton(int index) const { return m_presets[index]; }
    ToggleSwitch *twoColumnsSwitch() const { return m_twoColumns; }
    ToggleSwitch *fullChorusesSwitch() const { return m_fullChoruses; }
    ToggleSwitch *pageBreakColumnsSwitch() const { return m_pageBreakColumns; }
    QPushButton *fitButton(int pages) const { return m_fits[pages]; }
    QLabel *fittedSizeLabel() const { return m_fittedSize; }
    QPushButton *diagramsButton(DiagramPlacement placement) const
    {
        return m_diagrams[int(placement)];
    }
    // The instrument as a button with a menu of them.
    QPushButton *instrumentButton() const { return m_instrument; }
    QMenu *instrumentMenu() const { return m_instrumentMenu; }
    ToggleSwitch *leftHandedSwitch() const { return m_leftHanded; }
    SheetLookControls *lookControls() const { return m_look; }
    // The panel's keyboard stops, in reading order.
    QList<QWidget *> tabStops() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Two controls a row where they fit, else one: a narrow pane (a small
    // window, a 2x scale) must not cut their labels.
    void arrangeCells();
    QWidget *sliderRow(const QString &label, QSlider *&slider, QLabel *&value);
    void refresh();

    void showFittedSize();
    QWidget *choiceRow(const QString &label, const QStringList &names, QPushButton **buttons);

    QWidget *instrumentRow();

    static constexpr int cellCount = 10;

    SongDocument &m_document;
    SheetLookControls *m_look = nullptr;
    const PreviewScheduler &m_preview;
    QGridLayout *m_grid = nullptr;
    // Font size, line gap, margin, two columns, fit, page breaks, diagrams,
    // instrument.
    QWidget *m_cells[cellCount] = {};
    bool m_twoAcross = true;
    QSlider *m_fontSize = nullptr;
    QSlider *m_lineGap = nullptr;
    QLabel *m_fontSizeValue = nullptr;
    QLabel *m_lineGapValue = nullptr;
    QPushButton *m_presets[3] = {};
    ToggleSwitch *m_twoColumns = nullptr;
    ToggleSwitch *m_fullChoruses = nullptr;
    ToggleSwitch *m_pageBreakColumns = nullptr;
    QPushButton *m_fits[3] = {};
    QLabel *m_fittedSize = nullptr;
    QPushButton *m_diagrams[4] = {};
    QPushButton *m_instrument = nullptr;
    QMenu *m_instrumentMenu = nullptr;
    ToggleSwitch *m_leftHanded = nullptr;
};

} // namespace plimsy
