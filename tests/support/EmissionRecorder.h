/*
 * Pairs one QSignalSpy per signal, which keeps the arguments, with a shared slot that notes which
 * signal fired; take() follows those notes to merge the spies' separate lists back into one
 * sequence.
 */
#pragma once

#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// Records every signal an object emits, in emission order, as
// "name(argument,argument)" with each argument as QVariant gives it in text.
class EmissionRecorder : public QObject
{
    Q_OBJECT

public:
    explicit EmissionRecorder(QObject *source)
    {
        const QMetaMethod note = staticMetaObject.method(staticMetaObject.indexOfSlot("note()"));
        const QMetaObject *meta = source->metaObject();
        // Starting at methodOffset() leaves out signals inherited from base classes, such as
        // QObject's destroyed().
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod signal = meta->method(i);
            if (signal.methodType() != QMetaMethod::Signal)
                continue;
            m_spyOf.insert(signal.methodIndex(), int(m_spies.size()));
            m_names.insert(signal.methodIndex(), signal.name());
            m_spies.emplace_back(new QSignalSpy(source, signal));
            connect(source, signal, this, note);
        }
    }

    // The emissions since the last call.
    QStringList take()
    {
        QStringList texts;
        for (int index : std::exchange(m_order, {})) {
            QStringList arguments;
            // The oldest entry of that signal's spy belongs to this note; taking it keeps spies
            // and notes in step.
            for (const QVariant &argument : m_spies[std::size_t(m_spyOf.value(index))]->takeFirst())
                arguments << argument.toString();
            // Both texts go in with one arg() call, so a %1 inside an argument stays as it is.
            texts << QStringLiteral("%1(%2)").arg(QString::fromLatin1(m_names.value(index)), arguments.join(','));
        }
        return texts;
    }

private slots:
    // The index is valid only while a signal runs this slot, and counts as methodIndex() does, so
    // it finds the spy.
    void note() { m_order.push_back(senderSignalIndex()); }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
    QHash<int, int> m_spyOf;
    QHash<int, QByteArray> m_names;
    std::vector<int> m_order;
};
