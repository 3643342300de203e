#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class ComboBox;
class FourthLabel;
class PureTitleLabel;
class QFrame;

// The "Display Mapping" panel of the LVRT settings page: for the LVRT item the
// model holds (an element or a wiring group) one list per function, in which
// the user picks the display window (1 to 4) that draws it, or "None". It keeps
// no mapping: every pick goes out as (function index, window), and the lists
// are set back from the model's stored map on each refresh.
class LvrtItemWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FunctionCount = 32;
    // Functions 0 to 20 are seven quantities in three phase columns.
    static constexpr int QuantityCount = 7;
    static constexpr int ColumnCount = 3;
    static constexpr int PanelWidth = 738;
    static constexpr int PanelHeight = 521;

    explicit LvrtItemWidget(QWidget *parent = nullptr);

    // Object names of the window lists, in function-index order.
    static const std::array<const char *, FunctionCount> &listNames();
    static int functionIndex(int quantity, int column) { return ColumnCount * quantity + column - 1; }

    void refreshForItem();
    void refreshMapIndexes();
    // Sends window 0 for every function; the lists stay as they are.
    void resetDisplayMap();
    void retranslate();

    ComboBox *mapList(int funcIndex) const { return m_lists[size_t(funcIndex)]; }
    FourthLabel *label(int funcIndex) const { return m_labels[size_t(funcIndex)]; }

signals:
    void sigFuncMapChanged(int objIndex, int channel);

public slots:
    void onMapIndexChanged(const QString &text);
    void onElementChanged();
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void collectControls();
    void fillMapLists();
    void connectSignals();
    void publishFunctionNames();
    void showRowsForItem(int item);
    void labelGroupRows(int elementMask);
    void setColumnVisible(int column, bool visible);
    void setExtraFramesVisible(bool visible);

    std::array<ComboBox *, FunctionCount> m_lists{};
    std::array<FourthLabel *, FunctionCount> m_labels{};
    QStringList m_channelTexts;
    QStringList m_funcNames;
    std::array<QFrame *, 4> m_extraFrames{};
    PureTitleLabel *m_title = nullptr;
};
