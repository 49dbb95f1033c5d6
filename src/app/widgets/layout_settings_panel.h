#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;

namespace plimsy {

class SongDocument;
class ToggleSwitch;
struct Theme;

// The four layout values of the sheet under the preview: font size and line
// gap sliders (5..20), the margin presets and the "2 Columns" switch. It
// shows the song's layout values and reports every action to the document.
class LayoutSettingsPanel : public QWidget
{
    Q_OBJECT

public:
    LayoutSettingsPanel(SongDocument &document, QWidget *parent);
    void applyTheme(const Theme &theme);

    QSlider *fontSizeSlider() const { return m_fontSize; }
    QSlider *lineGapSlider() const { return m_lineGap; }
    QPushButton *presetButton(int index) const { return m_presets[index]; }
    ToggleSwitch *twoColumnsSwitch() const { return m_twoColumns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Two controls a row where they fit, else one: a narrow pane (a small
    // window, a 2x scale) must not cut their labels.
    void arrangeCells();
    QWidget *sliderRow(const QString &label, QSlider *&slider, QLabel *&value);
    void refresh();

    SongDocument &m_document;
    QGridLayout *m_grid = nullptr;
    QWidget *m_cells[4] = {}; // font size, line gap, margin, two columns
    bool m_twoAcross = true;
    QSlider *m_fontSize = nullptr;
    QSlider *m_lineGap = nullptr;
    QLabel *m_fontSizeValue = nullptr;
    QLabel *m_lineGapValue = nullptr;
    QPushButton *m_presets[3] = {};
    ToggleSwitch *m_twoColumns = nullptr;
};

} // namespace plimsy
