#pragma once

// Stand-ins for the storage pages under the real storage container: each
// control the store module writes is a plain object with that name, so every
// property the module sets ("text", "index", "enabled", "enabledIndex",
// "min", "max") is recorded, in order, as "object.property=value".
#include "View.h"
#include "Widget.h"

#include <QEvent>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class StorePushLog : public QObject
{
public:
    QStringList pushes;

    QStringList take()
    {
        const QStringList taken = pushes;
        pushes.clear();
        return taken;
    }
    // The last value pushed to the property of the object, empty when none.
    QString last(const QString &object, const QString &property) const
    {
        const QString prefix = object + '.' + property + '=';
        for (auto it = pushes.crbegin(); it != pushes.crend(); ++it) {
            if (it->startsWith(prefix))
                return it->mid(prefix.size());
        }
        return QString();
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
        const QStringList control = QStringList{"storeMode", "storeCount", "storeEvent", "storeTimeNow"}
            + numbered("storeInterval", 1, 3) + numbered("storeStartTime", 1, 6) + numbered("storeFinishTime", 1, 6);
        const QStringList items{"storeBaseItem",  "storeHarmonicItem", "storeMotorItem",      "storeBaseItemWire",
                                "storeHarmonicItemWire", "storeUserItem", "storeWaveItem", "storeWaveMotorItem",
                                "storeUnitElement", "storeItemList", "storeQuickSelection", "storeCopyItem",
                                "checkBox_WaveSpeed"};
        const QStringList save{"StorageLoaction", "FileName", "DumpMode", "NamingMethod", "Notes"};
        pages.emplace_back(new RecordedStoragePage(QStringLiteral("ControlSetting View"), control, &log));
        pages.emplace_back(new RecordedStoragePage(QStringLiteral("Item List View"), items, &log));
        pages.emplace_back(new RecordedStoragePage(QStringLiteral("Save Setting View"), save, &log));
        for (const auto &page : pages)
            container->attachView(page.get());
    }
};
