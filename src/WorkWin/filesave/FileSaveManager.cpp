#include "FileSaveManager.h"

#include "IBaseFileSave.h"

FileSaveManager *FileSaveManager::instance()
{
    static FileSaveManager manager;
    return &manager;
}

FileSaveManager::~FileSaveManager()
{
    qDeleteAll(m_savers);
}

void FileSaveManager::registerSaver(int window, IBaseFileSave *saver)
{
    IBaseFileSave *replaced = m_savers.value(window);
    if (replaced == saver)
        return;
    delete replaced;
    if (saver)
        m_savers.insert(window, saver);
    else
        m_savers.remove(window);
}

void FileSaveManager::setSaving(int window, bool measureStopped)
{
    if (IBaseFileSave *saver = m_savers.value(window))
        saver->setSaving(measureStopped);
}
