// Published frames into the displays, as the session publishes them: the
// settings the displays read (resolution, combination mode) and the values of
// every element and wiring group come from the input; then the numeric window
// (on the page the input picks) and the bar window are refreshed and painted
// offscreen. The windows are built once per process, as the program builds
// them once per session: a window rebuilt per input kept the fuzzer at one
// execution a second and ran it into its memory limit.
#include "FuzzSupport.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "WinBar.h"
#include "WinNumeric.h"

#include <QCoreApplication>
#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// The input's head; the rest is spread over the basic records.
struct DisplayInput
{
    qint32 resolution;
    quint8 flags;
    quint8 pageMode;
    quint8 allItemsPage;
    qint64 integrationTimeMs;
};
constexpr size_t HeadSize = sizeof(qint32) + 3 * sizeof(quint8) + sizeof(qint64);

// The other bits of the flags byte are not used.
enum Flag : quint8 { CombinationMode = 0x1 };

constexpr int FirstPageMode = GcfgDataNumeric::Item32;
constexpr int PageModeCount = GcfgDataNumeric::Double - GcfgDataNumeric::Item32 + 1;
constexpr int AllItemsPageCount = 9;
const QSize WindowSize(800, 480);
// Both windows painted with the sanitizers cost tens of milliseconds: painted
// for every input, the target ran about ten inputs a second. Every input is
// published and refreshed; every eighth is painted as well.
constexpr int InputsPerPaint = 8;
constexpr quint32 AllChannels = 0xFF;

DisplayInput readHead(const uint8_t *data)
{
    DisplayInput head;
    size_t offset = 0;
    const auto take = [&](auto *field) {
        std::memcpy(field, data + offset, sizeof *field);
        offset += sizeof *field;
    };
    take(&head.resolution);
    take(&head.flags);
    take(&head.pageMode);
    take(&head.allItemsPage);
    take(&head.integrationTimeMs);
    return head;
}

struct Displays
{
    std::unique_ptr<GcfgDataNumeric> numericModel;
    std::unique_ptr<RangeWindow> ranges;
    std::unique_ptr<WinNumeric> numeric;
};

Displays &displays()
{
    static Displays *built = [] {
        static CONFIG_TABLE_TYPE table = {};
        table.header.elementMask = AllChannels;
        GPowerAnalyzer::instance()->applyConfig(&table);
        auto *made = new Displays;
        made->numericModel.reset(new GcfgDataNumeric);
        made->ranges.reset(new RangeWindow);
        made->numeric.reset(new WinNumeric);
        return made;
    }();
    return *built;
}

template <typename Record>
void spreadOver(Record &record, const uint8_t *bytes, size_t size)
{
    std::memcpy(&record, bytes, std::min(size, sizeof record));
}

void publish(const DisplayInput &head, const uint8_t *values, size_t size)
{
    G_GLOBAL_DATA_TABLE_TYPE *block = GglobalDataTable::instance()->table();
    for (auto &element : block->elements) {
        spreadOver(element.basic, values, size);
        element.basic.integrationTimeMs = head.integrationTimeMs;
    }
    for (auto &group : block->wiringGroups) {
        spreadOver(group.basic, values, size);
        group.basic.integrationTimeMs = head.integrationTimeMs;
    }
    GglobalDataTable::instance()->notePlacedAll();
    GglobalDataTable::instance()->slotDataTableSync(1, false);
    GPowerAnalyzer::instance()->updateElementWiringId();
}

void paint(QWidget *window)
{
    window->resize(WindowSize);
    window->grab();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < HeadSize)
        return 0;
    const DisplayInput head = readHead(data);
    Displays &windows = displays();
    Settings *store = Settings::instance();
    store->setValue(SettingsKeys::SysPResolution, head.resolution);
    const bool combination = head.flags & CombinationMode;
    store->setValue(SettingsKeys::GuiWindowsShowMode, combination ? 1 : 0);
    GglobalDataTable::instance()->setShownWindows(combination ? MW_NUMERIC | MW_BAR : MW_NUMERIC);

    WinBar *bar = WinBar::instance();

    publish(head, data + HeadSize, size - HeadSize);
    windows.numeric->slotNoteFirstDataRecieved();
    windows.numericModel->setPageMode(FirstPageMode + head.pageMode % PageModeCount);
    emit windows.numericModel->sigNumAllPageReset(1 + head.allItemsPage % AllItemsPageCount);
    QCoreApplication::processEvents();
    static int inputs = 0;
    if (inputs++ % InputsPerPaint == 0) {
        paint(windows.numeric.get());
        paint(bar);
    }
    return 0;
}
