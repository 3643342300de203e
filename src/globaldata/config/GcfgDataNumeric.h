#pragma once

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "IModule.h"
#include "ProcessWide.h"

#include <QList>
#include <QMap>
#include <QStringList>

// Configuration of the numeric display: its page mode, pages and selected item,
// and the element and wiring-group names of the present inputs.
class GcfgDataNumeric : public IModule, public ProcessWide<GcfgDataNumeric>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Numeric Module";
    static constexpr const char *PageModeKey = SettingsKeys::GuiNumericPageMode.latin1();
    static constexpr const char *WindowCommandFormat = InstrumentCommands::NumericWindow.latin1();
    enum PageMode {
        Item32 = 3,
        ItemAll = 4,
        Single = 5,
        Double = 6,
    };
    static constexpr int ItemCount = 32;
    static constexpr int ElementCount = 8;
    static constexpr int WiringGroupCount = 3;

    explicit GcfgDataNumeric(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Any mode other than 4, 5 and 6 is the 32-item page.
    void setPageMode(int mode);
    int getPageMode() const { return m_pageMode; }
    int getAllPage() const { return m_allPage; }
    int getAllOrderIndex() const { return m_allOrderIndex; }
    int currentPage() const { return m_pages.value(m_pageMode, 0); }
    int selectedItem() const { return m_selectedItem; }
    void setSelectItem(int n);

    // Rebuilds the present-input lists from an element mask and a wiring-group mask.
    void updatePresentInputs(quint32 elementMask, quint32 wiringGroupMask);
    void resetPresentInputs();
    QList<int> presentElementIndexes;
    QStringList presentElementNames;
    QStringList presentWiringNames;

    static QString pageModeCommandWord(int mode);

public slots:
    void slotNumItemPageChange(int page);

signals:
    void sigNumericSubWinChanged(int mode);
    void sigNumItemPageChanged(int page);
    void sigNumSelectItemChanged(int item);
    void sigItemPageChanged(int index);
    void sigChangeToPage9();
    void sigNumAllPageReset(int index);
    void sigCurTabbarIndexChanged(int index);
    void sigHarmListDoublePageChanged(int page);
    void sigHarmListSinglePageChanged(int page);
    void sigInitLeftPage(int page);

private:
    int m_pageMode = Item32;
    QMap<int, int> m_pages;
    int m_allPage = 0;
    int m_allOrderIndex = 0;
    int m_selectedItem = 1;
};
