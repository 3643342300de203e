#pragma once

#include "WiringWayHost.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

// The pop-up from which the user picks the wiring system of an element, each
// system a large picture with its name. It marks the element's stored system
// when shown and reports the pick; applying it is the measure model's task.
// The measure model shows it as its WiringWayHost.
class winWiring_Way : public QWidget, public WiringWayHost
{
    Q_OBJECT

public:
    static constexpr int SystemCount = 5;
    static constexpr const char *ListName = "listWidget";

    explicit winWiring_Way(QWidget *parent = nullptr);
    ~winWiring_Way() override;

    void showForElement(int elementIndex) override;

    // Offers element index + 1; an index outside 0 to 7 offers element 1.
    void setElement(int index);
    // The element number 1 to 8 the pop-up offers.
    int element() const { return m_element; }
    // The system that was current when the pop-up was last shown.
    QString shownType() const { return m_shownType; }

signals:
    // elementIndex is the element number 1 to 8.
    void sigGroupChanged(int elementIndex, const QString &newtype, const QString &oldtype);

public slots:
    void slotItemClick(QListWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QListWidget *m_list = nullptr;
    // By stored wiring code + 1.
    QMap<int, QListWidgetItem *> m_itemByCode;
    int m_element = 1;
    QString m_shownType;
};
