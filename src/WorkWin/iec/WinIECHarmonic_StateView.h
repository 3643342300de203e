#pragma once

#include <QWidget>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class ValueLabel;

// The item page of the IEC harmonic window: 16 measured items of the element
// of the U/I views, each a name beside its value, in two columns of eight
// rows on a light-blue panel. Which function an item shows is kept by the IEC
// harmonic model; every paint reads names and values again, and a frame sets
// the labels whose texts it changed. The values are value labels: a frame's
// new values repaint them alone and lay out nothing.
class WinIECHarmonic_StateView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Rows = 8;
    static constexpr int ItemCount = 2 * Rows;

    explicit WinIECHarmonic_StateView(QWidget *parent = nullptr);

    // Styles and places the labels and sets the margins by the display format
    // in force; the window calls it again before each placement of the view.
    void initLayout();
    // Sets the names and values that differ from the ones shown.
    void refreshValues();

    // For tests: the labels of an item (0 to 15).
    const QLabel *nameLabel(int item) const;
    const ValueLabel *valueLabel(int item) const;
    const QFrame *panel() const { return m_panel; }
    const QHBoxLayout *outerLayout() const { return m_outerLayout; }
    const QGridLayout *labelGrid() const { return m_labelGrid; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshTexts();
    void refreshFonts();
    QLabel *const *namesOf(int item) const;
    ValueLabel *const *valuesOf(int item) const;

    QFrame *m_panel = nullptr;
    QHBoxLayout *m_outerLayout = nullptr;
    QGridLayout *m_labelGrid = nullptr;
    QLabel *m_firstNames[Rows] = {};
    ValueLabel *m_firstValues[Rows] = {};
    QLabel *m_secondNames[Rows] = {};
    ValueLabel *m_secondValues[Rows] = {};
    // The pixel size the labels' font was last set to.
    int m_fontPixelSize = 0;
    // The functions and the element the name labels were written for.
    int m_namedFunctions[ItemCount] = {};
    unsigned m_namedElement = 0;
};
