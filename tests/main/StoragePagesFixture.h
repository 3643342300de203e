#pragma once

// What the store module wrote into the storage pages, as "object.property=value"
// lines ("text", "index", "enabled", "enabledIndex", "min", "max"). The real
// Control setting and Save setting pages are read as they stand; a page the
// container does not have yet gets a stand-in whose plain objects record
// every property set on them, in order.
#include "Buttons.h"
#include "LineEdits.h"
#include "View.h"
#include "Widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>

#include <QEvent>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class StorePushLog : public QObject
{
public:
    QStringList pushes;
    // The real pages' controls, read by name.
    QList<QPointer<QWidget>> realForms;
    QStringList realControls;

    // The pushes recorded on the stand-ins since the last call, then what
    // the real pages' controls show.
    QStringList take()
    {
        QStringList taken = pushes;
        pushes.clear();
        for (const QString &name : qAsConst(realControls))
            taken += shownBy(name);
        return taken;
    }
    // The last value pushed to the property of the object (what a real
    // control shows), empty when none.
    QString last(const QString &object, const QString &property) const
    {
        QStringList lines = pushes;
        if (realControls.contains(object))
            lines += shownBy(object);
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
            if (QObject *found = form ? form->findChild<QObject *>(name) : nullptr)
                control = found;
        }
        QStringList lines;
        const auto line = [&lines, &name](const char *property, const QString &value) {
            lines << name + '.' + QLatin1String(property) + '=' + value;
        };
        const auto flag = [](int id, bool on) { return QStringLiteral("(%1,%2)").arg(id).arg(on ? "true" : "false"); };
        if (auto *group = qobject_cast<RadioButtonGroup *>(control)) {
            line("index", QString::number(group->index()));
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

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DynamicPropertyChange)
            return false;
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
        const QVariant value = watched->property(name);
        // Its own removal, below.
        if (!value.isValid())
            return false;
        pushes << watched->objectName() + '.' + QString::fromLatin1(name) + '=' + shown(value);
        // A property set again to the value it holds sends no event: removed,
        // the next push of the same value is seen too.
        watched->setProperty(name, QVariant());
        return false;
    }

    static QString shown(const QVariant &value)
    {
        using IndexFlag = QPair<int, bool>;
        if (value.userType() == qMetaTypeId<IndexFlag>()) {
            const IndexFlag flag = value.value<IndexFlag>();
            return QStringLiteral("(%1,%2)").arg(flag.first).arg(flag.second ? "true" : "false");
        }
        return value.toString();
    }
};

class RecordedStoragePage : public View
{
public:
    RecordedStoragePage(const QString &name, const QStringList &controls, StorePushLog *log)
        : m_name(name)
    {
        setObjectName(name);
        m_form.reset(new Widget);
        m_widget = m_form.get();
        for (const QString &control : controls) {
            auto *object = new QObject(m_form.get());
            object->setObjectName(control);
            object->installEventFilter(log);
        }
    }
    QString viewName() const override { return m_name; }

private:
    QString m_name;
    std::unique_ptr<Widget> m_form;
};

// The three storage pages with every control the module writes.
struct StoragePagesFixture
{
    StorePushLog log;
    std::vector<std::unique_ptr<RecordedStoragePage>> pages;

    static QStringList numbered(const QString &stem, int first, int last)
    {
        QStringList names;
        for (int i = first; i <= last; ++i)
            names << stem + QString::number(i);
        return names;
    }

    void attachTo(View *container)
    {
        // The real pages are read; stand-ins take the place of the others.
        const QStringList control = QStringList{"storeMode", "storeCount", "storeEvent", "storeTimeNow"}
            + numbered("storeInterval", 1, 3) + numbered("storeStartTime", 1, 6) + numbered("storeFinishTime", 1, 6);
        const QStringList items{"storeBaseItem",  "storeHarmonicItem", "storeMotorItem",      "storeBaseItemWire",
                                "storeHarmonicItemWire", "storeUserItem", "storeWaveItem", "storeWaveMotorItem",
                                "storeUnitElement", "storeItemList", "storeQuickSelection", "storeCopyItem",
                                "checkBox_WaveSpeed"};
        const QStringList save{"StorageLoaction", "FileName", "DumpMode", "NamingMethod", "Notes"};
        const QList<QPair<QString, QStringList>> pageControls{{QStringLiteral("ControlSetting View"), control},
                                                              {QStringLiteral("Item List View"), items},
                                                              {QStringLiteral("Save Setting View"), save}};
        for (const auto &page : pageControls) {
            if (View *real = container->findView(page.first)) {
                log.realForms << real->form();
                log.realControls += page.second;
                continue;
            }
            pages.emplace_back(new RecordedStoragePage(page.first, page.second, &log));
            container->attachView(pages.back().get());
        }
    }
};
