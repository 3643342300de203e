/*
 * Reads the storage settings back from live controls instead of recording the writes. attachTo()
 * looks up the pages in a View container and hands their forms and control names to the log, and
 * shownBy() turns one control's present state into text lines. take() and last() both go through
 * shownBy(), so nothing is cached and each call reflects the controls at that moment. attachTo()
 * has to run first: a log without forms and names returns no lines.
 */
#pragma once

// What the store module wrote into the storage pages, as "object.property=value"
// lines ("text", "index", "enabled", "enabledIndex", "min", "max"), read from
// the real pages' controls as they stand.
#include "Buttons.h"
#include "LineEdits.h"
#include "View.h"
#include "Widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QtTest>

class StorePushLog
{
public:
    // The real pages' controls, read by name.
    QList<QPointer<QWidget>> realForms;
    // A flat list, not tied to a page: shownBy() looks for each name in every form, so a name
    // should be unique among the pages.
    QStringList realControls;

    // What the real pages' controls show.
    QStringList take() const
    {
        QStringList taken;
        for (const QString &name : qAsConst(realControls))
            taken += shownBy(name);
        return taken;
    }
    // What the object shows for the property, empty when nothing.
    QString last(const QString &object, const QString &property) const
    {
        // Searched from the end because one property can have several lines, as "index" has for
        // each button of a CheckBoxGroup; the last button's line is then the answer.
        const QStringList lines = shownBy(object);
        const QString prefix = object + '.' + property + '=';
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            if (it->startsWith(prefix))
                return it->mid(prefix.size());
        }
        return QString();
    }

    // A real control's state in the lines the module's pushes would make.
    QStringList shownBy(const QString &name) const
    {
        QObject *control = nullptr;
        for (QWidget *form : realForms) {
            // A form destroyed meanwhile reads as null through its QPointer and is skipped. There
            // is no break, so if two forms hold the name, the later one wins. If none does, the
            // casts below all fail and the result is empty.
            if (QObject *found = form ? form->findChild<QObject *>(name) : nullptr)
                control = found;
        }
        QStringList lines;
        const auto line = [&lines, &name](const char *property, const QString &value) {
            lines << name + '.' + QLatin1String(property) + '=' + value;
        };
        // Gives a per-button value such as "(2,true)", with the button's id in its group first.
        const auto flag = [](int id, bool on) { return QStringLiteral("(%1,%2)").arg(id).arg(on ? "true" : "false"); };
        if (auto *group = qobject_cast<RadioButtonGroup *>(control)) {
            line("index", QString::number(group->index()));
            // The group's "enabled" is worked out from its buttons: a single disabled one makes it
            // false, and a group without buttons reports true.
            bool allEnabled = true;
            for (QAbstractButton *button : group->buttons()) {
                line("enabledIndex", flag(group->id(button), button->isEnabled()));
                allEnabled = allEnabled && button->isEnabled();
            }
            line("enabled", allEnabled ? "true" : "false");
        } else if (auto *boxes = qobject_cast<CheckBoxGroup *>(control)) {
            for (QAbstractButton *button : boxes->buttons()) {
                line("index", flag(boxes->id(button), button->isChecked()));
                line("enabledIndex", flag(boxes->id(button), button->isEnabled()));
            }
            line("enabled", boxes->isGroupEnabled() ? "true" : "false");
        } else if (auto *widget = qobject_cast<QWidget *>(control)) {
            line("enabled", widget->isEnabled() ? "true" : "false");
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                line("text", edit->text());
            // The casts from here on are independent, not alternatives, so one widget can add
            // lines from more than one of them.
            if (auto *number = qobject_cast<IntLineEdit *>(widget)) {
                line("min", QString::number(number->minimum()));
                line("max", QString::number(number->maximum()));
            }
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                line("text", button->text());
            if (auto *box = qobject_cast<QComboBox *>(widget))
                line("index", QString::number(box->currentIndex()));
        }
        return lines;
    }
};

// The three storage pages with every control the module writes.
struct StoragePagesFixture
{
    StorePushLog log;

    // Both ends are included: ("storeInterval", 1, 3) gives storeInterval1, storeInterval2 and
    // storeInterval3. It is empty when first is above last.
    static QStringList numbered(const QString &stem, int first, int last)
    {
        QStringList names;
        for (int i = first; i <= last; ++i)
            names << stem + QString::number(i);
        return names;
    }

    // QVERIFY2 returns from this method only, so after a missing page the caller runs on with just
    // the pages attached before it. A second call appends the forms and names again.
    void attachTo(View *container)
    {
        const QStringList control = QStringList{"storeMode", "storeCount", "storeEvent", "storeTimeNow"}
            + numbered("storeInterval", 1, 3) + numbered("storeStartTime", 1, 6) + numbered("storeFinishTime", 1, 6);
        const QStringList items{"storeBaseItem",  "storeHarmonicItem", "storeMotorItem",      "storeBaseItemWire",
                                "storeHarmonicItemWire", "storeUserItem", "storeWaveItem", "storeWaveMotorItem",
                                "storeUnitElement", "storeItemList", "storeQuickSelection", "storeCopyItem",
                                "checkBox_WaveSpeed"};
        // findChild() matches these names exactly, and a name it can't find adds no lines instead
        // of failing, so keep the spelling as it is.
        const QStringList save{"StorageLoaction", "FileName", "DumpMode", "NamingMethod", "Notes"};
        const QList<QPair<QString, QStringList>> pageControls{{QStringLiteral("ControlSetting View"), control},
                                                              {QStringLiteral("Item List View"), items},
                                                              {QStringLiteral("Save Setting View"), save}};
        for (const auto &page : pageControls) {
            View *real = container->findView(page.first);
            QVERIFY2(real, qPrintable(page.first));
            log.realForms << real->form();
            log.realControls += page.second;
        }
    }
};
