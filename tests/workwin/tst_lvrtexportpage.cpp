// The LVRT export page over the real LVRT model: the item boxes shown for an
// element and for a three-phase group, the quick selection and the masks it
// stores, the time-per-division list, the range sliders and the ratios they
// set, the file name's limits, and the page as drawn offscreen.
#include "Buttons.h"
#include "ComboBox.h"
#include "GcfgDataLVRT.h"
#include "LvrtExportView.h"
#include "LvrtExportWidget.h"
#include "MainConfigurationHost.h"
#include "MessageBoxAnswers.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPicture>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// Items as setCurrentElement() counts them, from 0: 2 is element 3, and 8 is the first group, made
// of elements 1 to 3 by the wiring set in initTestCase().
constexpr int Element3 = 2;
constexpr int GroupA = 8;
// The position of a name is the bit of its item in the export mask, so box(id) belongs to mask bit
// 1 << id. A changed order would make the mask checks compare the wrong boxes.
const char *const BoxNames[LvrtExportWidget::ItemCount] = {
    "checkBox_U",     "checkBox_I",     "checkBox_Urms", "checkBox_Irms",  "checkBox_P",      "checkBox_S",
    "checkBox_Q",     "checkBox_posV",  "checkBox_negV", "checkBox_posA",  "checkBox_negA",   "checkBox_posP",
    "checkBox_posQ",  "checkBox_Ip",    "checkBox_Iq",   "checkBox_sigmaP", "checkBox_sigmaQ", "checkBox_sigmaS"};

// Steps a user takes on the page.
enum Step { AllOn, AllOff, ToggleU, ToggleI, ToggleUrms };

} // namespace

// The page is driven as a user would, by clicks, keys and sliders, and the effect is read from the
// model and the configuration. The page belongs to m_view and is shown afresh by showOn(); the
// model and the view live through the whole run, so init() puts their starting state back before
// each test.
class LvrtExportPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MainConfigurationHost> m_host;
    std::unique_ptr<GcfgDataLVRT> m_lvrt;
    std::unique_ptr<LvrtExportView> m_view;

    LvrtExportWidget *page() const { return m_view->page(); }
    // Controls are found by object name. A name that does not exist gives null, which the callers
    // use without a check, so the names here must match those of the page.
    QAbstractButton *box(int id) const { return page()->findChild<QAbstractButton *>(QLatin1String(BoxNames[id])); }
    QAbstractButton *control(const char *name) const { return page()->findChild<QAbstractButton *>(QLatin1String(name)); }
    QSlider *slider(const char *name) const { return page()->findChild<QSlider *>(QLatin1String(name)); }
    QLineEdit *edit(const char *name) const { return page()->findChild<QLineEdit *>(QLatin1String(name)); }
    QStringList listEntries() const
    {
        auto *list = page()->findChild<ComboBox *>(QStringLiteral("timePerDiv"));
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }
    QList<int> shownBoxes() const
    {
        // isHidden() tells whether a box itself was hidden. isVisible() would also be false for
        // each box while the page is closed.
        QList<int> shown;
        for (int id = 0; id < LvrtExportWidget::ItemCount; ++id) {
            if (!box(id)->isHidden())
                shown << id;
        }
        return shown;
    }
    QVariant storedTimePerDiv() const
    {
        return m_host->config->value(QString(SettingsKeys::GuiLvrtExportTimePerDiv));
    }
    void showOn(int item)
    {
        // Closed first, so that the page is shown anew and takes over the element set in between.
        page()->close();
        m_lvrt->setCurrentElement(item);
        m_view->showWidget();
        QVERIFY(QTest::qWaitForWindowExposed(page()));
    }

private slots:
    void initTestCase()
    {
        // The resources are registered before the view is made. The environment variable
        // ZENTO_BIN_DIR must name the folder that holds qrc/remote.rcc.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        m_env.reset(new TestEnvironment);
        // ΣA: elements 1 to 3 wired 3P4W.
        for (int element = 0; element < 3; ++element) {
            // The wiring is stored before the host and the model are created, so that it is there
            // when they start up. Without the group, item 8 would not offer the 18 boxes the tests
            // expect.
            m_env->settings()->setValue(QString(SettingsKeys::ElementWiringIdFormat).arg(element), 1);
            m_env->settings()->setValue(QString(SettingsKeys::ElementWiringTypeFormat).arg(element), 4);
        }
        m_host.reset(new MainConfigurationHost);
        ConfigModelHost::setCurrent(m_host.get());
        m_lvrt.reset(new GcfgDataLVRT);
        m_view.reset(new LvrtExportView);
        // The model gets a plain pointer and does not own the view; cleanupTestCase() takes it
        // back before the view is destroyed.
        m_lvrt->exportView = m_view.get();
    }

    void cleanupTestCase()
    {
        m_lvrt->exportView = nullptr;
        m_view.reset();
        m_lvrt.reset();
        ConfigModelHost::setCurrent(nullptr);
    }

    void init()
    {
        m_host->config->clear();
        m_lvrt->setStatus(GcfgDataLVRT::NoData);
        // 6000 ms per division makes the range 60000 ms long, ten divisions, unless a test sets
        // another value.
        m_lvrt->setTimePerDiv(6000);
    }

    void cleanup()
    {
        page()->close();
        // A message box left open by one data row would otherwise be taken for the message of the
        // next. cleanup() also runs after a failed check.
        MessageBoxInfo::instance()->hide();
    }

    void viewIsNamedAndOwnsItsPage()
    {
        QCOMPARE(m_view->viewName(), QStringLiteral("Lvrt Export View"));
        QCOMPARE(m_view->objectName(), QStringLiteral("Lvrt Export View"));
        QCOMPARE(page()->title(), QStringLiteral("Lvrt Export"));
        // A QPointer turns null when its object is destroyed. It follows the page of a second
        // view, and once that view has left its block the pointer must be null, so the page went
        // with it.
        QPointer<LvrtExportWidget> kept = page();
        {
            LvrtExportView other;
            kept = other.page();
            QVERIFY(kept);
        }
        QVERIFY(!kept);
    }

    void itemsAndQuickSelection_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("allOn");
        QTest::addColumn<bool>("allOff");
        QTest::addColumn<QStringList>("list");
        const QStringList waveSteps{"50us", "100us"};
        const QStringList msSteps{"1ms", "10ms", "20ms"};
        QTest::newRow("element, All ON") << Element3 << QList<int>{AllOn} << 7 << 0x7F << true << false << waveSteps;
        QTest::newRow("element, All OFF") << Element3 << QList<int>{AllOn, AllOff} << 7 << 0 << false << true << msSteps;
        QTest::newRow("group, All ON") << GroupA << QList<int>{AllOn} << 18 << 0x3FFFF << true << false << waveSteps;
        // 0x3FFFB is the full mask 0x3FFFF without bit 2, Urms. With a single box off, neither
        // quick selection is checked.
        QTest::newRow("group, all but Urms") << GroupA << QList<int>{AllOn, ToggleUrms} << 18 << 0x3FFFB << false
                                             << false << waveSteps;
        // U goes on and off again while Urms stays on. The mask ends at 0x4, and the list has to
        // return to the millisecond steps, not stay at those U brought.
        QTest::newRow("U off while I is off") << Element3 << QList<int>{AllOff, ToggleUrms, ToggleU, ToggleU} << 7 << 0x4
                                              << false << false << msSteps;
        QTest::newRow("I on") << Element3 << QList<int>{AllOff, ToggleI} << 7 << 0x2 << false << false << waveSteps;
    }
    void itemsAndQuickSelection()
    {
        QFETCH(int, item);
        QFETCH(QList<int>, steps);
        QFETCH(int, shown);
        QFETCH(int, mask);
        QFETCH(bool, allOn);
        QFETCH(bool, allOff);
        QFETCH(QStringList, list);
        showOn(item);
        QCOMPARE(shownBoxes().size(), shown);
        // The steps work through click(), so the page's own handlers change the mask, the quick
        // selection and the list.
        for (int step : steps) {
            switch (step) {
            case AllOn: control("radioBtn_allOn")->click(); break;
            case AllOff: control("radioBtn_allOff")->click(); break;
            case ToggleU: box(0)->click(); break;
            case ToggleI: box(1)->click(); break;
            case ToggleUrms: box(2)->click(); break;
            }
        }
        QCOMPARE(m_lvrt->getExportItemMask(), mask);
        QCOMPARE(control("radioBtn_allOn")->isChecked(), allOn);
        QCOMPARE(control("radioBtn_allOff")->isChecked(), allOff);
        QCOMPARE(listEntries(), list);
        // When the list changes, its first entry also becomes the stored time per division, so the
        // configuration cannot keep a step that is no longer offered.
        QCOMPARE(storedTimePerDiv().toString(), list.first());
        // Shown again, the boxes come from the stored mask.
        page()->close();
        m_view->showWidget();
        // Checks each box against its own bit of the expected mask, so a box that was set in the
        // wrong place shows even if the number of checked boxes is right.
        for (int id : shownBoxes())
            QCOMPARE(box(id)->isChecked(), bool(mask & (1 << id)));
    }

    void rangeSliders_data()
    {
        QTest::addColumn<int>("msecPerDiv");
        QTest::addColumn<bool>("beginFirst");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("span");
        QTest::addColumn<float>("beginRatio");
        QTest::addColumn<float>("endRatio");
        QTest::addColumn<QString>("message");
        // The sliders run over ten divisions in milliseconds: 30000 * 10 = 300000. The ratios are
        // 30000 / 300000 = 0.1 and 150000 / 300000 = 0.5.
        QTest::newRow("30 s per division") << 30000 << true << 30000 << 150000 << 300000 << 0.1f << 0.5f << QString();
        // The end is set first, to 40000 / 60000 = 2/3. The begin at 50000 would lie behind it and
        // is refused with the message, so its ratio stays at 0.
        QTest::newRow("begin beyond the end") << 6000 << false << 50000 << 40000 << 60000 << 0.0f << (2.0f / 3.0f)
                                              << "set value error!";
        // Here the begin is set first, to 30000 / 60000 = 0.5. The end at 20000 is refused and its
        // ratio is 1, the end of the capture.
        QTest::newRow("end before the begin") << 6000 << true << 30000 << 20000 << 60000 << 0.5f << 1.0f << "set value error!";
        QTest::newRow("equal") << 1000 << true << 5000 << 5000 << 10000 << 0.5f << 0.5f << QString();
        // A loaded file's time per division that the page does not know.
        QTest::newRow("unknown time per division") << 250 << true << 0 << 0 << 0 << 0.0f << 1.0f << QString();
    }
    void rangeSliders()
    {
        QFETCH(int, msecPerDiv);
        QFETCH(bool, beginFirst);
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(int, span);
        QFETCH(float, beginRatio);
        QFETCH(float, endRatio);
        QFETCH(QString, message);
        // This value comes in with a loaded configuration, as it would from a file, instead of
        // through the setter. The span is then 0, and the ratios must still be 0 and 1, although
        // there is no length to divide by.
        if (msecPerDiv == 250) {
            LVRT_CONFIG_DATA loaded;
            loaded.wavePointCnt = 1080;
            loaded.packetCnt = 4;
            loaded.msecPerDiv = msecPerDiv;
            loaded.elementMask = 1;
            m_lvrt->slotSetConfig(loaded);
        } else {
            m_lvrt->setTimePerDiv(msecPerDiv);
        }
        showOn(0);
        QCOMPARE(slider("beginSlider")->maximum(), span);
        QCOMPARE(slider("endSlider")->maximum(), span);
        QCOMPARE(slider("endSlider")->tickInterval(), span / 100);
        QCOMPARE(slider("endSlider")->value(), span);
        // The order matters: the slider moved second is the one that can cross the other and be
        // refused.
        if (beginFirst) {
            slider("beginSlider")->setValue(begin);
            slider("endSlider")->setValue(end);
        } else {
            slider("endSlider")->setValue(end);
            slider("beginSlider")->setValue(begin);
        }
        // QCOMPARE allows floats a small relative error, so 2/3 need not match to the last bit,
        // while an expected 0 is met by exactly 0.
        QCOMPARE(m_lvrt->exportBegin, beginRatio);
        QCOMPARE(m_lvrt->exportEnd, endRatio);
        QCOMPARE(edit("txBeginTime")->text(), QString::number(slider("beginSlider")->value()));
        QCOMPARE(edit("txEndTime")->text(), QString::number(slider("endSlider")->value()));
        // Asked in the rows without a message too, where the answer must be that none was shown.
        QCOMPARE(messageShown(QString(), message), !message.isEmpty());
    }

    void fileNameKeepsToItsLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "Run7" << "Run7" << "Run7";
        QTest::newRow("forbidden characters") << "a\\b/c:d*e?f\"g<h>i|j" << "abcdefghij" << "abcdefghij";
        QTest::newRow("longer than 30") << QString(35, QLatin1Char('x')) << QString(30, QLatin1Char('x'))
                                        << QString(30, QLatin1Char('x'));
        QTest::newRow("empty falls back") << "" << "File" << "File";
    }
    void fileNameKeepsToItsLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // Automatic naming is off, so the name typed here is the one in use.
        m_lvrt->setAutoFileSwitch(false);
        showOn(0);
        QLineEdit *name = edit("fileName");
        name->clear();
        // Typed key by key, because setText() would pass by a validator on the field. The Return
        // after it completes the entry, and that is also what turns an empty field into "File".
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(name->text(), shown);
        QCOMPARE(m_host->config->value(QString(SettingsKeys::GuiLvrtFileName)).toString(), stored);
    }

    void drawnWithTheBoxesOfTheItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("element") << Element3 << QStringList{"U", "I", "Urms", "Irms", "P", "S", "Q"};
        QTest::newRow("3P4W group") << GroupA
                                    << QStringList{"U",     "I",     "Urms",  "Irms",  "P",  "S",
                                                   "Q",     "Pos U", "Neg U", "Pos I", "Neg I", "Pos P",
                                                   "Pos Q", "Ip",    "Iq",    QString::fromUtf8("ΣP"),
                                                   QString::fromUtf8("ΣQ"), QString::fromUtf8("ΣS")};
    }
    void drawnWithTheBoxesOfTheItem()
    {
        QFETCH(int, item);
        QFETCH(QStringList, boxes);
        showOn(item);
        control("radioBtn_allOn")->click();
        QPicture picture;
        // The page is recorded into a picture and played back on a device that collects the drawn
        // texts, so the check covers what is painted and not just the state of the widgets.
        page()->render(&picture);
        const auto drawn = RecordingPaintDevice::play(picture, page()->size());
        const QStringList texts = drawn->textList();
        for (const char *name : BoxNames) {
            const QString text = page()->findChild<QAbstractButton *>(QLatin1String(name))->text();
            // Works both ways: a box of the item must be drawn, and a box that does not belong to
            // it must not be. The list is searched for whole texts, so "Pos U" does not count as
            // "U".
            QCOMPARE(texts.contains(text), boxes.contains(text));
        }
        QVERIFY2(drawn->find(QStringLiteral("All ON")), qPrintable(texts.join('|')));
        QVERIFY(control("radioBtn_allOn")->isChecked());
        for (int id : shownBoxes())
            QVERIFY(box(id)->isChecked());
    }
};

QTEST_MAIN(LvrtExportPageTest)
#include "tst_lvrtexportpage.moc"
